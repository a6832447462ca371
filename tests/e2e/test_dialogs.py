"""The page's dialogs in the program's own box, the clipboard channel, and new windows."""

import os
import shutil
import stat
import tempfile
import time
import unittest

from harness import DisplayTestCase, page_file, wait_for

BOX = "frmshowmessage"


class PageEvents:
    """A page in a window, the box it shows and what reached the system's handler."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-dialogs-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.record = os.path.join(self.folder, "opened")
        # Qt hands web and mail addresses alike to the first xdg-open on PATH (6.4 and 6.8), before
        # BROWSER and whatever browser the system has: a recording one takes its place.
        handler = os.path.join(self.folder, "handler")
        os.mkdir(handler)
        recorder = os.path.join(handler, "xdg-open")
        with open(recorder, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> {self.record}\n")
        os.chmod(recorder, stat.S_IRWXU)
        self.env = {"PATH": handler + os.pathsep + os.environ["PATH"]}

    def open_page(self, body):
        url = page_file(self.folder, body)
        run = self.start([f"tappexe{{aurl:'{url}',awidth:700,aheight:500}}"], extra_env=self.env)
        return run

    def wait_for_box(self, run, after=None):
        """The box that is open, once it is another than `after`."""
        boxes = wait_for(lambda: [b for b in run.windows(BOX) if b != after], what="the message box")
        self.assertEqual(len(boxes), 1)
        return boxes[0]

    def press_ok(self, run, box):
        x, y, _, _ = run.geometry_of(box)
        # OK is centred in a one-button box: left 138 in the panel, which sits at (1, 1).
        self.display.mouse(("mousemove", x + 1 + 138 + 37, y + 1 + 156 + 12), ("click", 1))
        wait_for(lambda: box not in run.windows(BOX), what="the box to close")

    def clipboard(self):
        return self.display.run("xclip", "-o", "-selection", "clipboard")

    def opened(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record) as f:
            return f.read().splitlines()

    # A link the test clicks last: a click always reaches the system's handler, and the program
    # hands addresses over in order, so once it is there, nothing before it is still to come.
    MARKER = "<a target=_blank href='https://example.org/last' style='display:block;height:60px'>last</a>"

    def opened_before_the_marker(self, run, at):
        """What reached the system's handler before a click on the marker at `at` in the page."""
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + at[0], y + 41 + at[1]), ("click", 1))
        wait_for(lambda: "https://example.org/last" in self.opened(), what="the marker")
        opened = self.opened()
        return opened[:opened.index("https://example.org/last")]


