"""A second copy of the program started while the first runs: one storage, two windows."""

import os
import shutil
import signal
import tempfile
import unittest

from harness import READ_STORED, DisplayTestCase, devtools_evaluate, store_script, wait_for, write


class TwoCopiesTest(DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-copies-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def page(self, name):
        path = os.path.join(self.folder, name, "index.html")
        write(path, f"<!doctype html><title>{name}</title><body style='margin:0;background:#fff'>{name}")
        return "file://" + path

    def evaluate(self, run, url, expression):
        page = next(p for p in run.pages() if p["url"] == url)
        return devtools_evaluate(page["webSocketDebuggerUrl"], expression)

    def later_copy(self, first, title, url):
        # With the first copy's settings; its debugging port already listens.
        copy = self.start([f"{title}appexe{{aurl:'{url}',awidth:500,aheight:300}}"],
                          ready=lambda copy: copy.wait_while_running(lambda: first.windows(name=title),
                                                                     what=f"the window {title}"),
                          debugging=False, extra_env={"XDG_DATA_HOME": first.data, "VELATRIX_REMOTE_DEBUGGING": "1"})
        window, = first.windows(name=title)
        return copy, window

    def test_a_later_copy_shows_its_page_in_the_first_with_the_same_storage(self):
        a, b, c = self.page("a"), self.page("b"), self.page("c")
        first = self.start([f"firstappexe{{aurl:'{a}',awidth:500,aheight:300}}"])
        first.wait_for_page(a)
        wait_for(lambda: self.evaluate(first, a, "document.readyState") == "complete", what="page a")
        self.assertEqual(self.evaluate(first, a, store_script("first")), "stored")

        second, window = self.later_copy(first, "second", b)
        first.wait_for_page(b)
        self.assertEqual(second.windows(), [], "the later copy shows no window of its own")
        wait_for(lambda: self.evaluate(first, b, "document.readyState") == "complete", what="page b")
        self.assertEqual(self.evaluate(first, b, READ_STORED), "first first")
        x, y, _, _ = first.geometry()
        self.assertEqual(first.geometry_of(window)[:2], (x + 32, y + 32), "not placed off the first")

        # Its close button ends the later copy with 0; the first goes on.
        x, y, width, _ = first.geometry_of(window)
        self.display.mouse(("mousemove", x + width - 1 - 4 - 13, y + 16), ("click", 1))
        self.assertEqual(second.process.wait(timeout=15), 0)
        self.assertEqual(self.evaluate(first, a, READ_STORED), "first first")
        # It listened on no port, so it says nothing of the first copy's.
        self.assertNotIn("port is in use", second.stderr())

        # A later copy its launcher ends takes its window along, whether it may answer or not.
        for title, number in (("third", signal.SIGTERM), ("fourth", signal.SIGKILL)):
            with self.subTest(title):
                copy, _ = self.later_copy(first, title, c)
                os.kill(copy.process.pid, number)
                self.assertEqual(copy.process.wait(timeout=15), 0 if number == signal.SIGTERM else -number)
                wait_for(lambda: not first.windows(name=title), what=f"the {title} window to close")
                self.assertIsNone(first.process.poll())

        # Also while its page waits for a box: the box goes, the window goes, the first copy stays.
        copy, _ = self.later_copy(first, "boxed", b)
        first.wait_for_page(b)
        # The window's first blank page answers too, until page b replaces it.
        wait_for(lambda: self.evaluate(first, b, "document.readyState === 'complete' && location.href") == b,
                 what="page b in the boxed window")
        self.evaluate(first, b, "setTimeout(() => alert('waiting'), 0), 1")
        wait_for(lambda: first.windows(name="frmshowmessage"), what="the box")
        os.kill(copy.process.pid, signal.SIGKILL)
        wait_for(lambda: not first.windows(name="boxed"), what="the boxed window to close")
        # The first window's page answers after that, and the first copy still runs.
        self.assertEqual(self.evaluate(first, a, "1 + 1"), 2)
        self.assertIsNone(first.process.poll(), first.stderr())

        # A copy that would reach other drives, or no debugging port, or asks for V8 without its JIT,
        # gets no window of the first.
        for name, changes in (("other drives", {"VELATRIX_DRIVES": "c=/tmp"}),
                              ("no debugging", {"VELATRIX_REMOTE_DEBUGGING": None}),
                              ("no JIT", {"VELATRIX_JITLESS": "1"})):
            with self.subTest(name):
                copy = self.start([f"refusedappexe{{aurl:'{c}'}}"], ready=lambda copy: copy.process.wait(timeout=15),
                                  debugging=False, extra_env={"XDG_DATA_HOME": first.data,
                                                              "VELATRIX_REMOTE_DEBUGGING": "1", **changes})
                self.assertEqual(copy.process.returncode, 1)
                self.assertIn("with other settings", copy.stderr())
                self.assertEqual(first.windows(name="refused"), [])

        first.press_close_button()
        self.assertEqual(first.process.wait(timeout=15), 0)


if __name__ == "__main__":
    unittest.main()
