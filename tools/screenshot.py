"""Runs velatrix under Xvfb until its page has loaded and saves a screenshot of the window.

With --box the page shows the program's message box, and the screenshot is of both; with --scale=2
the screen scales by 2 (QT_SCALE_FACTOR)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Display, Velatrix, wait_for  # noqa: E402

import time  # noqa: E402


def main(path, box=False, scale=1):
    display = Display(window_manager=True, size=f"{1200 * scale}x{800 * scale}")
    argument = os.environ["VELATRIX_DEMO_ARGUMENT"]
    page = os.environ["VELATRIX_DEMO_PAGE"]
    if box:
        argument = argument.replace(page, page + "#box")
    run = Velatrix(display, [argument], executable=os.environ["VELATRIX_DEMO_EXE"],
                   extra_env={"QT_SCALE_FACTOR": str(scale)})
    try:
        run.wait_for_window()
        if box:
            wait_for(lambda: run.windows("frmshowmessage"), what="the message box")
        else:
            run.wait_for_page(page)
        time.sleep(1)  # the first frames after the load
        x, y, width, height = run.geometry()
        margin = 20 * scale
        display.run("import", "-window", "root", "-crop",
                    f"{width + 2 * margin}x{height + 2 * margin}+{x - margin}+{y - margin}", path)
        print(f"demo: screenshot saved to {path}")
    finally:
        run.stop()
        display.close()


if __name__ == "__main__":
    options = sys.argv[1:-1]
    main(sys.argv[-1], box="--box" in options, scale=2 if "--scale=2" in options else 1)
