"""Time from navigation to the first and to the last row of a large folder listing shown by
velatrix, and the memory of the whole process tree then.

Usage: python3 bench/listing_bench.py [entries] [runs] (after tools/build.sh release)
"""

import os
import shutil
import statistics
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
EXE = os.path.join(ROOT, "build", "release", "velatrix")
# The harness asks the program it tests for its engine's version as it is imported.
os.environ.setdefault("VELATRIX_EXE", EXE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import Display, Velatrix, tree_pss_kib, wait_for  # noqa: E402

# Resolves, in the listing page, with the times since navigation began of the first frames that
# show an entry and every entry.
ROW_TIMES = """new Promise(done => {
  let first = null;
  const check = () => {
    const rows = document.getElementById('rows');
    const shown = rows ? rows.querySelectorAll('tr').length : 0;
    if (first === null && shown > 1) { first = performance.now(); }
    if (shown >= %d) { done([first, performance.now()]); } else { requestAnimationFrame(check); }
  };
  check();
})"""


def row_times(run, rows):
    # The page may still be replacing the blank one when first asked.
    try:
        return run.evaluate(ROW_TIMES % rows)
    except (KeyError, OSError, ValueError):
        return None


def main():
    entries = int(sys.argv[1]) if len(sys.argv) > 1 else 200_000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    folder = tempfile.mkdtemp(prefix="velatrix-listing-bench-")
    display = Display()
    try:
        big = os.path.join(folder, "big")
        os.makedirs(big)
        for i in range(entries):
            open(os.path.join(big, f"entry-{i:06d}.txt"), "w").close()
        url = "local1://c/big/"
        firsts, lasts = [], []
        for _ in range(runs):
            run = Velatrix(display, [f"benchappexe{{aurl:'{url}',awidth:1000,aheight:700}}"],
                           extra_env={"VELATRIX_DRIVES": f"c={folder}"}, executable=EXE)
            try:
                run.wait_for_window()
                run.wait_for_page(url)
                # The parent entry is a row too.
                first, last = wait_for(lambda: row_times(run, entries + 1), timeout=600,
                                       what="the last row")
                firsts.append(first / 1000)
                lasts.append(last / 1000)
                print(f"first row after {first / 1000:.2f} s, last row after {last / 1000:.2f} s, "
                      f"memory {tree_pss_kib(run.process.pid) / 1024:.0f} MiB PSS", flush=True)
            finally:
                run.stop()
        print(f"{entries} entries, {runs} runs, medians: first row {statistics.median(firsts):.2f} s, "
              f"last row {statistics.median(lasts):.2f} s ({min(lasts):.2f} to {max(lasts):.2f})")
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
