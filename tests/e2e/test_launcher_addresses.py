"""Addresses the engine would take for a debugging action load nothing, from the launcher or a later copy."""

import os
import shutil
import tempfile
import unittest

from harness import DisplayTestCase, Velatrix, wait_for, write

SAID = "one of the engine's debugging actions"

# What Chromium acts on before any navigation rule sees it: a crash of the program, of its GPU
# thread or of the page, and a hang.
ACTIONS = ("chrome://gpucrash", "chrome://inducebrowsercrashforrealz", "CHROME://KILL/",
           "chrome:%67pucrash", "chrome://hang")


class DebuggingActionTest(DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-actions-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def answers_and_closes(self, run):
        """The program is whole: its page answers, and its close button ends it with 0."""
        wait_for(lambda: run.page_title() == "about:blank", what="the blank page")
        self.assertEqual(run.evaluate("1 + 1"), 2)
        run.press_close_button()
        self.assertEqual(run.finish(timeout=20), 0)

    def test_the_launchers_address_loads_nothing_and_says_why(self):
        for address in ACTIONS:
            with self.subTest(address):
                run = self.start([f"tappexe{{aurl:'{address}',awidth:500,aheight:300}}"])
                self.answers_and_closes(run)
                self.assertIn(SAID, run.stderr())

    def test_a_later_copys_address_loads_nothing_in_the_running_copy(self):
        page = os.path.join(self.folder, "a.html")
        write(page, "<!doctype html><title>first</title>")
        first = self.start([f"firstappexe{{aurl:'file://{page}',awidth:500,aheight:300}}"])
        first.wait_for_page(f"file://{page}", "first")
        for number, address in enumerate(ACTIONS):
            with self.subTest(address):
                title = f"later{number}"
                later = Velatrix(self.display, [f"{title}appexe{{aurl:'{address}',awidth:400,aheight:200}}"],
                                 debugging=False,
                                 extra_env={"XDG_DATA_HOME": first.data, "VELATRIX_REMOTE_DEBUGGING": "1"})
                self.addCleanup(later.stop)
                window, = wait_for(lambda: first.windows(name=title), what=f"the window {title}")
                # Its window shows the blank page, and closing it ends the later copy with 0.
                wait_for(lambda: len([p for p in first.pages() if p["url"] == "about:blank"]) == 1,
                         what="the later copy's blank page")
                x, y, width, _ = first.geometry_of(window)
                self.display.mouse(("mousemove", x + width - 1 - 4 - 13, y + 16), ("click", 1))
                self.assertEqual(later.process.wait(timeout=20), 0)
                self.assertIn(SAID, later.stderr())
        self.assertEqual(first.evaluate("document.title"), "first")
        first.press_close_button()
        self.assertEqual(first.finish(timeout=20), 0)


if __name__ == "__main__":
    unittest.main()
