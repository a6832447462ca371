"""Launchers and sessions end the program with signals: it closes in order and keeps what pages stored."""

import os
import shutil
import signal
import tempfile
import time
import unittest

from harness import READ_STORED, DisplayTestCase, store_script, wait_for, write


class EndingSignalsTest(DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-signals-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        path = os.path.join(self.folder, "page", "index.html")
        write(path, "<!doctype html><title>stored</title>")
        self.url = "file://" + path

    def open(self, data):
        run = self.start([f"tappexe{{aurl:'{self.url}',awidth:500,aheight:300}}"],
                         extra_env={"XDG_DATA_HOME": data})
        run.wait_for_page(self.url)
        wait_for(lambda: run.evaluate("document.readyState === 'complete' && location.href") == self.url,
                 what="the page")
        return run

    def test_each_ending_signal_closes_in_order_and_the_page_keeps_what_it_stored(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            name = signal.Signals(number).name
            with self.subTest(name):
                data = os.path.join(self.folder, name)
                run = self.open(data)
                self.assertEqual(run.evaluate(store_script(name)), "stored")
                started = time.monotonic()
                os.kill(run.process.pid, number)
                self.assertEqual(run.process.wait(timeout=15), 0)
                self.assertLess(time.monotonic() - started, 5)
                run.stop()
                again = self.open(data)
                self.assertEqual(again.evaluate(READ_STORED), f"{name} {name}")
                again.stop()

    def test_a_second_signal_while_closing_ends_the_program_at_once(self):
        run = self.open(os.path.join(self.folder, "data"))
        os.kill(run.process.pid, signal.SIGTERM)
        os.kill(run.process.pid, signal.SIGINT)
        # Both may be pending at once, and the kernel hands over the lower number first: either can
        # be the second.
        self.assertIn(run.process.wait(timeout=5), (128 + signal.SIGINT, 128 + signal.SIGTERM))


if __name__ == "__main__":
    unittest.main()