class PageEventsTest(PageEvents, DisplayTestCase):
    def test_an_alert_shows_the_programs_box_and_the_page_goes_on(self):
        run = self.open_page("<script>alert('Hello'); document.title = 'after'</script>")
        box = self.wait_for_box(run)
        self.assertEqual(run.geometry_of(box)[2:], (351, 207))
        self.press_ok(run, box)
        wait_for(lambda: run.page_title() == "after", what="the script to go on")

    def test_confirm_and_prompt_get_no_answer(self):
        run = self.open_page("<script>document.title = confirm('Sure?') + ' ' + prompt('Name?', 'x')"
                             "</script>")
        first = self.wait_for_box(run)
        self.press_ok(run, first)
        self.press_ok(run, self.wait_for_box(run, after=first))
        wait_for(lambda: run.page_title() == "false null", what="the answers")

    def test_alert_texts_go_to_the_clipboard(self):
        run = self.open_page("<button id=b onclick=\"alert(this.dataset.t)\">copy</button>"
                             "<script>alert('alert示例 ABC'); document.title = 'copied'</script>")
        wait_for(lambda: run.page_title() == "copied", what="the first alert")
        self.assertEqual(self.clipboard(), "示例 ABC")
        self.assertFalse(run.windows(BOX))

    def test_a_bare_alert_empties_the_clipboard(self):
        run = self.open_page("<script>alert('alertfirst'); alert('alert'); document.title = 'done'</script>")
        wait_for(lambda: run.page_title() == "done", what="the alerts")
        self.assertEqual(self.clipboard(), "")

    def test_other_cases_and_spaces_are_shown_in_the_box(self):
        run = self.open_page("<script>alert('AlertX'); alert(' alertY'); document.title = 'done'</script>")
        first = self.wait_for_box(run)
        self.press_ok(run, first)
        self.press_ok(run, self.wait_for_box(run, after=first))
        wait_for(lambda: run.page_title() == "done", what="both boxes")

    def test_new_windows_go_to_the_system_handler(self):
        run = self.open_page(
            "<a id=l target=_blank href='HTTPS://example.org/link?a=1&amp;b=%20'"
            " style='display:block;height:300px'>link</a>" + self.MARKER +
            "<script>window.open('http://example.org/opened');"
            "window.open('mailto:someone@example.org');"
            "window.open('file:///etc/hostname'); window.open('javascript:1');"
            "window.open('ftp://example.org/')</script>")
        wait_for(lambda: len(self.opened()) >= 2, what="the opened addresses")
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + 100, y + 41 + 100), ("click", 1))
        wait_for(lambda: len(self.opened()) >= 3, what="the clicked link")
        self.assertEqual(sorted(self.opened_before_the_marker(run, (100, 330))),
                         ["http://example.org/opened", "https://example.org/link?a=1&b=%20",
                          "mailto:someone@example.org"])
        self.assertEqual(len(run.windows()), 1)

    def test_a_flood_of_dialogs_gets_a_few_boxes_and_then_none(self):
        run = self.open_page("<script>for (let i = 0; i < 10; i++) { alert('box ' + i); }"
                             "document.title = 'done'</script>")
        box = None
        for _ in range(3):
            box = self.wait_for_box(run, after=box)
            self.press_ok(run, box)
        wait_for(lambda: run.page_title() == "done", what="the other dialogs to return at once")
        self.assertFalse(run.windows(BOX))

    def test_a_page_that_shows_box_after_box_can_be_closed(self):
        run = self.open_page("<script>for (;;) { alert('again'); }</script>")
        self.wait_for_box(run)
        run.press_close_button()
        self.assertEqual(run.finish(timeout=10), 0)

    def test_a_flood_of_new_windows_reaches_the_system_a_few_times_and_clicks_always(self):
        run = self.open_page(
            "<a id=l target=_blank href='https://example.org/clicked'"
            " style='display:block;height:300px'>link</a>" + self.MARKER +
            "<script>for (let i = 0; i < 50; i++) { window.open('https://example.org/' + i); }"
            "document.title = 'opened'</script>")
        wait_for(lambda: run.page_title() == "opened", what="the page's requests")
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + 100, y + 41 + 100), ("click", 1))
        wait_for(lambda: "https://example.org/clicked" in self.opened(), what="the clicked link")
        self.assertEqual(len(self.opened_before_the_marker(run, (100, 330))), 4)

    def test_links_to_other_schemes_reach_nothing_but_mail(self):
        run = self.open_page(
            "<a href='ssh://example.org/' style='display:block;height:100px'>ssh</a>"
            "<a href='tel:+123456' style='display:block;height:100px'>tel</a>"
            "<a href='mailto:someone@example.org' style='display:block;height:100px'>mail</a>" + self.MARKER)
        x, y, _, _ = run.geometry()
        for row in range(3):
            self.display.mouse(("mousemove", x + 50, y + 41 + 50 + 100 * row), ("click", 1))
            time.sleep(0.5)
        self.assertEqual(self.opened_before_the_marker(run, (50, 330)), ["mailto:someone@example.org"])

    def test_mail_addresses_leave_without_the_fields_that_attach_files(self):
        run = self.open_page(
            "<a href='mailto:a@b.c?attachment=/etc/passwd&amp;body=y&amp;%61ttach=/etc/hostname'"
            " style='display:block;height:300px'>mail</a>" + self.MARKER +
            "<script>window.open('mailto:a@b.c?subject=x&attach=/etc/passwd');"
            "window.open('MAILTO:a@b.c?ATTACH=/etc/passwd;cc=d@e.f')</script>")
        wait_for(lambda: len(self.opened()) >= 2, what="the opened addresses")
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + 100, y + 41 + 100), ("click", 1))
        wait_for(lambda: len(self.opened()) >= 3, what="the clicked link")
        self.assertEqual(sorted(self.opened_before_the_marker(run, (100, 330))),
                         ["mailto:a@b.c?body=y", "mailto:a@b.c?cc=d@e.f", "mailto:a@b.c?subject=x"])

    def test_a_page_that_asks_before_it_is_left_can_still_be_closed(self):
        run = self.open_page("<div style='height:400px' onclick='document.title=\"clicked\"'>x</div>"
                             "<script>onbeforeunload = e => { e.preventDefault(); e.returnValue = 'stay'; }"
                             "</script>")
        wait_for(lambda: run.evaluate("document.readyState") == "complete", what="the page")
        x, y, width, _ = run.geometry()
        # A click first, since the engine asks only pages that the user has touched.
        self.display.mouse(("mousemove", x + 100, y + 100), ("click", 1))
        wait_for(lambda: run.page_title() == "clicked", what="the click")
        self.display.mouse(("mousemove", x + width - 1 - 4 - 13, y + 16), ("click", 1))
        self.assertEqual(run.finish(timeout=20), 0)


