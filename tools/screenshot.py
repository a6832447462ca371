"""Runs velatrix under Xvfb until its page has loaded and saves a screenshot of the window."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Display, Velatrix  # noqa: E402

import time  # noqa: E402


def main(path):
    display = Display(window_manager=True, size="1200x800")
    run = Velatrix(display, [os.environ["VELATRIX_DEMO_ARGUMENT"]], executable=os.environ["VELATRIX_DEMO_EXE"])
    try:
        run.wait_for_window()
        run.wait_for_page(os.environ["VELATRIX_DEMO_PAGE"])
        time.sleep(1)  # the first frames after the load
        x, y, width, height = run.geometry()
        display.run("import", "-window", "root", "-crop", f"{width + 40}x{height + 40}+{x - 20}+{y - 20}", path)
        print(f"demo: screenshot saved to {path}")
    finally:
        run.stop()
        display.close()


if __name__ == "__main__":
    main(sys.argv[1])
