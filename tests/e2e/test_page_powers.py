"""What a page may ask of the program (the whole screen, the clipboard to write to, downloads), what it
is refused at once, and the user's zoom keys."""

import http.server
import json
import os
import shutil
import tempfile
import time
import unittest

from harness import DisplayTestCase, page_file, read, serve_http, stop_http, wait_for, write

FULL_SCREEN_BUTTON = (
    "<button style='width:300px;height:200px' onclick=\"document.documentElement.requestFullscreen()"
    ".then(() => { document.title = 'full'; }, e => { document.title = 'refused ' + e; })\">full"
    "</button>")


class PagePowers:
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-powers-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def open_page(self, body, extra_env=None):
        url = page_file(self.folder, body)
        run = self.start([f"tappexe{{aurl:'{url}',awidth:600,aheight:400}}"], extra_env=extra_env)
        run.wait_for_page(url)
        # The blank page the window starts with is complete too, until the new one replaces it.
        wait_for(lambda: run.evaluate("document.readyState === 'complete' && location.href") == url,
                 what="the page")
        return run

    def click_page(self, run, x, y):
        left, top, _, _ = run.geometry()
        self.display.mouse(("mousemove", left + x, top + 41 + y), ("click", 1))

    def test_a_page_fills_the_screen_and_gives_it_back(self):
        run = self.open_page(FULL_SCREEN_BUTTON)
        before = run.geometry()
        rows = (("Escape", lambda: self.display.run("xdotool", "key", "Escape")),
                ("exitFullscreen()", lambda: run.evaluate("document.exitFullscreen().then(() => 1)")))
        for name, leave in rows:
            with self.subTest(name):
                run.evaluate("document.title = 'page'")
                self.click_page(run, 100, 100)
                wait_for(lambda: run.page_title() == "full", what="the page's full screen")
                wait_for(lambda: run.geometry() == (0, 0, 1600, 1000), what="the whole screen")
                # No title bar and no cut corners: the page's white reaches the screen's corner.
                wait_for(lambda: self.display.pixel(0, 0) == (255, 255, 255), what="a square corner")
                leave()
                wait_for(lambda: run.geometry() == before, what="the window as it was")
                self.assertEqual(run.evaluate("document.fullscreenElement === null"), True)
                wait_for(lambda: self.display.pixel(before[0], before[1]) != (255, 255, 255),
                         what="the rounded corner again")

    def test_a_maximized_window_is_maximized_again_after_the_pages_full_screen(self):
        run = self.open_page(FULL_SCREEN_BUTTON)
        before = run.geometry()
        # A double-click on the title bar's free area maximizes the window.
        self.display.mouse(("mousemove", before[0] + 400, before[1] + 20))
        self.display.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        wait_for(lambda: run.geometry() == (0, 0, 1600, 1000), what="the maximized window")
        self.click_page(run, 100, 100)
        wait_for(lambda: run.page_title() == "full", what="the page's full screen")
        self.display.run("xdotool", "key", "Escape")
        wait_for(lambda: run.evaluate("document.fullscreenElement === null"), what="the page's full screen to end")
        # Its title bar is back, and the window is still maximized: a double-click brings it back.
        wait_for(lambda: self.display.pixel(800, 20) not in ((255, 255, 255), (0, 0, 0)), what="the title bar")
        self.assertEqual(run.geometry(), (0, 0, 1600, 1000))
        self.display.mouse(("mousemove", 800, 20))
        self.display.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        wait_for(lambda: run.geometry() == before, what="the window as it was")

    def test_a_copy_button_writes_the_clipboard_and_no_page_reads_it(self):
        run = self.open_page(
            "<button style='width:300px;height:200px' onclick=\"navigator.clipboard.writeText('copied "
            "text').then(() => { document.title = 'copied'; }, e => { document.title = e.name; })\">"
            "copy</button>")
        self.click_page(run, 100, 100)
        wait_for(lambda: run.page_title() == "copied", what="the copy")
        self.assertEqual(self.display.run("xclip", "-o", "-selection", "clipboard"), "copied text")
        self.assertEqual(run.evaluate("navigator.clipboard.readText().then(t => 'read ' + t,"
                                      " e => e.name)"), "NotAllowedError")

    def test_what_would_need_the_users_word_is_refused_at_once(self):
        run = self.open_page("")
        # Each request either settles within a second or counts as waiting for ever.
        settle = ("(p) => Promise.race([p.then(v => 'granted ' + v, e => 'refused ' + (e.name || e.code)),"
                  " new Promise(r => setTimeout(() => r('waiting'), 1000))])")
        rows = (
            ("geolocation", "new Promise((ok, no) => navigator.geolocation.getCurrentPosition("
                            "() => ok('position'), e => no({code: e.code})))", "refused 1"),
            ("notifications", "Notification.requestPermission()", "granted denied"),
            ("camera", "navigator.mediaDevices.getUserMedia({video: true})", "refused"),
            ("microphone", "navigator.mediaDevices.getUserMedia({audio: true})", "refused"),
            ("screen", "navigator.mediaDevices.getDisplayMedia({video: true})", "refused"),
            ("MIDI", "navigator.requestMIDIAccess({sysex: true})", "refused"),
            ("clipboard read", "navigator.clipboard.readText()", "refused"),
        )
        for name, request, expected in rows:
            with self.subTest(name):
                answer = run.evaluate(f"({settle})({request})")
                self.assertTrue(answer.startswith(expected), answer)

    def test_pages_have_no_file_system_access_pickers_and_fall_back(self):
        run = self.open_page("")
        for picker in ("showOpenFilePicker", "showSaveFilePicker", "showDirectoryPicker"):
            with self.subTest(picker):
                self.assertEqual(run.evaluate(f"typeof window.{picker} + ' ' + ('{picker}' in window)"),
                                 "undefined false")
        # What applications fall back to is there: links that download.
        self.assertIs(run.evaluate("'download' in HTMLAnchorElement.prototype"), True)

    def test_the_zoom_keys_zoom_the_page_and_ctrl_0_undoes_any_zoom(self):
        run = self.open_page("")
        self.click_page(run, 100, 100)
        left, top, _, _ = run.geometry()
        rows = (("Ctrl+plus", ["key", "ctrl+plus"], 1.1),
                ("Ctrl+=", ["key", "ctrl+equal"], 1.25),
                ("Ctrl+minus", ["key", "ctrl+minus"], 1.1),
                ("Ctrl+0", ["key", "ctrl+0"], 1.0),
                ("Ctrl+minus again", ["key", "ctrl+minus"], 0.9),
                ("Ctrl+0 again", ["key", "ctrl+0"], 1.0),
                ("Ctrl+wheel", ["mousemove", left + 100, top + 141, "keydown", "ctrl", "click", "4",
                                "keyup", "ctrl"], 1.1),
                ("Ctrl+0 after the wheel", ["key", "ctrl+0"], 1.0))
        for name, keys, factor in rows:
            with self.subTest(name):
                self.display.run("xdotool", *map(str, keys))
                wait_for(lambda: run.evaluate("Math.round(devicePixelRatio * 100) / 100") == factor,
                         what=f"zoom {factor}")

    def serve_attachment(self):
        """A server whose every answer is an attachment named report.txt, but under /cut one that
        promises far more than it sends before the connection goes, a moment after it began; its
        address."""
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                cut = self.path == "/cut"
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Disposition", 'attachment; filename="../report.txt"')
                if cut:
                    self.send_header("Content-Length", "10000000")
                self.end_headers()
                self.wfile.write(b"x" * 1000 if cut else b"from the server")
                if cut:
                    self.wfile.flush()
                    time.sleep(0.5)

            def log_message(self, *args):
                pass

        server = serve_http(Handler)
        self.addCleanup(stop_http, server)
        return f"http://127.0.0.1:{server.server_address[1]}/report"

    def test_downloads_land_in_the_download_folder_under_free_names(self):
        home = os.path.join(self.folder, "home")
        downloads = os.path.join(home, "Downloads")
        write(os.path.join(self.folder, "data.txt"), "from the page")
        block = "style='display:block;width:300px;height:100px'"
        run = self.open_page(
            f"<a href='data.txt' download='saved.txt' {block}>link</a>"
            f"<button {block} onclick=\"const l = document.createElement('a');"
            " l.href = window.URL.createObjectURL(new Blob(['from a blob'])); l.download = 'blob.txt';"
            f" l.click()\">blob</button><a href='{self.serve_attachment()}' {block}>server</a>",
            extra_env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")})
        rows = (("download attribute", 50, "saved.txt", "from the page"),
                ("the same again", 50, "saved (1).txt", "from the page"),
                ("blob", 150, "blob.txt", "from a blob"),
                ("Content-Disposition", 250, "report.txt", "from the server"))
        for name, y, saved, content in rows:
            with self.subTest(name):
                self.click_page(run, 100, y)
                path = os.path.join(downloads, saved)
                wait_for(lambda: os.path.exists(path) and read(path) == content,
                         what=f"{path} with its content")
                # The notice over the bottom of the page says where it went: its dark padding
                # shows below its text.
                x, top, width, height = run.geometry()
                wait_for(lambda: sum(self.display.pixel(x + width // 2, top + height - 16)) < 300,
                         what="the notice")
        self.assertEqual(sorted(os.listdir(downloads)),
                         ["blob.txt", "report.txt", "saved (1).txt", "saved.txt"])

    def test_downloads_never_go_through_links_and_failures_are_told(self):
        home = os.path.join(self.folder, "home")
        downloads = os.path.join(home, "Downloads")
        outside = os.path.join(self.folder, "outside")
        os.makedirs(downloads)
        os.makedirs(outside)
        # Links that lead nowhere yet, at a name and at the file the engine writes until the end.
        os.symlink(os.path.join(outside, "a"), os.path.join(downloads, "planted.txt"))
        os.symlink(os.path.join(outside, "b"), os.path.join(downloads, "planted (1).txt.download"))
        write(os.path.join(self.folder, "data.txt"), "from the page")
        save = ("(name => { const l = document.createElement('a'); l.href = 'data.txt'; l.download = name;"
                " document.body.append(l); l.click(); return 1; })")
        cut = self.serve_attachment().replace("/report", "/cut")
        run = self.open_page(f"<a href='{cut}' style='display:block;width:300px;height:100px'>cut</a>",
                             extra_env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")})
        rows = (("links at the name and at the engine's file", "planted.txt", "planted (2).txt"),
                ("a name too long for the file system", "x" * 300 + ".txt", "x" * 196 + ".txt"),
                ("a direction override that hides the extension", "evil\u202etxt.exe", "eviltxt.exe"))
        for name, asked, saved in rows:
            with self.subTest(name):
                run.evaluate(f"{save}({json.dumps(asked)})")
                path = os.path.join(downloads, saved)
                wait_for(lambda: os.path.isfile(path) and read(path) == "from the page",
                         what=f"{path} with its content")
        self.assertEqual(os.listdir(outside), [])
        # A connection that goes before the end, each time the engine starts again: the failure is
        # told and nothing half written stays.
        self.click_page(run, 100, 50)
        wait_for(lambda: "Download failed: " + os.path.join(downloads, "report.txt") in run.stderr(),
                 what="the failure of the cut download")
        self.assertEqual(sorted(os.listdir(downloads)),
                         ["eviltxt.exe", "planted (1).txt.download",
                          "planted (2).txt", "planted.txt", "x" * 196 + ".txt"])
        run.stop()
        # A download folder that cannot be written: the failure is told, also on standard error.
        config = os.path.join(self.folder, "config")
        write(os.path.join(config, "user-dirs.dirs"), 'XDG_DOWNLOAD_DIR="/dev/null/Downloads"\n')
        run = self.open_page("<p>downloads</p>", extra_env={"HOME": home, "XDG_CONFIG_HOME": config})
        run.evaluate(f"{save}('any.txt')")
        wait_for(lambda: "Download failed: /dev/null/Downloads/any.txt" in run.stderr(), what="the failure")


class WithoutWindowManager(PagePowers, DisplayTestCase):
    window_manager = False


class WithWindowManager(PagePowers, DisplayTestCase):
    window_manager = True


if __name__ == "__main__":
    unittest.main()