class BoxKeyboardTest(PageEvents, DisplayTestCase):
    window_manager = True

    def test_the_box_keeps_the_keyboard_whatever_was_clicked(self):
        # Where the click goes in the 700 x 500 window, from below its title bar, and whether it is
        # pressed and let go as a hand does or at once. A press on the bar or an edge starts the
        # window manager's move or resize, which a release before it has begun would leave
        # running, with the keyboard, unless the program ends it.
        rows = (("Enter after a click on the page", 100, 100, "Return", "hand"),
                ("Escape after a click on the title bar", 300, -20, "Escape", "hand"),
                ("keypad Enter after a click on the page", 100, 100, "KP_Enter", "hand"),
                ("Escape after a quick click on the title bar", 300, -20, "Escape", "quick"),
                ("Enter after a quick click on the right edge", 699, 200, "Return", "quick"))
        for name, x, y, key, click in rows:
            with self.subTest(name):
                run = self.open_page("<input id=field autofocus style='width:600px;height:300px'>"
                                     "<script>onload = () => { alert('a'); document.title = 'done' }"
                                     "</script>")
                try:
                    box = self.wait_for_box(run)
                    left, top, _, _ = run.geometry()
                    self.display.mouse(("mousemove", left + x, top + 41 + y))
                    if click == "hand":
                        self.display.mouse(("mousedown", 1), ("mouseup", 1))
                    else:
                        self.display.run("xdotool", "mousedown", "1", "mouseup", "1")
                    # The box stays above its window: its blue edge shows.
                    bx, by, _, _ = run.geometry_of(box)
                    self.assertEqual(self.display.pixel(bx, by + 100), (2, 143, 205))
                    self.display.run("xdotool", "key", key)
                    wait_for(lambda: box not in run.windows(BOX), what="the box to close")
                    wait_for(lambda: run.page_title() == "done", what="the page to go on")
                    # The page's field got none of the keys.
                    self.assertEqual(run.evaluate("document.getElementById('field').value"), "")
                finally:
                    # The next row needs the debugging port.
                    run.stop()


class BoxWithWindowManagerTest(PageEvents, DisplayTestCase):
    window_manager = True

    def test_the_box_belongs_to_its_window_and_has_no_taskbar_entry(self):
        run = self.open_page("<script>onload = () => alert('a')</script>")
        box = self.wait_for_box(run)

        def prop(name):
            return self.display.run("xprop", "-id", box, name).strip()
        # The box may be up before the window is found by the program's process: the window by its title.
        window, = run.windows("t")
        self.assertEqual(int(prop("WM_TRANSIENT_FOR").split("#")[1], 16), int(window))
        # The state as the window manager keeps it for the mapped box: taskbars that list transient
        # windows (fluxbox, icewm) leave out those that ask so.
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", prop("_NET_WM_STATE"))
        # It still stays above its window, and the keyboard goes to it.
        self.assertIn("_NET_WM_STATE_ABOVE", prop("_NET_WM_STATE"))
        self.display.run("xdotool", "key", "Return")
        wait_for(lambda: box not in run.windows(BOX), what="the box to close")


if __name__ == "__main__":
    unittest.main()
