"""Starts the real velatrix under Xvfb and reads what happened through X and the debugging port."""

import base64
import contextlib
import ctypes
import glob
import http.server
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request

LOGO = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "art", "logo.png")
EXE = os.environ.get("VELATRIX_EXE", os.path.join(os.path.dirname(__file__), "../../build/dev/velatrix"))
DEBUG_PORT = 8000


def engine_versions(exe=EXE):
    """What `velatrix --version` says of the engine it runs on: {"Qt WebEngine": "6.10.2", "Chromium": ...}."""
    text = subprocess.run([exe, "--version"], capture_output=True, text=True, check=True, timeout=30,
                          env={k: v for k, v in os.environ.items() if k != "DISPLAY"}).stdout
    return dict(re.findall(r"^(Qt WebEngine|Chromium security patch level|Chromium) (\S+)$", text, re.M))


# The Qt WebEngine the program runs on, as (major, minor): which can be newer than the one it was
# built against, and decides what the engine does itself.
ENGINE_VERSION = tuple(int(part) for part in engine_versions()["Qt WebEngine"].split(".")[:2])
# How many times longer than usual every wait may take: a build with AddressSanitizer starts and
# runs several times slower.
PATIENCE = float(os.environ.get("VELATRIX_E2E_PATIENCE", "1"))


def wait_for(predicate, timeout=20.0, interval=0.1, what="condition"):
    timeout *= PATIENCE
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout}s waiting for {what}")
        time.sleep(interval)


class CursorImage(ctypes.Structure):
    """XFixesCursorImage, as far as it is read here."""
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


class ClientMessage(ctypes.Structure):
    """XClientMessageEvent of format 32, padded to an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class Display:
    """An Xvfb server of its own, optionally with a window manager."""

    def __init__(self, window_manager=False, size="1600x1000"):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-br", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        # The cursors carry the names cursor_name() reads from the server: Qt 6.4 names a cursor
        # theme's (through libXcursor) but not the core ones; Qt 6.5 and later load a theme's through
        # xcb-cursor, nameless, and name the core ones, which they fall back to without a theme.
        if ENGINE_VERSION >= (6, 5):
            self.env["XCURSOR_PATH"] = os.devnull
        # The server says its number before every client can be sure to reach it.
        wait_for(lambda: subprocess.run(["xprop", "-root", "-display", self.name], capture_output=True,
                                        check=False).returncode == 0, what=f"display {self.name}")
        self.manager = None
        if window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        # Under load the server now and then stalls as the manager connects (seen in CI, about
        # once in a few runs); a manager started once more after that gets through.
        for attempt in range(2):
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root"),
                         what="the window manager")
                return
            except AssertionError:
                self.manager.kill()
                self.manager.wait()
                if attempt == 1:
                    raise

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=False).stdout

    def pixel(self, x, y):
        """The colour of the screen at (x, y) as an (r, g, b) tuple."""
        # The last line reads "0,0: (32,135,207)  #2087CF  srgb(32,135,207)"; a display that stalls
        # for a moment gives nothing, and answers when asked again.
        out = wait_for(lambda: self.run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                                        "txt:-").strip(), timeout=10, what="the display to answer import")
        hexcode = out.splitlines()[-1].split("#")[1][:6]
        return tuple(int(hexcode[i:i + 2], 16) for i in (0, 2, 4))

    def cursor_name(self):
        """The name of the mouse cursor the X server shows now ("left_ptr", "size_hor", ...)."""
        x11 = ctypes.CDLL("libX11.so.6")
        xfixes = ctypes.CDLL("libXfixes.so.3")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        connection = x11.XOpenDisplay(self.name.encode())
        try:
            return xfixes.XFixesGetCursorImage(connection).contents.name.decode()
        finally:
            x11.XCloseDisplay(connection)

    def ask_window_manager(self, window, message, *values):
        """Sends the window manager a message about `window`, as a taskbar or a pager does: values are
        atom names or numbers, e.g. ("_NET_WM_STATE", 1, "_NET_WM_STATE_MAXIMIZED_VERT")."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(ClientMessage)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = x11.XOpenDisplay(self.name.encode())
        try:
            event = ClientMessage(type=33, send_event=1, window=int(window), format=32,
                                  message_type=x11.XInternAtom(connection, message.encode(), 0))
            for i, value in enumerate(values):
                event.data[i] = x11.XInternAtom(connection, value.encode(), 0) if isinstance(value, str) else value
            substructure_notify_and_redirect = (1 << 19) | (1 << 20)
            x11.XSendEvent(connection, x11.XDefaultRootWindow(connection), 0, substructure_notify_and_redirect,
                           ctypes.byref(event))
            x11.XFlush(connection)
        finally:
            x11.XCloseDisplay(connection)

    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def wait_until_still(self, quiet=0.5, timeout=20.0):
        """Waits until the screen stays the same for `quiet` seconds: nothing is being drawn."""
        folder = tempfile.mkdtemp(prefix="velatrix-still-")
        try:
            path = os.path.join(folder, "screen.png")
            last = [None]

            def still():
                self.screenshot(path)
                shot, last[0] = last[0], Picture(path).data
                return shot == last[0]
            wait_for(still, timeout=timeout, interval=quiet, what="the screen to stay the same")
        finally:
            shutil.rmtree(folder, True)

    def press(self, *keys):
        """Presses and releases each key (xdotool's names) on the focused window."""
        self.run("xdotool", "key", "--delay", "50", *keys)

    def mouse(self, *steps):
        """xdotool steps, e.g. ("mousemove", 10, 20), ("mousedown", 1)."""
        for step in steps:
            self.run("xdotool", *map(str, step))
            time.sleep(0.05)

    def close(self):
        for process in (self.manager, self.server):
            if process:
                process.terminate()
                process.wait(timeout=10)


