"""On a Wayland compositor (weston, headless): smooth see-through corners, and the box above its window."""

import os
import re
import shutil
import tempfile
import unittest

from harness import Velatrix, WaylandDisplay, wait_for, write

TITLE_BAR = (0x20, 0x87, 0xCF)  # atype 0
PAGE = (0x3C, 0xB3, 0x71)


@unittest.skipUnless(shutil.which("weston"), "weston is not installed")
class WaylandTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = WaylandDisplay()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def start(self):
        folder = tempfile.mkdtemp(prefix="velatrix-wayland-page-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "index.html")
        write(path, "<!doctype html><title>wayland</title><body style='background:#3cb371'>")
        url = "file://" + path
        # The client's side of the protocol goes to standard error, where the box's parent shows.
        run = Velatrix(self.display, [f"wayland appexe{{aurl:'{url}',awidth:600,aheight:400,atype:0}}"],
                       extra_env={"WAYLAND_DEBUG": "client"})
        self.addCleanup(run.stop)
        run.wait_for_page(url, title="wayland")
        return run

    def window_on_screen(self):
        """(left, top, right, bottom) of the window, found by its title bar's colour."""
        def found():
            picture = self.display.screenshot()
            bar, page = picture.bounds(TITLE_BAR), picture.bounds(PAGE)
            return (picture, bar) if bar and page else None
        picture, bar = wait_for(found, what="the window on the screen")
        # The panel is filled in the title bar's colour where the page leaves it; the ring is one
        # pixel outside the panel.
        return picture, (bar[0] - 1, bar[1] - 1, bar[2] + 1, bar[3] + 1)

    def test_the_four_corners_show_what_lies_behind_the_window_smoothly_inside_the_outline(self):
        self.start()
        picture, (left, top, right, bottom) = self.window_on_screen()
        for name, x, y, dx, dy in (("top left", left, top, 1, 1), ("top right", right, top, -1, 1),
                                   ("bottom left", left, bottom, 1, -1),
                                   ("bottom right", right, bottom, -1, -1)):
            with self.subTest(name):
                # The outermost pixel and those just inside it along the diagonal.
                for step in range(2):
                    self.assertEqual(picture.pixel(x + step * dx, y + step * dy), WaylandDisplay.BACKGROUND, step)
                square = {picture.pixel(x + i * dx, y + j * dy) for i in range(8) for j in range(8)}
                self.assertNotIn(PAGE, square)
                # The curve is smoothed: some pixels mix the background with the window.
                known = {WaylandDisplay.BACKGROUND, TITLE_BAR}
                self.assertGreater(len(square - known), 2, square)
        # The outline runs along each edge, away from the corners.
        middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
        for name, x, y in (("left", left, middle_y), ("right", right, middle_y), ("top", middle_x, top),
                           ("bottom", middle_x, bottom)):
            with self.subTest(name):
                self.assertNotIn(picture.pixel(x, y), (WaylandDisplay.BACKGROUND, PAGE, TITLE_BAR))

    def test_the_message_box_is_a_child_of_its_window(self):
        run = self.start()
        run.evaluate("setTimeout(() => alert('hello'), 0), 1")

        def parents():
            # libwayland 1.23 and later write "#" where earlier ones wrote "@".
            return re.findall(r"xdg_toplevel[@#]\d+\.set_parent\((xdg_toplevel[@#]\d+|nil)\)", run.stderr())
        found = wait_for(lambda: [p for p in parents() if p != "nil"], what="the box's parent")
        self.assertEqual(len(found), 1, parents())


if __name__ == "__main__":
    unittest.main()
