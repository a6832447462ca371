"""A session bus of the test's own with the accessibility services on it, and the tree a screen
reader reads from it."""

import json
import os
import shutil
import signal
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Debian's Python has the GObject bindings for AT-SPI; another one on the path may not.
SYSTEM_PYTHON = "/usr/bin/python3"
# AT-SPI 2.56 (Debian 13) names a push button "button"; the tests use the older name.
ROLE_NAMES = {"button": "push button"}


class AccessibilityBus:
    """For a DisplayTestCase: self.env holds what the program needs to be read on the bus."""

    def setUp(self):
        super().setUp()
        # The accessibility bus's socket lies in the runtime folder (else in ~/.cache, one path for
        # every test): each test's bus starts its own there.
        runtime = tempfile.mkdtemp(prefix="velatrix-atspi-")
        self.addCleanup(shutil.rmtree, runtime, True)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True, env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
        # The bus and the accessibility services it starts go with the test.
        self.addCleanup(lambda: (os.killpg(bus.pid, signal.SIGTERM), bus.wait(timeout=10),
                                 bus.stdout.close()))
        self.env = {"DBUS_SESSION_BUS_ADDRESS": bus.stdout.readline().strip(),
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        # Starts the accessibility bus, as a desktop session has it before any program.
        self.tree()

    def menu_listener(self):
        """A process that prints the items of the next menu whose item takes the focus."""
        listener = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "atspi_menu.py")],
                                    env=dict(self.display.env, **self.env), stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(lambda: (listener.kill(), listener.wait(), listener.stdout.close()))
        self.assertEqual(listener.stdout.readline().strip(), "ready")
        return listener

    def tree(self):
        out = subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "atspi_tree.py")],
                             env=dict(self.display.env, **self.env), capture_output=True, text=True,
                             timeout=60, check=True).stdout
        nodes = [json.loads(line) for line in out.splitlines()]
        for node in nodes:
            node["role"] = ROLE_NAMES.get(node["role"], node["role"])
        return nodes
