"""Start-up time to the first painted frame of a page, and the memory of the whole process tree,
for velatrix, for a second copy of velatrix started while the first runs (it hands its window to
the first), and for a bare Qt WebEngine window showing the same page.

Usage: python3 bench/startup_bench.py [runs] (after tools/build.sh release)
"""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Display, tree_pss_kib  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = os.path.join(ROOT, "build", "release")
PAGE_COLOUR = (0x3C, 0xB3, 0x71)
FIRST_COLOUR = (0x40, 0x60, 0xA0)
WIDTH, HEIGHT = 800, 600


class Screen:
    """Reads single pixels of the X screen quickly, through Xlib."""

    def __init__(self, name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.libc = ctypes.CDLL("libc.so.6")
        self.libc.free.argtypes = [ctypes.c_void_p]
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.display = self.x11.XOpenDisplay(name.encode())
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        # XImage: width, height, xoffset, format, data pointer (at offset 16 on 64-bit).
        address = ctypes.c_void_p.from_address(image + 16).value
        blue, green, red = ctypes.cast(address, ctypes.POINTER(ctypes.c_uint8))[0:3]
        self.libc.free(address)
        self.libc.free(image)
        return (red, green, blue)


def measure(display, screen, command, env):
    """Seconds to the first frame of the page at the screen's centre, and PSS once settled."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        centre = (800, 500)
        while screen.pixel(*centre) != PAGE_COLOUR:
            if time.monotonic() - started > 30 or process.poll() is not None:
                raise RuntimeError(f"{command[0]} never painted the page")
            time.sleep(0.002)
        painted = time.monotonic() - started
        time.sleep(2)
        return painted, tree_pss_kib(process.pid)
    finally:
        os.killpg(process.pid, 9)
        process.wait()


def measure_second_copy(display, screen, first_command, command, env):
    """As measure, for a copy started while another shows a page of another colour."""
    first = subprocess.Popen(first_command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        started = time.monotonic()
        while screen.pixel(800, 500) != FIRST_COLOUR:
            if time.monotonic() - started > 30 or first.poll() is not None:
                raise RuntimeError("the first copy never painted its page")
            time.sleep(0.01)
        return measure(display, screen, command, env)
    finally:
        os.killpg(first.pid, 9)
        first.wait()


def main(runs):
    folder = tempfile.mkdtemp(prefix="velatrix-bench-")
    page = os.path.join(folder, "page.html")
    with open(page, "w") as f:
        f.write("<!doctype html><title>bench</title><body style='margin:0;background:#3cb371'>"
                "<h1 style='font:24px sans-serif'>Velatrix</h1>")
    url = "file://" + page
    first_page = os.path.join(folder, "first.html")
    with open(first_page, "w") as f:
        f.write("<!doctype html><title>first</title><body style='margin:0;background:#4060a0'>")
    display = Display(size="1600x1000")
    screen = Screen(display.name)
    env = dict(display.env, XDG_DATA_HOME=folder, XDG_RUNTIME_DIR=folder)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    programs = {
        "velatrix": [os.path.join(BUILD, "velatrix"),
                     f"Benchappexe{{aurl:'{url}',awidth:{WIDTH},aheight:{HEIGHT},atype:0}}"],
        "bare Qt WebEngine": [os.path.join(BUILD, "bench", "bare_webengine"), url, str(WIDTH), str(HEIGHT)],
    }
    first = [programs["velatrix"][0], f"Firstappexe{{aurl:'file://{first_page}',awidth:{WIDTH},aheight:{HEIGHT}}}"]
    results = {name: [] for name in [*programs, "velatrix, second copy"]}
    try:
        for _ in range(runs):  # interleaved, so that all see the same machine
            for name, command in programs.items():
                results[name].append(measure(display, screen, command, env))
            results["velatrix, second copy"].append(
                measure_second_copy(display, screen, first, programs["velatrix"], env))
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)
    medians = {}
    for name, samples in results.items():
        times = [t for t, _ in samples]
        memory = [m for _, m in samples]
        medians[name] = (statistics.median(times), statistics.median(memory))
        print(f"{name:21} first frame median {medians[name][0] * 1000:6.0f} ms "
              f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}); "
              f"memory median {medians[name][1] / 1024:6.1f} MiB PSS")
    ours, bare = medians["velatrix"], medians["bare Qt WebEngine"]
    print(f"ratio velatrix / bare: start-up {ours[0] / bare[0]:.2f}, memory {ours[1] / bare[1]:.2f} "
          f"({runs} runs each)")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10)
