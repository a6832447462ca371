"""Pages, pictures, listings and videos through local1, from a drive mapped to a fixture folder."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import LOGO, ENGINE_VERSION, DisplayTestCase, wait_for, write

# Qt 6.6 and later serve fetch() of local1 themselves; before, a script of ours does.
ENGINE_FETCH = ENGINE_VERSION >= (6, 6)


def make_clip(path, seconds=4, fps=10, size=64):
    """A short WebM clip, each second another grey, encoded by vpxenc from raw frames."""
    raw = path + ".y4m"
    with open(raw, "wb") as f:
        f.write(f"YUV4MPEG2 W{size} H{size} F{fps}:1 Ip A1:1 C420jpeg\n".encode())
        for frame in range(seconds * fps):
            f.write(b"FRAME\n")
            f.write(bytes([40 + 50 * (frame // fps)]) * (size * size))
            f.write(bytes([128]) * (size * size // 2))
    subprocess.run(["vpxenc", "--quiet", "--codec=vp8", "--webm", "-o", path, raw], check=True)
    os.remove(raw)


class LocalSchemeTest(DisplayTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="velatrix-local1-")
        site = os.path.join(cls.folder, "site")
        shutil.copy(LOGO, os.path.join(cls.folder, "logo.png"))
        write(os.path.join(site, "index.html"),
              "<!doctype html><title>index</title><body style='margin:0'>"
              "<a id=folder href='list/' style='display:block;height:200px'>list</a>"
              "<img id=relative src='pic/logo.png'><img id=absolute src='local1://c/logo.png'>"
              "<a id=missing href='gone.txt'>gone</a>")
        os.makedirs(os.path.join(site, "pic"))
        shutil.copy(LOGO, os.path.join(site, "pic", "logo.png"))
        for name in ("b", "a.txt"):
            write(os.path.join(site, "list", name), name)
        for name in ("A", "C"):
            os.makedirs(os.path.join(site, "list", name))
        write(os.path.join(site, "loaders.html"),
              "<!doctype html><title>loaders</title><body>"
              "<img src='gone.png' onload=\"document.body.dataset.picture='load'\""
              " onerror=\"document.body.dataset.picture='error'\">"
              "<img src='pic/logo.png' onload=\"document.body.dataset.present='load'\""
              " onerror=\"document.body.dataset.present='error'\">"
              "<script src='gone.js' onerror=\"document.body.dataset.script='error'\"></script>"
              "<link rel=stylesheet href='gone.css' onload=\"document.body.dataset.style='load'\""
              " onerror=\"document.body.dataset.style='error'\">"
              "<iframe id=frame src='gone.txt'></iframe><script>"
              "const x = new XMLHttpRequest(); x.open('GET', 'gone.json');"
              "x.onload = () => { document.body.dataset.xhr = 'load ' + x.status; };"
              "x.onerror = () => { document.body.dataset.xhr = 'error'; }; x.send();"
              "fetch('gone-fetch.json').then(() => { document.body.dataset.fetch = 'resolved'; },"
              " () => { document.body.dataset.fetch = 'rejected'; });"
              "</script>")
        write(os.path.join(site, "data.json"), '{"answer": 42}')
        # Bundlers' recommended policy: workers from blobs, scripts from the page's own origin only.
        write(os.path.join(site, "policy.html"),
              "<!doctype html><meta http-equiv='Content-Security-Policy'"
              " content=\"script-src 'self' 'unsafe-inline'; worker-src blob:\"><title>policy</title>")
        # A WebAssembly module exporting add(i32, i32) -> i32.
        with open(os.path.join(site, "add.wasm"), "wb") as f:
            f.write(bytes.fromhex("0061736d01000000" "01070160027f7f017f" "03020100" "070701036164640000"
                                  "0a09010700200020016a0b"))
        answer = "fetch('data.json').then(r => r.json()).then(j => j.answer, e => e.name)"
        write(os.path.join(site, "fetch.html"),
              f"<!doctype html><title>fetch</title><script>window.early = {answer};</script>")
        write(os.path.join(site, "worker.js"),
              f"'use strict';\nself.onmessage = () => {answer}.then(a => postMessage(a));")
        write(os.path.join(site, "helper.mjs"), f"export const ask = () => {answer};")
        write(os.path.join(site, "worker.mjs"),
              "import { ask } from './helper.mjs';\nself.onmessage = () => ask().then(a => postMessage(a));")
        write(os.path.join(site, "shared.js"),
              f"onconnect = (e) => {{ const port = e.ports[0]; {answer}.then(a => port.postMessage(a)); }};")
        # Reads a script as data, as XMLHttpRequest and as fetch, from within a shared worker.
        write(os.path.join(site, "reader.js"),
              "const viaXhr = () => new Promise(r => { const x = new XMLHttpRequest();"
              " x.open('GET', 'worker.js'); x.onload = () => r(x.responseText.length); x.send(); });"
              "onconnect = (e) => Promise.all([viaXhr(), fetch('worker.js').then(r => r.text())"
              ".then(t => t.length)]).then(n => e.ports[0].postMessage(n.join(' ')));")
        # A sandboxed frame of a local1 page starts a worker from a blob.
        write(os.path.join(site, "sandboxed.html"),
              "<!doctype html><title>sandboxed</title>"
              "<script>addEventListener('message', e => { document.title = e.data; });</script>"
              "<iframe sandbox='allow-scripts' src='blob-worker.html'></iframe>")
        write(os.path.join(site, "blob-worker.html"),
              "<!doctype html><script>const w = new Worker(URL.createObjectURL(new Blob(['postMessage(7)'])));"
              "w.onmessage = e => parent.postMessage('worker ' + e.data, '*');"
              "w.onerror = () => parent.postMessage('worker error', '*');</script>")
        make_clip(os.path.join(site, "clip.webm"))
        write(os.path.join(site, "video.html"),
              "<!doctype html><title>video</title><video id=v src='clip.webm'></video><script>"
              "v.onloadedmetadata = () => { v.currentTime = v.duration / 2; };"
              "v.onseeked = () => { document.title = 'seeked ' + (Math.abs(v.currentTime - v.duration / 2) < 0.2); };"
              "</script>")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)
        super().tearDownClass()

    def open(self, url):
        run = self.start([f"tappexe{{aurl:'{url}',awidth:800,aheight:600}}"],
                         extra_env={"VELATRIX_DRIVES": f"c={self.folder};d={self.folder}"})
        run.wait_for_page(url)
        # The blank page the window starts with is complete too, until the new one replaces it.
        self.value(run, "document.readyState === 'complete' && location.href", url)
        return run

    def value(self, run, expression, expected):
        return wait_for(lambda: run.evaluate(expression) == expected, what=f"{expression} == {expected!r}")

    def test_a_page_loads_its_pictures_by_relative_and_absolute_urls(self):
        run = self.open("local1://c/site/index.html#a-fragment")
        self.value(run, "relative.complete && relative.naturalWidth", 32)
        self.value(run, "absolute.complete && absolute.naturalWidth", 32)

    def test_links_lead_into_listings_and_to_the_not_found_page(self):
        run = self.open("local1://c/site/index.html")
        x, y, _, _ = run.geometry()
        self.display.mouse(("mousemove", x + 100, y + 41 + 100), ("click", 1))
        run.wait_for_page("local1://c/site/list/", title="Index of c:\\site\\list\\")
        self.value(run, "[...document.querySelectorAll('#rows a')].map(a => a.textContent).join('|')",
                   "[Parent directory]|A/|C/|a.txt|b")
        self.value(run, "document.readyState", "complete")
        # The parent entry's link, followed as the page would follow it.
        run.evaluate("location.href = document.querySelector('#rows a').href")
        run.wait_for_page("local1://c/site/", title="Index of c:\\site\\")

        run.stop()
        run = self.open("local1://c/site/gone.txt")
        self.value(run, "document.querySelector('h1').textContent", "c:\\site\\gone.txt")
        self.value(run, "document.querySelector('h2').textContent", "not found")

    def test_loaders_see_a_missing_file_as_a_failure_and_a_frame_shows_the_not_found_page(self):
        run = self.open("local1://c/site/loaders.html")
        rows = (("picture", "document.body.dataset.picture", "error"),
                ("present picture", "document.body.dataset.present", "load"),
                ("script", "document.body.dataset.script", "error"),
                ("style sheet", "document.body.dataset.style", "error"),
                ("XMLHttpRequest", "document.body.dataset.xhr", "error"),
                ("fetch", "document.body.dataset.fetch", "rejected"),
                ("frame", "frame.contentDocument && frame.contentDocument.querySelector('h2')"
                          " && frame.contentDocument.querySelector('h2').textContent", "not found"))
        for name, expression, expected in rows:
            with self.subTest(name):
                self.value(run, expression, expected)
        # The console names each missing file, as over file://.
        console = "\n".join(run.console())
        for name in ("gone.png", "gone.js", "gone.css", "gone.json", "gone-fetch.json"):
            with self.subTest(name):
                self.assertRegex(console, re.escape(f"local1://c/site/{name}") + r"(?![\w.-])")

    @property
    def worker_size(self):
        return os.path.getsize(os.path.join(self.folder, "site", "worker.js"))

    def test_fetch_reads_local_files_of_its_own_drive_as_over_http(self):
        run = self.open("local1://c/site/fetch.html")
        rows = (
            ("the page's first script", "window.early", 42),
            ("JSON", "fetch('data.json').then(r => r.json()).then(j => j.answer)", 42),
            ("status and type", "fetch('data.json').then(r => r.status + ' ' + r.ok + ' '"
                                " + r.headers.get('content-type'))", "200 true application/json"),
            ("Response.url", "fetch('data.json').then(r => r.url)", "local1://c/site/data.json"),
            ("a Request object", "fetch(new Request('data.json')).then(r => r.text())", '{"answer": 42}'),
            ("WebAssembly.instantiateStreaming",
             "WebAssembly.instantiateStreaming(fetch('add.wasm'))"
             ".then(m => m.instance.exports.add(2, 3))", 5),
            # Failures end the request, as over file://, and a page that reads the body anyway
            # hears of it at once.
            ("missing file", "fetch('gone.json').then(r => r.status + ' ' + r.ok, e => e.name)", "TypeError"),
            ("missing file's body", "fetch('gone.json').then(r => r.text()).then(() => 'read', e => e.name)",
             "TypeError"),
            ("a range past the end", "fetch('data.json', {headers: {Range: 'bytes=100-'}})"
                                     ".then(r => r.text()).then(() => 'read', e => e.name)", "TypeError"),
            ("whose fetch", "fetch.servesLocal1 === true", not ENGINE_FETCH),
            ("another drive", "fetch('local1://d/data.json').then(() => 'fetched', e => e.name)",
             "TypeError"),
            ("aborted", "(() => { const c = new AbortController(); const p = fetch('data.json',"
                        " {signal: c.signal}); c.abort(); return p.then(() => 'fetched', e => e.name); })()",
             "AbortError"),
            ("other schemes untouched", "fetch('data:text/plain,hi').then(r => r.text())", "hi"),
            ("dedicated worker", "new Promise(r => { const w = new Worker('worker.js');"
                                 " w.onmessage = e => r(e.data); w.postMessage(0); })", 42),
            ("module worker", "new Promise(r => { const w = new Worker('worker.mjs', {type: 'module'});"
                              " w.onmessage = e => r(e.data); w.postMessage(0); })", 42),
            ("shared worker", "new Promise(r => { const w = new SharedWorker('shared.js');"
                              " w.port.onmessage = e => r(e.data); w.port.start(); })", 42),
            # Only a worker's own script gets anything put in front of it.
            ("a script read as data", "fetch('worker.js').then(r => r.text()).then(t => t.length)",
             self.worker_size),
            ("a script read as data in a shared worker",
             "new Promise(r => { const w = new SharedWorker('reader.js');"
             " w.port.onmessage = e => r(e.data); w.port.start(); })",
             f"{self.worker_size} {self.worker_size}"),
            ("a body read as a stream", "fetch('data.json').then(r => r.body.getReader().read())"
                                        ".then(c => c.value.length)", 14),
            ("a stream cancelled", "fetch('data.json').then(r => r.body.cancel()).then(() => 'cancelled')",
             "cancelled"),
        )
        for name, expression, expected in rows:
            with self.subTest(name):
                self.assertEqual(run.evaluate(expression), expected)

    def test_a_sandboxed_frame_starts_workers_from_blobs(self):
        run = self.open("local1://c/site/sandboxed.html")
        wait_for(lambda: run.page_title() != "sandboxed", what="the frame's worker")
        self.assertEqual(run.page_title(), "worker 7")

    def test_workers_made_from_blobs_fetch_too(self):
        """Worker code a page builds itself, as bundlers do; the page drops its address at once."""
        run = self.open("local1://c/site/fetch.html")
        body = ("const answer = () => fetch('local1://c/site/data.json').then(r => r.json()).then(j => j.answer);"
                "const strict = (function () { return this === undefined; })();")
        classic = f"'use strict'; {body} onmessage = () => answer().then(a => postMessage(a + ' ' + strict));"
        module = f"{body} onmessage = () => answer().then(a => postMessage(a + ' ' + strict));"
        shared = f"{body} onconnect = (e) => answer().then(a => e.ports[0].postMessage(a + ' ' + strict));"
        start = ("(source, make, revokeAtOnce) => new Promise(r => { const u = URL.createObjectURL("
                 "new Blob([source], {type: 'text/javascript'})); const w = make(u);"
                 " if (revokeAtOnce) URL.revokeObjectURL(u);"
                 " const port = w.port || w; port.onmessage = e => { URL.revokeObjectURL(u); r(e.data); };"
                 " w.onerror = () => r('error'); w.postMessage && w.postMessage(0); })")
        commented = ("'use strict' // the directive, then a comment\n"
                     f"{body} onmessage = () => answer().then(a => postMessage(a + ' ' + strict));")
        rows = (("dedicated", classic, "u => new Worker(u)", "42 true"),
                ("a directive with a comment after it", commented, "u => new Worker(u)", "42 true"),
                ("module", module, "u => new Worker(u, {type: 'module'})", "42 true"),
                ("shared", shared, "u => new SharedWorker(u)", "42 false"))
        for name, source, make, expected in rows:
            with self.subTest(name):
                # The engine of Qt 6.6 and later reads a module worker's script after the constructor
                # returns, on every origin: an address revoked at once is gone by then.
                revoke_at_once = "module" not in make or not ENGINE_FETCH
                self.assertEqual(run.evaluate(
                    f"({start})({json.dumps(source)}, {make}, {json.dumps(revoke_at_once)})"), expected)
        self.assertEqual(run.evaluate("new Worker(URL.createObjectURL(new Blob([''])))"
                                      " instanceof Worker && Worker.name"), "Worker")
        # Two connections to one shared worker reach the same worker.
        counting = "let n = 0; onconnect = (e) => { n += 1; e.ports[0].postMessage(n); };"
        self.assertEqual(run.evaluate(
            f"(() => {{ const u = URL.createObjectURL(new Blob([{json.dumps(counting)}]));"
            " const ask = () => new Promise(r => { const w = new SharedWorker(u);"
            " w.port.onmessage = e => r(e.data); });"
            " return ask().then(ask); })()"), 2)
        run.stop()
        run = self.open("local1://c/site/policy.html")
        with self.subTest("under a content security policy"):
            self.assertEqual(run.evaluate(f"({start})({json.dumps(classic)}, u => new Worker(u))"), "42 true")

    def test_a_video_can_be_sought(self):
        run = self.open("local1://c/site/video.html")
        wait_for(lambda: run.page_title() == "seeked true", what="the video to seek to its middle")


if __name__ == "__main__":
    unittest.main()
