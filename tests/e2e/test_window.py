"""The browser window as a launcher's user sees it: size, title, colours, corners, page."""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from harness import DisplayTestCase, hex_colour, page_file, pss_kib, renderers, tree_pss_kib, wait_for

EXAMPLE_COLOUR = hex_colour(0xCF8720)
DEFAULT_COLOUR = hex_colour(0x57A157)


def kill_renderers(run):
    """Ends every renderer of the program at once, the page's among them (the engine keeps a spare one
    beside it); the ones it ended."""
    victims = wait_for(lambda: renderers(run.process.pid), what="the renderer")
    for victim in victims:
        os.kill(victim, signal.SIGKILL)
    return victims


class LaunchArgumentTest(DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.url = page_file(self.folder.name, "<script>document.title = navigator.userAgent</script>")

    def tearDown(self):
        self.folder.cleanup()

    def bar_colour(self, run):
        x, y, width, _ = run.geometry()

        # A free point of the title bar, right of the title and left of the buttons, once painted.
        def painted():
            colour = self.display.pixel(x + width // 2, y + 20)
            return colour if colour != (0, 0, 0) else None
        return wait_for(painted, what="the title bar to be painted")

    def test_the_launchers_example(self):
        run = self.start([f"示例appexe{{aurl:'{self.url}',awidth:800,aheight:600,atype:0}}"])
        # Exactly in the middle of the 1600 x 1000 screen.
        self.assertEqual(run.geometry(), (400, 200, 800, 600))
        self.assertEqual(run.title(), "示例")
        self.assertEqual(self.bar_colour(run), EXAMPLE_COLOUR)
        # The page is loaded, and the user agent it sees is the program's.
        run.wait_for_page(self.url, title="Vemtu")
        x, y, width, height = run.geometry()
        for corner in ((x, y), (x + width - 1, y), (x, y + height - 1), (x + width - 1, y + height - 1)):
            self.assertNotIn(self.display.pixel(*corner), (EXAMPLE_COLOUR, (255, 255, 255)), corner)
        # Just inside the corner the window is there.
        self.assertEqual(self.display.pixel(x + 8, y + 3), EXAMPLE_COLOUR)

    def test_each_colour_code(self):
        for code, colour in (("1", hex_colour(0x57A157)), ("3", hex_colour(0xB77736)),
                             ("7", DEFAULT_COLOUR), ("'0'", EXAMPLE_COLOUR)):
            with self.subTest(code=code):
                run = self.start([f"tappexe{{atype:{code},awidth:500,aheight:300}}"], debugging=False)
                self.assertEqual(self.bar_colour(run), colour)
                run.stop()

    def test_defaults_without_a_usable_argument(self):
        for arguments in ([], ["a appexe{}", "b"], [""], ["no marker {awidth:500}"]):
            with self.subTest(arguments=arguments):
                run = self.start(arguments)
                self.assertEqual(run.geometry()[2:], (1008, 514))
                self.assertEqual(run.title(), "frmbrowser")
                self.assertEqual(self.bar_colour(run), DEFAULT_COLOUR)
                run.wait_for_page("about:blank")
                run.stop()

    def test_sizes_stay_between_a_usable_minimum_and_the_screen(self):
        rows = (
            ("largest whole numbers", "awidth:2147483647,aheight:2147483647", (1600, 1000)),
            ("hexadecimal and wide", "awidth:'$7FFFFFFF',aheight:30000", (1600, 1000)),
            ("negative and zero", "awidth:-5,aheight:0", (200, 100)),
        )
        for name, size, (width, height) in rows:
            with self.subTest(name):
                run = self.start([f"tappexe{{{size}}}"])
                run.wait_for_page("about:blank")
                left, top = (1600 - width) // 2, (1000 - height) // 2
                self.assertEqual(run.geometry(), (left, top, width, height))
                # A window of the screen's size takes what any page does, far from gigabytes, once
                # the page is drawn out to its far corner.
                wait_for(lambda: self.display.pixel(left + width - 25, top + height - 25) == (255, 255, 255),
                         what="the page drawn to the window's far corner")
                self.assertLess(tree_pss_kib(run.process.pid), 600 * 1024)
                run.stop()

    def test_the_title_shows_as_it_stands(self):
        # An empty title stays empty for the taskbar: Qt would name the window after the program.
        for title in ("x[*]y", "[*][*]", "a && b", ""):
            with self.subTest(title=title):
                run = self.start([f"{title}appexe{{awidth:500,aheight:300}}"], debugging=False)
                self.assertEqual(run.title(), title)
                run.stop()

    def test_a_dead_renderer_brings_the_page_back_once_and_then_says_so(self):
        run = self.start([f"tappexe{{aurl:'{self.url}',awidth:800,aheight:600}}"])
        run.wait_for_page(self.url, title="Vemtu")
        first = kill_renderers(run)
        wait_for(lambda: renderers(run.process.pid) - first, what="a new renderer")
        run.wait_for_page(self.url, title="Vemtu")
        kill_renderers(run)
        wait_for(lambda: run.page_title() == "页面已停止运行", what="the page that says so")
        # Its button, clicked as a user would, loads the page again.
        wait_for(lambda: run.evaluate("document.readyState") == "complete", what="that page")
        left, top = run.evaluate("(r => [r.left + r.width / 2, r.top + r.height / 2])"
                                 "(document.getElementById('load-again').getBoundingClientRect())")
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + int(left), y + 41 + int(top)), ("click", 1))
        run.wait_for_page(self.url, title="Vemtu")

    def test_an_unreadable_object_sets_only_the_title(self):
        run = self.start([f"Brokenappexe{{aurl:'{self.url}',awidth:600,atype:0"])
        self.assertEqual(run.title(), "Broken")
        self.assertEqual(run.geometry()[2:], (1008, 514))
        self.assertEqual(self.bar_colour(run), DEFAULT_COLOUR)
        run.wait_for_page("about:blank")
        self.assertIn("object is never closed at character", run.stderr())
        self.assertEqual(len([line for line in run.stderr().splitlines() if line.startswith("velatrix:")]), 1)


