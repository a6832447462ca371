"""Moving, resizing and closing the window with the mouse, with and without a window manager."""

import shutil
import tempfile
import unittest

from harness import ENGINE_VERSION, DisplayTestCase, page_file, wait_for


class InteractionTests:
    def start_window(self, url=None):
        page = f"aurl:'{url}'," if url else ""
        run = self.start([f"Dragappexe{{{page}awidth:600,aheight:400,atype:3}}"], debugging=url is not None)
        # The window has settled where it was placed once two readings agree.
        last = [None]

        def settled():
            now = run.geometry()
            agree, last[0] = now == last[0], now
            return agree
        wait_for(settled, what="the window to settle")
        return run

    def assert_geometry_becomes(self, run, expected):
        """The window's (x, y, width, height) reaches `expected` within a few seconds."""
        try:
            wait_for(lambda: run.geometry() == expected, timeout=5, what="the window's geometry")
        except AssertionError:
            pass
        self.assertEqual(run.geometry(), expected)

    def drag(self, start, offset):
        x, y = start
        steps = [("mousemove", x, y), ("mousedown", 1)]
        for i in range(1, 6):
            steps.append(("mousemove", x + offset[0] * i // 5, y + offset[1] * i // 5))
        steps.append(("mouseup", 1))
        self.display.mouse(*steps)

    def test_dragging_the_title_bar_moves_the_window(self):
        run = self.start_window()
        x, y, width, height = run.geometry()
        self.drag((x + 300, y + 20), (120, 70))
        moved = wait_for(lambda: run.geometry()[:2] != (x, y) and run.geometry(), what="the move")
        self.assertEqual(moved, (x + 120, y + 70, width, height))

    def test_dragging_the_title_label_does_not_move_the_window(self):
        run = self.start_window()
        x, y, _, _ = run.geometry()
        self.drag((x + 52, y + 22), (120, 70))
        # A drag on the bar after it, whose move shows that the first one has been handled.
        self.drag((x + 300, y + 20), (30, 10))
        wait_for(lambda: run.geometry()[:2] != (x, y), what="the second drag's move")
        self.assertEqual(run.geometry()[:2], (x + 30, y + 10))

    def test_dragging_the_edges_resizes_the_window(self):
        run = self.start_window()
        # Where the drag starts, from the window's corner; how far it goes; the change of the
        # window's (x, y, width, height).
        rows = (("the right ring", lambda w, h: (w - 1, h // 2), (80, 0), (0, 0, 80, 0)),
                ("3 pixels inside the right edge, over the page", lambda w, h: (w - 3, 200), (-40, 0),
                 (0, 0, -40, 0)),
                ("3 pixels inside the bottom edge, over the page", lambda w, h: (300, h - 3), (0, 30),
                 (0, 0, 0, 30)),
                ("3 pixels inside the left edge", lambda w, h: (3, 200), (-20, 0), (-20, 0, 20, 0)),
                # The bottom-right zone on the bottom ring, clear of the rounded corner.
                ("the bottom-right zone", lambda w, h: (w - 8, h - 1), (-50, 30), (0, 0, -50, 30)))
        for name, start, offset, change in rows:
            with self.subTest(name):
                before = run.geometry()
                x, y, width, height = before
                sx, sy = start(width, height)
                self.drag((x + sx, y + sy), offset)
                self.assert_geometry_becomes(run, tuple(a + b for a, b in zip(before, change)))

    def test_an_edge_dragged_past_the_opposite_one_stops_at_the_minimum_size(self):
        # Where the drag starts, from the window's corner; how far past the opposite edges it
        # goes; the window's (x, y, width, height) after it, for a window of 600 x 400 at (x, y).
        rows = (("the right edge", (599, 200), (-700, 0), lambda x, y: (x, y, 200, 400)),
                ("the left edge", (2, 200), (700, 0), lambda x, y: (x + 400, y, 200, 400)),
                ("the top edge", (300, 1), (0, 500), lambda x, y: (x, y + 300, 600, 100)),
                ("the bottom edge", (300, 399), (0, -500), lambda x, y: (x, y, 600, 100)),
                ("the top-left corner", (3, 3), (700, 500), lambda x, y: (x + 400, y + 300, 200, 100)),
                ("the bottom-left corner", (3, 396), (700, -500), lambda x, y: (x + 400, y, 200, 100)),
                ("the bottom-right corner", (592, 399), (-700, -500), lambda x, y: (x, y, 200, 100)))
        for name, (sx, sy), offset, expected in rows:
            with self.subTest(name):
                run = self.start_window()
                x, y, width, height = run.geometry()
                self.assertEqual((width, height), (600, 400))
                self.drag((x + sx, y + sy), offset)
                self.assert_geometry_becomes(run, expected(x, y))
                self.assertIn(run.window, run.windows())
                run.stop()

    def test_the_edges_show_the_resize_cursors(self):
        run = self.start_window()
        x, y, width, height = run.geometry()
        rows = (
            ("inside", (x + 300, y + 200), "left_ptr"),
            ("right edge", (x + width - 1, y + 200), "size_hor"),
            ("left edge", (x, y + 200), "size_hor"),
            ("bottom edge", (x + 300, y + height - 1), "size_ver"),
            ("top edge", (x + 300, y), "size_ver"),
            ("3 pixels inside the right edge, over the page", (x + width - 4, y + 200), "size_hor"),
            ("3 pixels inside the top edge, over the title bar", (x + 300, y + 3), "size_ver"),
            ("6 pixels inside the right edge", (x + width - 7, y + 200), "left_ptr"),
            # Just inside the window's rounded corner, outside the panel's rounder one.
            ("bottom-right corner", (x + width - 3, y + height - 3), "size_fdiag"),
            ("top-left corner", (x + 2, y + 2), "size_fdiag"),
            ("bottom-left corner", (x + 2, y + height - 3), "size_bdiag"),
            ("back inside", (x + 300, y + 200), "left_ptr"),
        )
        # Qt 6.5 and later, without a cursor theme, leave the arrow to the window below: the X server's
        # own, which has no name.
        shown_as = {cursor: {cursor} for _, _, cursor in rows}
        shown_as["left_ptr"] = {"left_ptr", ""} if ENGINE_VERSION >= (6, 5) else {"left_ptr"}
        for name, (px, py), cursor in rows:
            with self.subTest(name):
                self.display.mouse(("mousemove", px, py))
                wait_for(lambda: self.display.cursor_name() in shown_as[cursor], timeout=5,
                         what=f"the {cursor} cursor, not {self.display.cursor_name()}")

    def double_click(self, x, y):
        self.display.mouse(("mousemove", x, y))
        self.display.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")

    def assert_held_to_the_screen(self):
        """Square corners, where the screen's own black would show through rounded ones, and no
        resize bands: at the edges the page's move cursor shows (one Qt names on every release), not
        a band's resize cursor."""
        for corner in ((0, 0), (1599, 0), (0, 999), (1599, 999)):
            wait_for(lambda: self.display.pixel(*corner) != (0, 0, 0), what=f"a square corner at {corner}")
        for name, edge in (("right edge", (1598, 500)), ("bottom-right corner", (1595, 996)),
                           ("bottom edge", (800, 998)), ("left edge", (1, 500))):
            with self.subTest(name):
                self.display.mouse(("mousemove", 800, 500), ("mousemove", *edge))
                wait_for(lambda: self.display.cursor_name() == "size_all", timeout=5,
                         what=f"the page's cursor, not {self.display.cursor_name()}")

    def test_a_double_click_on_the_title_bar_maximizes_the_window_and_a_second_brings_it_back(self):
        folder = tempfile.mkdtemp(prefix="velatrix-maximized-")
        self.addCleanup(shutil.rmtree, folder, True)
        url = page_file(folder, "<div style='position:fixed;inset:0;cursor:move'></div>")
        run = self.start_window(url)
        run.wait_for_page(url)
        before = run.geometry()
        x, y, _, _ = before
        self.double_click(x + 300, y + 20)
        self.assert_geometry_becomes(run, (0, 0, 1600, 1000))
        self.assert_held_to_the_screen()
        self.double_click(800, 20)
        self.assert_geometry_becomes(run, before)
        # No move of the second press is left going: the window does not follow the mouse, and
        # the next drag moves it by just its own way.
        self.display.mouse(("mousemove", x + 150, y + 200), ("mousemove", x + 200, y + 250))
        self.drag((x + 300, y + 20), (30, 10))
        self.assert_geometry_becomes(run, (x + 30, y + 10, before[2], before[3]))

    def test_a_double_click_on_the_logo_or_a_button_does_not_maximize(self):
        run = self.start_window()
        before = run.geometry()
        x, y, width, _ = before
        # The logo, then the minimize button's top edge, which leaves the window on the screen.
        self.double_click(x + 20, y + 20)
        self.double_click(x + width - 1 - 44 - 13, y + 1)
        self.drag((x + 300, y + 20), (30, 10))
        self.assert_geometry_becomes(run, (x + 30, y + 10, before[2], before[3]))

    def test_the_close_button_ends_the_program(self):
        run = self.start_window()
        run.press_close_button()
        self.assertEqual(run.finish(timeout=15), 0)


class WithoutWindowManager(InteractionTests, DisplayTestCase):
    window_manager = False


class WithWindowManager(InteractionTests, DisplayTestCase):
    window_manager = True

    def test_a_window_the_window_manager_maximizes_has_square_corners_until_it_is_restored(self):
        folder = tempfile.mkdtemp(prefix="velatrix-maximized-")
        self.addCleanup(shutil.rmtree, folder, True)
        url = page_file(folder, "<div style='position:fixed;inset:0;cursor:move'></div>")
        # As large as the screen already: only the window's state changes, not its size.
        run = self.start([f"Bigappexe{{aurl:'{url}',awidth:1600,aheight:1000,atype:3}}"])
        run.wait_for_page(url)
        self.assertEqual(run.geometry(), (0, 0, 1600, 1000))
        wait_for(lambda: self.display.pixel(800, 20) != (0, 0, 0), what="the window drawn")
        self.assertEqual(self.display.pixel(0, 0), (0, 0, 0))
        # As a taskbar's menu or a key of the manager's asks; 1 adds, 0 removes.
        both_axes = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        self.display.ask_window_manager(run.window, "_NET_WM_STATE", 1, *both_axes)
        wait_for(lambda: "MAXIMIZED_HORZ" in self.display.run("xprop", "-id", run.window, "_NET_WM_STATE"),
                 what="the manager to maximize the window")
        wait_for(lambda: self.display.pixel(0, 0) != (0, 0, 0), what="a square corner")
        self.assert_held_to_the_screen()
        # A double-click brings it back, rounded and with its bands.
        self.double_click(800, 20)
        wait_for(lambda: self.display.pixel(0, 0) == (0, 0, 0), what="the rounded corner again")
        self.display.mouse(("mousemove", 1599, 500))
        wait_for(lambda: self.display.cursor_name() == "size_hor", timeout=5, what="the right band again")
        self.assertEqual(run.geometry(), (0, 0, 1600, 1000))


if __name__ == "__main__":
    unittest.main()