class WaylandDisplay:
    """A headless weston of its own, software-rendered, with a plain background of a known colour.
    With keyboard=True it runs in a window of an Xvfb of its own instead, whose keyboard is its
    seat's: press() types there as a person would (headless, weston has no seat to type on)."""

    BACKGROUND = (0x10, 0x20, 0x30)

    def __init__(self, size=(1200, 800), keyboard=False):
        self.keyboard = Display(size=f"{size[0]}x{size[1]}") if keyboard else None
        self.runtime = tempfile.mkdtemp(prefix="velatrix-wayland-")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff%02x%02x%02x\npanel-position=none\n"
                    % self.BACKGROUND)
            if keyboard:
                # Not weston's own on-screen keyboard: it takes the input panel that a desktop's
                # input method, started by the test, asks for.
                f.write("[input-method]\npath=\n")
        self.env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        # A full path: a program may be given a runtime folder of its own.
        self.env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=os.path.join(self.runtime, "wayland-test"),
                        QT_QPA_PLATFORM="wayland")
        self.log = open(os.path.join(self.runtime, "weston.log"), "w")
        backend, server_env = "headless-backend.so", self.env
        if keyboard:
            backend, server_env = "x11-backend.so", dict(self.env, DISPLAY=self.keyboard.name)
        # --debug offers the screenshot protocol.
        self.server = subprocess.Popen(
            ["weston", f"--backend={backend}", "--use-pixman", f"--width={size[0]}",
             f"--height={size[1]}", "--socket=wayland-test", f"--config={config}", "--debug"],
            env=server_env, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            wait_for(lambda: os.path.exists(os.path.join(self.runtime, "wayland-test.lock"))
                     and self.run("wayland-info") != "", what="weston")
            if keyboard:
                window = wait_for(lambda: self.keyboard.run("xdotool", "search", "--class", "^Weston Compositor$")
                                  .split(), what="weston's window")[0]
                self.keyboard.run("xdotool", "windowfocus", "--sync", window)
        except AssertionError as error:
            self.log.flush()
            said = read(self.log.name)
            self.close()
            raise AssertionError(f"{error}; weston said:\n{said}") from None

    def press(self, *keys):
        """Presses and releases each key (xdotool's names) on the seat's keyboard."""
        self.keyboard.press(*keys)

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=False,
                              cwd=self.runtime, timeout=20).stdout

    def screenshot(self):
        """The whole output as a Picture."""
        for old in glob.glob(os.path.join(self.runtime, "wayland-screenshot-*.png")):
            os.remove(old)
        self.run("weston-screenshooter")
        path, = glob.glob(os.path.join(self.runtime, "wayland-screenshot-*.png"))
        return Picture(path)

    def close(self):
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.server.pid, signal.SIGTERM)
        self.server.wait(timeout=10)
        self.log.close()
        if self.keyboard:
            self.keyboard.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class SwayDisplay:
    """A headless sway of its own, software-rendered, on a plain background of a known colour, with
    sway's default title bars and the rules of the given files included."""

    BACKGROUND = (0x10, 0x20, 0x30)

    def __init__(self, rules=()):
        self.runtime = tempfile.mkdtemp(prefix="velatrix-sway-")
        lines = ["xwayland disable", "output * bg #%02x%02x%02x solid_color" % self.BACKGROUND,
                 "default_border normal"]
        for i, rule in enumerate(rules):
            copy = os.path.join(self.runtime, f"rules-{i}")
            shutil.copyfile(rule, copy)
            lines.append(f"include {copy}")
        write(os.path.join(self.runtime, "config"), "\n".join(lines) + "\n")
        # Sway refuses to run as root, and reads its configuration as the user it runs as.
        become = []
        if os.geteuid() == 0:
            for path in glob.glob(os.path.join(self.runtime, "*")) + [self.runtime]:
                os.chown(path, 65534, 65534)
            become = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman", WLR_RENDERER_ALLOW_SOFTWARE="1")
        self.log = open(os.path.join(self.runtime, "sway.log"), "w")
        self.server = subprocess.Popen([*become, "sway", "--config", os.path.join(self.runtime, "config")],
                                       env=self.env, stdout=self.log, stderr=subprocess.STDOUT,
                                       start_new_session=True)

        def sockets():
            if self.server.poll() is not None:
                raise AssertionError(f"sway ended: {self.server.returncode}\n{read(self.log.name)}")
            return (glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
                    and glob.glob(os.path.join(self.runtime, "wayland-[0-9]")))
        wait_for(sockets, what="sway's sockets")
        ipc, = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
        wayland, = glob.glob(os.path.join(self.runtime, "wayland-[0-9]"))
        # A full path: a program may be given a runtime folder of its own.
        self.env.update(SWAYSOCK=ipc, WAYLAND_DISPLAY=wayland, QT_QPA_PLATFORM="wayland")
        wait_for(lambda: self.run("swaymsg", "-t", "get_outputs").lstrip().startswith("["), what="sway to answer")

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=False,
                              cwd=self.runtime, timeout=20).stdout

    def views(self):
        """The windows in sway's tree, tiled and floating, as its IPC describes them."""
        found, stack = [], [json.loads(self.run("swaymsg", "-r", "-t", "get_tree"))]
        while stack:
            node = stack.pop()
            if node.get("pid"):
                found.append(node)
            stack.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return found

    def screenshot(self, path=None):
        """The whole output as a Picture, kept at `path` when one is given."""
        path = path or os.path.join(self.runtime, "screenshot.png")
        subprocess.run(["grim", path], env=self.env, check=True, capture_output=True, timeout=20)
        return Picture(path)

    def close(self):
        # sway and the background helper it started.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.server.pid, signal.SIGKILL)
        self.server.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class Picture:
    """The pixels of an image file, read through ImageMagick."""

    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                              check=True).stdout
        self.width, self.height = map(int, size.split())
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                   check=True).stdout

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])

    def bounds(self, colour):
        """(left, top, right, bottom) of the pixels of exactly this colour, or None."""
        rgb = bytes(colour)
        xs, ys = [], []
        for y in range(self.height):
            row = self.data[3 * y * self.width:3 * (y + 1) * self.width]
            at = row.find(rgb)
            while at != -1:
                if at % 3 == 0:
                    xs.append(at // 3)
                    ys.append(y)
                at = row.find(rgb, at + 1)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class Velatrix:
    """One run of the program with its own application-data folder."""

    def __init__(self, display, arguments, debugging=True, extra_env=None, executable=EXE, closed=()):
        self.display = display
        self.data = tempfile.mkdtemp(prefix="velatrix-e2e-")
        env = dict(display.env, XDG_DATA_HOME=self.data, XDG_RUNTIME_DIR=self.data)
        env.pop("VELATRIX_REMOTE_DEBUGGING", None)
        if debugging:
            env["VELATRIX_REMOTE_DEBUGGING"] = "1"
            wait_for(lambda: not port_open(DEBUG_PORT), what="the debugging port to be free")
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        env.update(extra_env or {})
        env = {key: value for key, value in env.items() if value is not None}
        self.log = open(os.path.join(self.data, "stderr.txt"), "w+", encoding="utf-8")
        # `closed`: the standard descriptors the launcher leaves closed, as some do.
        self.process = subprocess.Popen([executable, *arguments], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.log, text=True, start_new_session=True,
                                        preexec_fn=(lambda: [os.close(fd) for fd in closed]) if closed else None)
        self.window = None

    def wait_while_running(self, predicate, what):
        """The value of predicate() once it holds; fails as soon as the program ends."""
        def check():
            if self.process.poll() is not None:
                raise AssertionError(f"velatrix ended early: {self.process.returncode}\n{self.stderr()}")
            return predicate()
        return wait_for(check, what=what)

    def wait_for_window(self):
        found = self.wait_while_running(self.windows, what="the window")
        self.window = found[0]
        wait_for(lambda: self.geometry()[2] > 1, what="the window's size")
        return self.window

    def stalled_display(self):
        """What the program said when it ended because its X display did not answer as it connected
        (its own probe, or Qt's X11 platform), or None."""
        if self.process.poll() is None:
            return None
        name = self.display.name
        return next((line for line in self.stderr().splitlines()
                     if any(stall in line for stall in (f"the display DISPLAY={name} does not answer",
                                                        f"the display DISPLAY={name} cannot be reached",
                                                        "could not connect to display"))), None)

    def geometry(self):
        """(x, y, width, height) of the main window on the screen."""
        return self.geometry_of(self.window)

    def windows(self, name=None):
        """The visible windows of the program, or those with this title."""
        command = ["xdotool", "search", "--onlyvisible"]
        command += ["--name", f"^{name}$"] if name else ["--pid", str(self.process.pid)]
        return self.display.run(*command).split()

    def geometry_of(self, window):
        def answer():
            # A display that stalls for a moment refuses the connection: asked again, it answers.
            result = subprocess.run(["xwininfo", "-id", str(window)], env=self.display.env, capture_output=True,
                                    text=True, check=False)
            if "unable to open display" in result.stderr:
                return None
            if result.returncode != 0:
                raise AssertionError(f"xwininfo on window {window}: {result.stderr.strip()}\n{self.stderr()}")
            return result.stdout
        info = wait_for(answer, timeout=10, what="the display to answer xwininfo")
        value = {}
        for line in info.splitlines():
            key, _, rest = line.strip().partition(":")
            value[key] = rest.strip()
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def press_close_button(self):
        """Clicks the title bar's close button, 4 pixels from the panel's right edge inside the ring."""
        x, y, width, _ = self.geometry()
        self.display.mouse(("mousemove", x + width - 1 - 4 - 13, y + 16), ("click", 1))

    def title(self):
        return self.display.run("xdotool", "getwindowname", self.window).strip()

    def targets(self):
        """What the debugging port lists: pages, and frames that run in processes of their own."""
        with urllib.request.urlopen(f"http://127.0.0.1:{DEBUG_PORT}/json/list", timeout=5) as answer:
            return json.load(answer)

    def pages(self):
        return [p for p in self.targets() if p.get("type") == "page"]

    def evaluate(self, expression):
        """The value of a script expression in the page, through the debugging port."""
        return devtools_evaluate(self.pages()[0]["webSocketDebuggerUrl"], expression)

    def reload(self):
        """Loads the page again as the program does (its context menu, a renderer that ended)."""
        devtools_call(self.pages()[0]["webSocketDebuggerUrl"], "Page.reload", {})

    def console(self):
        """The page's console entries so far, through the debugging port."""
        return devtools_console(self.pages()[0]["webSocketDebuggerUrl"])

    def page_title(self):
        with contextlib.suppress(OSError, ValueError, IndexError):
            return self.pages()[0]["title"]
        return None

    def wait_for_page(self, url, title=None):
        seen = []

        def loaded():
            with contextlib.suppress(OSError, ValueError):
                seen[:] = [(p["url"], p["title"]) for p in self.pages()]
                return any(p == url and (title is None or t == title) for p, t in seen)
            return False
        try:
            return wait_for(loaded, what=f"page {url} titled {title}")
        except AssertionError as error:
            raise AssertionError(f"{error}; the pages were {seen}") from None

    def stderr(self):
        if not self.log.closed:
            self.log.seek(0)
            self.stderr_text = self.log.read()
        return self.stderr_text

    def finish(self, timeout=20):
        """Waits for the process to end and returns its exit code."""
        try:
            return self.process.wait(timeout=timeout)
        finally:
            self.stop()

    def stop(self):
        # The engine's helpers share the program's session; none may outlive the test.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.stderr()
        self.log.close()
        shutil.rmtree(self.data, ignore_errors=True)


@contextlib.contextmanager
def _devtools_connection(address):
    """A bare WebSocket to a debugging target: call(method, params) sends one masked text frame and
    returns the answer's result and the events that came before it."""
    url = urllib.parse.urlparse(address)
    with socket.create_connection((url.hostname, url.port), timeout=10) as connection:
        key = base64.b64encode(os.urandom(16)).decode()
        connection.sendall((f"GET {url.path} HTTP/1.1\r\nHost: {url.hostname}:{url.port}\r\n"
                            "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                            f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        stream = connection.makefile("rb")
        while stream.readline() not in (b"\r\n", b""):
            pass

        def call(method, params):
            payload = json.dumps({"id": 1, "method": method, "params": params}).encode()
            mask = os.urandom(4)
            length = len(payload)
            header = bytes([0x81]) + (bytes([0x80 | length]) if length < 126
                                      else bytes([0x80 | 126]) + length.to_bytes(2, "big"))
            connection.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
            events = []
            while True:
                first, second = stream.read(2)
                length = second & 0x7F
                if length == 126:
                    length = int.from_bytes(stream.read(2), "big")
                elif length == 127:
                    length = int.from_bytes(stream.read(8), "big")
                message = stream.read(length)
                if first & 0x0F == 1:
                    answer = json.loads(message)
                    if answer.get("id") == 1:
                        return answer["result"], events
                    events.append(answer)
        yield call


def serve_http(handler):
    """An HTTP server of the test's own on a free loopback port, answering from a thread until
    stop_http(server)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def stop_http(server):
    server.shutdown()
    server.server_close()


def devtools_evaluate(address, expression):
    """Runtime.evaluate: the expression's value, awaited when it is a promise."""
    return devtools_call(address, "Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                       "awaitPromise": True})["result"].get("value")


def devtools_call(address, method, params):
    """One call of the debugging protocol: its result."""
    with _devtools_connection(address) as call:
        result, _ = call(method, params)
        return result


def devtools_console(address):
    """The texts of the console's entries so far (the engine's own, such as failed loads, with
    their addresses), as the Log domain hands them over when it is enabled."""
    with _devtools_connection(address) as call:
        _, events = call("Log.enable", {})
        entries = [e["params"]["entry"] for e in events if e.get("method") == "Log.entryAdded"]
        return [f"{entry.get('text', '')} {entry.get('url', '')}" for entry in entries]


def store_script(value):
    """A page script that keeps `value` in localStorage and in IndexedDB, and answers "stored"."""
    return ("new Promise(r => { localStorage.setItem('k', %s); const q = indexedDB.open('db', 1);"
            " q.onupgradeneeded = () => q.result.createObjectStore('s');"
            " q.onsuccess = () => { const t = q.result.transaction('s', 'readwrite');"
            " t.objectStore('s').put(%s, 'k'); t.oncomplete = () => r('stored'); };"
            " q.onerror = () => r('error ' + q.error); })") % (json.dumps(value), json.dumps(value))


# A page script that answers what store_script kept: "<localStorage value> <IndexedDB value>".
READ_STORED = ("new Promise(r => { const q = indexedDB.open('db', 1);"
               " q.onupgradeneeded = () => q.result.createObjectStore('s');"
               " q.onsuccess = () => { const g = q.result.transaction('s').objectStore('s').get('k');"
               " g.onsuccess = () => r(localStorage.getItem('k') + ' ' + g.result); };"
               " q.onerror = () => r('error ' + q.error); })")


def descendants(pid):
    """The processes below `pid`, as (pid, parent pid) pairs."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    found, stack = [], [pid]
    while stack:
        current = stack.pop()
        found.extend((child, current) for child in children.get(current, []))
        stack.extend(children.get(current, []))
    return found


def tree_pids(pid):
    """A process and all its descendants."""
    return [pid] + [child for child, _ in descendants(pid)]


def _arguments(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def renderers(pid):
    """The engine's renderer processes below the program, as a set: those it starts itself, and
    those that its sandboxed zygote forks, which keep the zygote's arguments."""
    found = set()
    for child, parent in descendants(pid):
        forked_by = _arguments(parent)
        if (b"--type=renderer" in _arguments(child)
                or b"--type=zygote" in forked_by and b"--no-zygote-sandbox" not in forked_by):
            found.add(child)
    return found


def tree_pss_kib(pid):
    """The proportional set size of a process and all its descendants, in KiB."""
    return sum(pss_kib(current) for current in tree_pids(pid))


def pss_kib(pid):
    """The proportional set size of one process in KiB, 0 once it has gone."""
    return _memory_kib(pid, ("Pss:",))


def unmapped_pss_kib(pid):
    """The part of a process's PSS that is not mapped from files (its heaps, stacks and shared
    memory), in KiB, 0 once it has gone: unlike the whole PSS, it does not shrink as programs
    outside its tree map the same libraries."""
    return _memory_kib(pid, ("Pss_Anon:", "Pss_Shmem:"))


def _memory_kib(pid, fields):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            return sum(int(line.split()[1]) for line in f if line.startswith(fields))
    except OSError:
        return 0


def port_open(port):
    with socket.socket() as s:
        s.settimeout(0.5)
        return s.connect_ex(("127.0.0.1", port)) == 0


def hex_colour(bgr):
    """The on-screen (r, g, b) of a colour written 0xBBGGRR."""
    return (bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF)


def write(path, text):
    """Writes a text file, making its folders."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def read(path):
    """A text file's content."""
    with open(path, encoding="utf-8") as f:
        return f.read()


def page_file(directory, body, title="page"):
    path = os.path.join(directory, "page.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"<!doctype html><html><head><meta charset='utf-8'><title>{title}</title></head>"
                f"<body style='margin:0;background:#fff'>{body}</body></html>")
    return "file://" + path


class DisplayTestCase(unittest.TestCase):
    """Tests that share one display a class; each run of the program ends with its test."""

    window_manager = False

    @classmethod
    def setUpClass(cls):
        cls.display = Display(window_manager=cls.window_manager)

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    # Starts of the program that may meet a stalled display, one after the other.
    STARTS = 3

    def start(self, arguments, ready=Velatrix.wait_for_window, **options):
        """A run of the program once ready(run) has returned (by default: once its window shows), or
        at once for ready=None. Now and then Xvfb stalls for seconds after a client went away, and
        refuses or leaves unanswered the next program's connection (seen in CI, and under load):
        a run that ended for that reason is started again once the display answers. Any other end,
        or a stall every time, fails the test."""
        for attempt in range(1, self.STARTS + 1):
            run = Velatrix(self.display, list(arguments), **options)
            self.addCleanup(run.stop)
            failure = None
            try:
                if ready:
                    ready(run)
            except AssertionError as error:
                failure = error
            stall = run.stalled_display()
            if attempt == self.STARTS or not stall:
                if failure:
                    raise failure
                return run
            print(f"\nstart {attempt} of velatrix met a stalled display ({stall}); once more", file=sys.stderr)
            run.stop()
            wait_for(lambda: self.display.run("xprop", "-root"), what="the display to answer")
