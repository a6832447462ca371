"""The same pages over local1 and over file://, in one run, interleaved: a page with 1,000 small
pictures (time to onload), one 200 MB file read with XMLHttpRequest, and a folder of 20,000
entries (local1 listing against the engine's own file:// listing). Medians and ratios.

Usage: python3 bench/local_vs_file_bench.py [rounds] (after tools/build.sh release)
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
from harness import LOGO, Display, Velatrix, wait_for, write  # noqa: E402

PICTURES = 1000
BIG_FILE_MB = 200
ENTRIES = 20000

PICTURES_PAGE = ("<!doctype html><title>pictures</title><body>"
                 + "".join(f"<img src='pictures/{i}.png'>" for i in range(PICTURES))
                 + "<script>onload = () => { window.elapsed = performance.now(); };</script>")
BIG_FILE_PAGE = ("<!doctype html><title>big</title><script>const start = performance.now();"
                 "const x = new XMLHttpRequest(); x.open('GET', 'big.bin'); x.responseType = 'arraybuffer';"
                 "x.onload = () => { window.elapsed = x.response.byteLength === %d ?"
                 " performance.now() - start : -1; }; x.send();</script>" % (BIG_FILE_MB << 20))


def make_site(folder):
    os.makedirs(os.path.join(folder, "pictures"))
    for i in range(PICTURES):
        shutil.copy(LOGO, os.path.join(folder, "pictures", f"{i}.png"))
    with open(os.path.join(folder, "big.bin"), "wb") as f:
        f.truncate(BIG_FILE_MB << 20)
    write(os.path.join(folder, "pictures.html"), PICTURES_PAGE)
    write(os.path.join(folder, "big.html"), BIG_FILE_PAGE)
    os.makedirs(os.path.join(folder, "many"))
    for i in range(ENTRIES):
        open(os.path.join(folder, "many", f"entry-{i:05d}.txt"), "w").close()


def measure(display, folder, url, expression):
    run = Velatrix(display, [f"tappexe{{aurl:'{url}',awidth:900,aheight:700}}"],
                   extra_env={"VELATRIX_DRIVES": f"c={folder}"}, executable=EXE)
    try:
        run.wait_for_window()
        run.wait_for_page(url)
        return wait_for(lambda: run.evaluate(expression), timeout=120, interval=0.05,
                        what=f"{url} to finish")
    finally:
        run.stop()


LISTING_DONE = ("(() => { const n = document.querySelectorAll('#rows tr, tbody tr').length;"
                " return n >= %d && performance.now(); })()" % ENTRIES)


def spread(samples):
    return f"{statistics.median(samples):.0f} ({min(samples):.0f} to {max(samples):.0f})"


def main(rounds):
    display = Display()
    folder = tempfile.mkdtemp(prefix="velatrix-bench-")
    try:
        make_site(folder)
        work = (("1,000 pictures (onload)", "pictures.html", "window.elapsed"),
                (f"{BIG_FILE_MB} MB file (XMLHttpRequest)", "big.html", "window.elapsed"),
                (f"listing of {ENTRIES:,} entries (last row)", "many/", LISTING_DONE))
        results = {(name, scheme): [] for name, _, _ in work for scheme in ("local1", "file")}
        for _ in range(rounds):
            for name, path, expression in work:
                for scheme, base in (("local1", "local1://c/"), ("file", "file://" + folder + "/")):
                    results[(name, scheme)].append(measure(display, folder, base + path, expression))
        print(f"| work | local1 | file:// | ratio |  ({rounds} rounds, ms, medians (min to max);"
              " the ratio of the medians (of each round's pair))")
        for name, _, _ in work:
            local, plain = results[(name, "local1")], results[(name, "file")]
            pairs = [a / b for a, b in zip(local, plain)]
            print(f"| {name} | {spread(local)} | {spread(plain)} | "
                  f"{statistics.median(local) / statistics.median(plain):.2f} "
                  f"({min(pairs):.2f} to {max(pairs):.2f}) |")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        display.close()


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 5)