class OtherClientsTests:
    """Another X client resizes the program's windows, past the window manager where there is none."""

    def test_a_window_made_huge_from_outside_stays_within_the_screen(self):
        folder = tempfile.mkdtemp(prefix="velatrix-resized-")
        self.addCleanup(shutil.rmtree, folder, True)
        url = page_file(folder, "<button onclick=\"alert('a')\" style='width:100%;height:300px'>box</button>")
        for name in ("the main window", "the message box"):
            with self.subTest(name):
                run = self.start([f"tappexe{{aurl:'{url}',awidth:600,aheight:400}}"])
                try:
                    run.wait_for_page(url)
                    window = run.window
                    if name == "the message box":
                        x, y, _, _ = run.geometry()
                        self.display.mouse(("mousemove", x + 300, y + 41 + 150), ("click", 1))
                        window = wait_for(lambda: run.windows("frmshowmessage"), what="the box")[0]
                    before = run.geometry_of(window)
                    # Resized while nothing is drawn: the toolkit's next frame comes after the size
                    # is held. A resize that lands while a frame is under way can still meet Mesa's
                    # software renderer at the huge size (see the README).
                    self.display.wait_until_still()
                    self.display.run("xdotool", "windowsize", window, "32767", "32767")
                    # The size the screen allows, held whoever asks for more.
                    with contextlib.suppress(AssertionError):
                        wait_for(lambda: run.geometry_of(window)[2:] == (1600, 1000), timeout=5,
                                 what="the window to be held at the screen's size")
                    self.assertIsNone(run.process.poll(), run.stderr())
                    self.assertEqual(run.geometry_of(window)[2:], (1600, 1000), f"from {before}")
                    # Once the window is drawn where it has grown to, the program holds its pictures.
                    wait_for(lambda: self.display.pixel(1500, 900) != (0, 0, 0), what="the grown window drawn")
                    self.assertLess(pss_kib(run.process.pid), 1024 * 1024)
                finally:
                    # The next row needs the debugging port.
                    run.stop()


class OtherClientsWithoutWindowManagerTest(OtherClientsTests, DisplayTestCase):
    window_manager = False


class OtherClientsWithWindowManagerTest(OtherClientsTests, DisplayTestCase):
    window_manager = True


class CompositedX11Test(DisplayTestCase):
    """On X11 with a compositing manager, which shows a window's transparent pixels as such."""

    def test_the_four_corners_show_what_lies_behind_while_the_manager_runs_and_after(self):
        manager = subprocess.Popen(["xcompmgr"], env=self.display.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (manager.terminate(), manager.wait(timeout=10)))
        # It owns the compositing selection through a window of its name.
        wait_for(lambda: self.display.run("xdotool", "search", "--name", "^xcompmgr$"),
                 what="the compositing manager")
        folder = tempfile.mkdtemp(prefix="velatrix-composited-")
        self.addCleanup(shutil.rmtree, folder, True)
        # The page is drawn up to the window's bottom edge.
        url = page_file(folder, "<body style='margin:0;background:#3cb371'>")
        run = self.start([f"tappexe{{aurl:'{url}',awidth:600,aheight:400,atype:0}}"])
        run.wait_for_page(url)
        x, y, width, height = run.geometry()
        corners = (("top left", x + 1, y + 1), ("top right", x + width - 2, y + 1),
                   ("bottom left", x + 1, y + height - 2), ("bottom right", x + width - 2, y + height - 2))
        for state, stop in (("while the manager runs", None), ("after it stopped", manager)):
            if stop:
                stop.terminate()
                stop.wait(timeout=10)
            # What lies behind the window: the screen where no window is.
            behind = self.display.pixel(5, 5)
            # The title bar's blue, once the window is painted.
            wait_for(lambda: self.display.pixel(x + width // 2, y + 20) == (0x20, 0x87, 0xCF),
                     what="the window")
            for name, px, py in corners:
                with self.subTest(f"{name}, {state}"):
                    self.assertEqual(self.display.pixel(px, py), behind)
            if not stop:
                # The outline is there along the bottom edge, between the corners.
                self.assertNotEqual(self.display.pixel(x + width // 2, y + height - 1), behind)


if __name__ == "__main__":
    unittest.main()
