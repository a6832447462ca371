"""Tiled under sway (headless): the package's rule takes away sway's title bar and border, so the
tile shows the window's own title bar at its top."""

import os
import shutil
import tempfile
import unittest

from harness import SwayDisplay, Velatrix, wait_for, write

RULE = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "sway", "velatrix")
TITLE_BAR = (0x20, 0x87, 0xCF)  # atype 0
PAGE = (0x3C, 0xB3, 0x71)
# The rows below the tile's top edge that sway's title bar covers with its default font.
TOP_ROWS = 25


@unittest.skipUnless(all(map(shutil.which, ("sway", "swaymsg", "grim"))), "sway or grim is not installed")
class SwayTest(unittest.TestCase):
    def tiled(self, rules):
        """The window's view in sway's tree, and a screenshot, once its page shows in its tile."""
        display = SwayDisplay(rules)
        self.addCleanup(display.close)
        folder = tempfile.mkdtemp(prefix="velatrix-sway-page-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "index.html")
        write(path, "<!doctype html><title>sway</title><body style='background:#3cb371'>")
        url = "file://" + path
        run = Velatrix(display, [f"sway appexe{{aurl:'{url}',awidth:600,aheight:400,atype:0}}"])
        self.addCleanup(run.stop)
        run.wait_while_running(lambda: self.view(display), what="the window in sway's tree")
        run.wait_for_page(url, title="sway")
        picture = wait_for(lambda: (lambda p: p if p.bounds(PAGE) else None)(display.screenshot()),
                           what="the page on the screen")
        view = self.view(display)
        self.assertEqual(view["type"], "con", "the window is not tiled")
        return view, picture

    @staticmethod
    def view(display):
        return next((v for v in display.views() if v.get("app_id") == "velatrix"), None)

    @staticmethod
    def top_rows(view, picture):
        """The colours down the middle of the tile's top rows, below the window's one-pixel outline."""
        top = view["rect"]["y"] - view["deco_rect"]["height"]
        middle = view["rect"]["x"] + view["rect"]["width"] // 2
        return {picture.pixel(middle, y) for y in range(top + 2, top + TOP_ROWS)}

    def test_with_the_package_rule_the_tile_shows_the_window_alone(self):
        view, picture = self.tiled([RULE])
        self.assertEqual((view["border"], view["deco_rect"]["height"]), ("none", 0), view)
        self.assertEqual(view["window_rect"]["width"], view["rect"]["width"], view)
        self.assertEqual(self.top_rows(view, picture), {TITLE_BAR})

    def test_without_the_rule_sway_draws_its_title_bar_above_the_window(self):
        view, picture = self.tiled([])
        self.assertEqual(view["border"], "normal", view)
        self.assertGreater(view["deco_rect"]["height"], 0, view)
        self.assertNotIn(TITLE_BAR, self.top_rows(view, picture))


if __name__ == "__main__":
    unittest.main()
