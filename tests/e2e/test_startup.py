"""Start-up: the engine's settings as a page and the network see them, the cache folder, failures."""

import http.server
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

from harness import (DEBUG_PORT, EXE, DisplayTestCase, engine_versions, port_open, renderers, serve_http,
                     stop_http, wait_for)


class RecordingServer:
    """A page on loopback that records the headers it was asked with."""

    def __init__(self):
        self.headers = []
        recorded = self.headers

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                recorded.append(dict(self.headers))
                body = b"<title>served</title>"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = serve_http(Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/page"

    def close(self):
        stop_http(self.server)


class StartupTest(DisplayTestCase):
    def test_the_page_is_asked_for_as_vemtu_in_chinese(self):
        server = RecordingServer()
        self.addCleanup(server.close)
        run = self.start([f"tappexe{{aurl:'{server.url}'}}"])
        run.wait_for_page(server.url, title="served")
        self.assertEqual(server.headers[0]["User-Agent"], "Vemtu")
        self.assertTrue(server.headers[0]["Accept-Language"].startswith("zh-CN"))

    def test_nothing_listens_for_debugging_unless_switched_on(self):
        wait_for(lambda: not port_open(DEBUG_PORT), what="the debugging port to be free")
        # The engine opens its debugging port as it starts, before the window shows.
        run = self.start(["tappexe{}"], debugging=False)
        self.assertFalse(port_open(DEBUG_PORT))
        self.assertFalse(self.listening_sockets(run.process.pid))

    def test_debugging_listens_on_loopback_only(self):
        run = self.start(["tappexe{}"])
        run.wait_for_page("about:blank")
        self.assertEqual(self.listening_sockets(run.process.pid), {("127.0.0.1", DEBUG_PORT)})

    def test_a_taken_debugging_port_is_reported_and_the_window_comes_up(self):
        wait_for(lambda: not port_open(DEBUG_PORT), what="the debugging port to be free")
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", DEBUG_PORT))
            taken.listen()
            run = self.start(["tappexe{}"], debugging=False, extra_env={"VELATRIX_REMOTE_DEBUGGING": "1"})
            self.assertIn("velatrix: remote debugging cannot listen on 127.0.0.1:8000: the port is in use",
                          run.stderr())

    def test_without_a_usable_display_it_stops_with_one_clear_line(self):
        silent = socket.socket(socket.AF_UNIX)
        self.addCleanup(silent.close)
        silent.bind("\0/tmp/.X11-unix/X877")  # accepts, and never answers
        silent.listen()
        rows = (
            ("no display", {"DISPLAY": None}, "no display to show the window on: DISPLAY is not set"),
            ("no server", {"DISPLAY": ":876"}, "the display DISPLAY=:876 cannot be reached"),
            ("a silent server", {"DISPLAY": ":877"}, "the display DISPLAY=:877 does not answer"),
            ("offscreen", {"QT_QPA_PLATFORM": "offscreen"},
             "QT_QPA_PLATFORM=offscreen shows no window: unset it to use the display"),
        )
        for name, change, line in rows:
            with self.subTest(name):
                # As root the sandbox would be named first.
                env = {**self.display.env, "QTWEBENGINE_DISABLE_SANDBOX": "1", **change}
                env = {key: value for key, value in env.items() if value is not None}
                started = time.monotonic()
                result = subprocess.run([EXE, "tappexe{}"], env=env, capture_output=True, text=True,
                                        timeout=30)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.splitlines(), ["velatrix: " + line])
                # A display gets ten seconds to answer, then the program says so.
                self.assertLess(time.monotonic() - started, 15)

    @staticmethod
    def listening_sockets(pid):
        """(address, port) of the TCP sockets the process listens on."""
        inodes = set()
        for fd in os.listdir(f"/proc/{pid}/fd"):
            # The program opens and closes descriptors all the while: one listed may be gone.
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except FileNotFoundError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
        found = set()
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            with open(table) as f:
                for line in f.readlines()[1:]:
                    fields = line.split()
                    if fields[3] == "0A" and fields[9] in inodes:  # 0A: LISTEN
                        address, port = fields[1].split(":")
                        dotted = ".".join(str(int(address[i:i + 2], 16)) for i in (6, 4, 2, 0)) \
                            if len(address) == 8 else address
                        found.add((dotted, int(port, 16)))
        return found

    def test_a_renamed_executable_gets_its_own_cache_folder(self):
        folder = tempfile.mkdtemp(prefix="velatrix-renamed-")
        self.addCleanup(shutil.rmtree, folder, True)
        renamed = os.path.join(folder, "preview.bin")
        shutil.copy(EXE, renamed)
        for executable, name in ((EXE, "velatrix"), (renamed, "preview")):
            run = self.start(["tappexe{}"], debugging=False, executable=executable)
            cache = os.path.join(run.data, "Kavo", "HtmlCache", name)
            wait_for(lambda: os.path.isdir(cache) and os.listdir(cache), what=f"the engine's files in {cache}")
            self.assertEqual(os.listdir(os.path.join(run.data, "Kavo", "HtmlCache")), [name])

    def test_a_run_writes_nothing_outside_its_cache_folder(self):
        # Only the toolkit's and the graphics driver's shader caches may appear beside it.
        # (Qt 6.8 keeps its pipeline cache in a folder named after the application.)
        shader_caches = re.compile(r"cache/((qtshadercache-[^/]+|mesa_shader_cache(_db)?)(/.*)?"
                                   r"|Velatrix2\.0(/qtpipelinecache-[^/]+)?)$")
        rows = (("into the per-executable folder", {}),
                ("without any usable folder", {"XDG_DATA_HOME": "file", "VELATRIX_DRIVES": ""}))
        for name, changes in rows:
            with self.subTest(name):
                root = tempfile.mkdtemp(prefix="velatrix-files-")
                self.addCleanup(shutil.rmtree, root, True)
                env = {"HOME": "home", "XDG_CACHE_HOME": "cache", "XDG_CONFIG_HOME": "config",
                       "XDG_DATA_HOME": "data", **changes}
                env = {key: os.path.join(root, value) for key, value in env.items()}
                env["VELATRIX_DRIVES"] = changes.get("VELATRIX_DRIVES", "c=" + os.path.join(root, "c"))
                made = ["home", "cache", "config", "data", "c", "file"]
                for folder in made[:-1]:
                    os.mkdir(os.path.join(root, folder))
                open(os.path.join(root, "file"), "w").close()
                top_before = set(os.listdir("/"))
                run = self.start(["tappexe{awidth:500,aheight:300}"], debugging=False, extra_env=env)
                wait_for(lambda: renderers(run.process.pid), what="the page's renderer")
                if not changes:
                    storage = os.path.join(root, "data", "Kavo", "HtmlCache", "velatrix", "Local Storage")
                    wait_for(lambda: os.path.isdir(storage), what="the page's storage")
                run.press_close_button()
                self.assertEqual(run.process.wait(timeout=15), 0)
                written = [os.path.relpath(os.path.join(folder, entry), root)
                           for folder, folders, files in os.walk(root) for entry in folders + files]
                outside = [path for path in written if path not in made
                           and not shader_caches.match(path) and not path.startswith("data/Kavo")]
                self.assertEqual(outside, [])
                self.assertEqual(set(os.listdir("/")) - top_before, set(), "written at the root")
                if changes:
                    self.assertFalse(os.path.exists(os.path.join(root, "data", "Kavo")))
                else:
                    self.assertIn("data/Kavo/HtmlCache/velatrix/Local Storage", written)
                    self.assertEqual(sorted(p for p in written if p.startswith("data/") and p.count("/") <= 3),
                                     ["data/Kavo", "data/Kavo/HtmlCache", "data/Kavo/HtmlCache/velatrix"])

    def test_without_a_home_the_cache_goes_to_a_private_temporary_folder(self):
        root = tempfile.mkdtemp(prefix="velatrix-homeless-")
        self.addCleanup(shutil.rmtree, root, True)
        os.mkdir(os.path.join(root, "c"))
        env = {"HOME": None, "XDG_DATA_HOME": None, "XDG_CACHE_HOME": None, "TMPDIR": root,
               "VELATRIX_DRIVES": "c=" + os.path.join(root, "c")}
        self.start(["tappexe{}"], debugging=False, extra_env=env)
        own = os.path.join(root, f"velatrix-{os.getuid()}")
        cache = os.path.join(own, "Kavo", "HtmlCache", "velatrix")
        wait_for(lambda: os.path.isdir(cache) and os.listdir(cache), what=f"the engine's files in {cache}")
        self.assertEqual(os.stat(own).st_mode & 0o777, 0o700)
        self.assertEqual(os.listdir(os.path.join(root, "c")), [])

    def test_closed_standard_descriptors_neither_end_the_program_nor_fill_its_lock_file(self):
        server = RecordingServer()
        self.addCleanup(server.close)
        wait_for(lambda: not port_open(DEBUG_PORT), what="the debugging port to be free")
        for closed in ((1, 2), (0, 1, 2)):
            with self.subTest(closed=closed), socket.socket() as taken:
                # A line for standard error once the lock is taken: the port is in use.
                taken.bind(("127.0.0.1", DEBUG_PORT))
                taken.listen()
                server.headers.clear()
                run = self.start([f"tappexe{{aurl:'{server.url}',awidth:500,aheight:300}}"], debugging=False,
                                 closed=closed, extra_env={"VELATRIX_REMOTE_DEBUGGING": "1"})
                # The page is asked for once the event loop runs; the window stays after that.
                wait_for(lambda: server.headers, what="the page to be asked for")
                self.assertIsNone(run.process.poll())
                self.assertTrue(run.windows())
                run.press_close_button()
                self.assertEqual(run.process.wait(timeout=15), 0)
                lock = os.path.join(run.data, "Kavo", "HtmlCache", "velatrix", "instance.lock")
                with open(lock, "rb") as f:
                    self.assertEqual(f.read(), b"")

    def test_help_and_version_answer_without_a_display(self):
        env = {key: value for key, value in self.display.env.items() if key != "DISPLAY"}
        for switch, start in (("--help", "Usage: velatrix"), ("--version", "velatrix ")):
            with self.subTest(switch):
                result = subprocess.run([EXE, switch], env=env, capture_output=True, text=True, timeout=10)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(start), result.stdout)

    def test_version_names_the_engine_it_runs_on(self):
        versions = engine_versions()
        self.assertEqual(sorted(versions), ["Chromium", "Chromium security patch level", "Qt WebEngine"])
        self.assertRegex(versions["Qt WebEngine"], r"^6\.\d+\.\d+$")
        chromium, patch_level = (tuple(map(int, versions[name].split("."))) for name in
                                 ("Chromium", "Chromium security patch level"))
        self.assertEqual((len(chromium), len(patch_level)), (4, 4))
        self.assertGreaterEqual(patch_level, chromium)
        # The engine's library as the system installed it, which may be newer than the one built against.
        installed = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6webenginecore6"],
                                   capture_output=True, text=True)
        if installed.returncode == 0:
            self.assertEqual(re.match(r"(?:\d+:)?([0-9.]+)", installed.stdout)[1], versions["Qt WebEngine"])

    def test_a_missing_engine_helper_stops_start_up(self):
        run = self.start(["tappexe{}"], ready=None, debugging=False,
                         extra_env={"QTWEBENGINEPROCESS_PATH": "/nonexistent/QtWebEngineProcess",
                                    "QT_QPA_PLATFORM": "offscreen", "VELATRIX_ALLOW_HEADLESS": "1"})
        self.assertEqual(run.finish(timeout=20), 1)
        self.assertRegex(run.stderr(), r"Exception EEngineError in module velatrix at [0-9A-F]+\.\n"
                                       r"Invalid CEF Library version\nmissing /nonexistent/QtWebEngineProcess\.")

    @unittest.skipUnless(os.geteuid() == 0, "only root is refused by the sandbox")
    def test_root_without_the_sandbox_switch_stops_at_once(self):
        headless = dict(self.display.env, QT_QPA_PLATFORM="offscreen", VELATRIX_ALLOW_HEADLESS="1")
        without_display = {k: v for k, v in self.display.env.items() if k != "DISPLAY"}
        for name, env in (("headless", headless), ("without a display", without_display)):
            with self.subTest(name):
                env.pop("QTWEBENGINE_DISABLE_SANDBOX", None)
                started = time.monotonic()
                result = subprocess.run([EXE, "tappexe{}"], env=env, capture_output=True, text=True,
                                        timeout=30)
                self.assertEqual(result.returncode, 1)
                self.assertIn("QTWEBENGINE_DISABLE_SANDBOX=1", result.stderr)
                self.assertLess(time.monotonic() - started, 10)
        # Where a display exists, a user who started it from a launcher sees why in a box.
        run = self.start(["tappexe{}"], debugging=False, extra_env={"QTWEBENGINE_DISABLE_SANDBOX": None})
        self.assertEqual(run.windows(name="Velatrix2.0"), [run.window], "the error box")
        # Nobody answers it: the box goes by itself, and the program ends as without a display.
        self.assertEqual(run.finish(timeout=45), 1)


if __name__ == "__main__":
    unittest.main()
