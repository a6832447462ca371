"""Start-up time to the first painted frame of a page, and the memory of the whole process tree,
for velatrix, for a second copy of velatrix started while the first runs (it hands its window to
the first), and for a bare Qt WebEngine window showing the same page.

Then what site isolation costs: an HTTP page without a frame, with a frame of its own site and
with a frame of another site (127.0.0.1 against localhost), each in velatrix (always isolated)
and in the bare window without and with --site-per-process: the process tree's memory and how
many renderer processes it runs once the frame has painted.

Usage: python3 bench/startup_bench.py [runs] (after tools/build.sh release)
"""

import ctypes
import functools
import http.server
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = os.path.join(ROOT, "build", "release")
# The harness asks the program it tests for its engine's version as it is imported.
os.environ.setdefault("VELATRIX_EXE", os.path.join(BUILD, "velatrix"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import (Display, renderers, serve_http, stop_http, tree_pids, tree_pss_kib,  # noqa: E402
                     unmapped_pss_kib)

PAGE_COLOUR = (0x3C, 0xB3, 0x71)
FIRST_COLOUR = (0x40, 0x60, 0xA0)
FRAME_COLOUR = (0xC0, 0x40, 0x40)
WIDTH, HEIGHT = 800, 600
CENTRE = (800, 500)
# Above the frame, which sits at the page's centre, inside the page of either program.
ABOVE_FRAME = (800, 350)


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


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def measure(display, screen, command, env, shown=((CENTRE, PAGE_COLOUR),)):
    """Seconds to the first frame that shows each (point, colour) of `shown`, and, once settled, the
    process tree's PSS, the part of it not mapped from files and its renderer processes."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        while any(screen.pixel(*point) != colour for point, colour in shown):
            if time.monotonic() - started > 30 or process.poll() is not None:
                raise RuntimeError(f"{command[0]} never painted the page")
            time.sleep(0.002)
        painted = time.monotonic() - started
        time.sleep(2)
        unmapped = sum(unmapped_pss_kib(pid) for pid in tree_pids(process.pid))
        return painted, tree_pss_kib(process.pid), unmapped, len(renderers(process.pid))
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


def velatrix(url):
    return [os.path.join(BUILD, "velatrix"), f"Benchappexe{{aurl:'{url}',awidth:{WIDTH},aheight:{HEIGHT},atype:0}}"]


def bare(url):
    return [os.path.join(BUILD, "bench", "bare_webengine"), url, str(WIDTH), str(HEIGHT)]


def framed_page(frame_url):
    """A page with a frame at its centre, which shows FRAME_COLOUR when it has loaded."""
    return ("<!doctype html><title>framed</title><body style='margin:0;background:#3cb371'>"
            f"<iframe src='{frame_url}' style='position:fixed;left:50%;top:50%;width:200px;height:150px;"
            "margin:-75px 0 0 -100px;border:0'></iframe>")


def isolation_pages(folder, own_site, other_site):
    """Name: (URL, what shows once the page and its frame have painted), on two servers of the same
    folder. 127.0.0.1 and localhost are different sites to the engine, whatever their ports."""
    with open(os.path.join(folder, "frame.html"), "w") as f:
        f.write("<!doctype html><title>frame</title><body style='margin:0;background:#c04040'>")
    with open(os.path.join(folder, "same-site.html"), "w") as f:
        f.write(framed_page(f"{own_site}/frame.html"))
    with open(os.path.join(folder, "cross-site.html"), "w") as f:
        f.write(framed_page(f"{other_site}/frame.html"))
    with_frame = ((CENTRE, FRAME_COLOUR), (ABOVE_FRAME, PAGE_COLOUR))
    return {"no frame": (f"{own_site}/page.html", ((CENTRE, PAGE_COLOUR),)),
            "same-site frame": (f"{own_site}/same-site.html", with_frame),
            "cross-site frame": (f"{own_site}/cross-site.html", with_frame)}


def summary(samples):
    """(median, min, max) of each measure: first frame in ms, PSS and its part not mapped from
    files in MiB, renderer processes."""
    columns = zip(*samples)
    scales = (1000, 1 / 1024, 1 / 1024, 1)
    return [(statistics.median(values) * scale, min(values) * scale, max(values) * scale)
            for values, scale in zip(columns, scales)]


def spread(median, low, high, digits):
    return f"{median:.{digits}f}" + (f" ({low:.{digits}f} to {high:.{digits}f})" if low != high else "")


def startup(display, screen, folder, env, runs):
    """The first frame and memory of velatrix, of its second copy and of the bare window."""
    url = "file://" + os.path.join(folder, "page.html")
    first_page = os.path.join(folder, "first.html")
    with open(first_page, "w") as f:
        f.write("<!doctype html><title>first</title><body style='margin:0;background:#4060a0'>")
    programs = {"velatrix": velatrix(url), "bare Qt WebEngine": bare(url)}
    first = velatrix(f"file://{first_page}")
    results = {name: [] for name in [*programs, "velatrix, second copy"]}
    for _ in range(runs):  # interleaved, so that all see the same machine
        for name, command in programs.items():
            results[name].append(measure(display, screen, command, env))
        results["velatrix, second copy"].append(
            measure_second_copy(display, screen, first, programs["velatrix"], env))
    medians = {}
    for name, samples in results.items():
        (time_median, time_min, time_max), (memory, _, _), *_ = summary(samples)
        medians[name] = (time_median, memory)
        print(f"{name:21} first frame median {time_median:6.0f} ms (min {time_min:.0f}, max {time_max:.0f}); "
              f"memory median {memory:6.1f} MiB PSS")
    ours, bare_window = medians["velatrix"], medians["bare Qt WebEngine"]
    print(f"ratio velatrix / bare: start-up {ours[0] / bare_window[0]:.2f}, "
          f"memory {ours[1] / bare_window[1]:.2f} ({runs} runs each)")


def isolation(display, screen, folder, env, runs):
    """Memory and renderer processes with and without a frame of another site, isolated or not."""
    handler = functools.partial(QuietHandler, directory=folder)
    own, other = serve_http(handler), serve_http(handler)
    try:
        pages = isolation_pages(folder, f"http://127.0.0.1:{own.server_address[1]}",
                                f"http://localhost:{other.server_address[1]}")
        isolated = dict(env, QTWEBENGINE_CHROMIUM_FLAGS="--site-per-process")
        programs = {"velatrix": (velatrix, env), "bare Qt WebEngine": (bare, env),
                    "bare, --site-per-process": (bare, isolated)}
        results = {(program, page): [] for program in programs for page in pages}
        for _ in range(runs):
            for program, (command, program_env) in programs.items():
                for page, (url, shown) in pages.items():
                    results[(program, page)].append(measure(display, screen, command(url), program_env, shown))
    finally:
        stop_http(own)
        stop_http(other)
    print(f"\n| program | page | PSS, MiB | not from files, MiB | renderers | painted, ms |"
          f"  ({runs} runs, medians (min to max))")
    for program in programs:
        for page in pages:
            painted, pss, unmapped, processes = summary(results[(program, page)])
            print(f"| {program} | {page} | {spread(*pss, 1)} | {spread(*unmapped, 1)} | {spread(*processes, 0)} | "
                  f"{spread(*painted, 0)} |")
    print("\ncross-site frame against no frame, medians:")
    for program in programs:
        (_, (framed_pss, *_), (framed_unmapped, *_), _) = summary(results[(program, "cross-site frame")])
        (_, (plain_pss, *_), (plain_unmapped, *_), _) = summary(results[(program, "no frame")])
        print(f"{program:25} PSS {framed_pss - plain_pss:+6.1f} MiB, "
              f"not from files {framed_unmapped - plain_unmapped:+6.1f} MiB")


def main(runs):
    folder = tempfile.mkdtemp(prefix="velatrix-bench-")
    with open(os.path.join(folder, "page.html"), "w") as f:
        f.write("<!doctype html><title>bench</title><body style='margin:0;background:#3cb371'>"
                "<h1 style='font:24px sans-serif'>Velatrix</h1>")
    display = Display(size="1600x1000")
    screen = Screen(display.name)
    env = dict(display.env, XDG_DATA_HOME=folder, XDG_RUNTIME_DIR=folder)
    env.pop("QTWEBENGINE_CHROMIUM_FLAGS", None)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    try:
        startup(display, screen, folder, env, runs)
        isolation(display, screen, folder, env, runs)
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10)
