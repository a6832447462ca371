"""Runs velatrix under Xvfb until its page has loaded and saves a screenshot of the window.

With --box the page shows the program's message box, and the screenshot is of both."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Display, Velatrix, wait_for  # noqa: E402

import time  # noqa: E402


def main(path, box=False):
    display = Display(window_manager=True, size="1200x800")
    argument = os.environ["VELATRIX_DEMO_ARGUMENT"]
    page = os.environ["VELATRIX_DEMO_PAGE"]
    if box:
        argument = argument.replace(page, page + "#box")
    run = Velatrix(display, [argument], executable=os.environ["VELATRIX_DEMO_EXE"])
    try:
        run.wait_for_window()
        if box:
            wait_for(lambda: run.windows("frmshowmessage"), what="the message box")
        else:
            run.wait_for_page(page)
        time.sleep(1)  # the first frames after the load
        x, y, width, height = run.geometry()
        display.run("import", "-window", "root", "-crop", f"{width + 40}x{height + 40}+{x - 20}+{y - 20}", path)
        print(f"demo: screenshot saved to {path}")
    finally:
        run.stop()
        display.close()


if __name__ == "__main__":
    main(sys.argv[-1], box="--box" in sys.argv[1:-1])
