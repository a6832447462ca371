"""Who may read or embed local1 content, and requests that must neither crash nor hang the program."""

import functools
import html
import http.server
import json
import os
import shutil
import tempfile
import unittest

from harness import LOGO, DisplayTestCase, serve_http, stop_http, wait_for, write

SECRET = "secret-data"

# Tries every way of reaching drive c's files from the page it runs in, then reports the outcome
# of each in the page's title (or to the parent frame, from a sandboxed frame).
PROBE = """<!doctype html><title>probing</title><body><script>
const base = BASE;
function xhr(url) {
  return new Promise(done => {
    const x = new XMLHttpRequest();
    x.open('GET', url);
    x.onload = () => done(x.status === 200 ? x.responseText : 'refused');
    x.onerror = () => done('refused');
    x.send();
  });
}
async function probe() {
  const file = await xhr(base + 'site/data.txt');
  const listing = await xhr(base + 'site/list/');
  const fetched = await fetch(base + 'site/data.txt').then(r => r.text(), () => 'refused');
  const img = new Image();
  const picture = await new Promise(done => {
    img.onload = () => done(img.naturalWidth > 0 ? 'shown' : 'refused');
    img.onerror = () => done('refused');
    img.src = base + 'site/pic.png';
  });
  // Whether the engine marks the picture as foreign: a canvas it was drawn on may not be read.
  let pixels = 'none';
  if (picture === 'shown') {
    const canvas = document.createElement('canvas');
    canvas.getContext('2d').drawImage(img, 0, 0);
    try { canvas.getContext('2d').getImageData(0, 0, 1, 1); pixels = 'read'; } catch (e) { pixels = 'refused'; }
  }
  return {
    xhr: file === '""" + SECRET + """' ? 'read' : 'refused',
    listing: listing.includes('addRow(') ? 'read' : 'refused',
    fetch: fetched === '""" + SECRET + """' ? 'read' : 'refused',
    picture,
    pixels,
  };
}
probe().then(result => {
  const text = JSON.stringify(result);
  if (window.parent !== window) { parent.postMessage(text, '*'); } else { document.title = text; }
});
</script>"""

# A local1 page that reads its own drive: files, listings, module scripts and workers.
OWN_DRIVE = """<!doctype html><title>own</title><script type=module>
import { value } from './mod.mjs';
function xhr(url, range) {
  return new Promise(done => {
    const x = new XMLHttpRequest();
    x.open('GET', url);
    if (range) { x.setRequestHeader('Range', range); }
    x.onload = () => done(x.status + ':' + x.responseText);
    x.onerror = () => done('failed');
    x.send();
  });
}
const worker = await new Promise(done => {
  const w = new Worker('worker.js');
  w.onmessage = e => done(e.data);
  w.onerror = () => done('failed');
});
window.result = {
  xhr: await xhr('data.txt'),
  listing: (await xhr('list/')).includes('addRow("a.txt"'),
  module: value,
  worker,
};
window.ranges = async () => ({
  at_end: await xhr('ten.txt', 'bytes=10-12'),
  past_end: await xhr('ten.txt', 'bytes=20-'),
  empty_file: await xhr('empty.txt', 'bytes=0-'),
  suffix: await xhr('ten.txt', 'bytes=-3'),
  long_suffix: await xhr('ten.txt', 'bytes=-30'),
  open_ended: await xhr('ten.txt', 'bytes=4-'),
  bounded: await xhr('ten.txt', 'bytes=2-4'),
});
document.title = 'ready';
</script>"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class LocalBoundaryTest(DisplayTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="velatrix-boundary-")
        drive_c = os.path.join(cls.folder, "c")
        write(os.path.join(drive_c, "site", "data.txt"), SECRET)
        write(os.path.join(drive_c, "site", "list", "a.txt"), "a")
        write(os.path.join(drive_c, "site", "ten.txt"), "0123456789")
        write(os.path.join(drive_c, "site", "empty.txt"), "")
        write(os.path.join(drive_c, "site", "mod.mjs"), "export const value = 'module';")
        write(os.path.join(drive_c, "site", "worker.js"), "postMessage('worker');")
        write(os.path.join(drive_c, "site", "own.html"), OWN_DRIVE)
        shutil.copy(LOGO, os.path.join(drive_c, "site", "pic.png"))
        # A page of drive c whose sandboxed frame, of an opaque origin, runs the probe.
        write(os.path.join(drive_c, "site", "sandbox.html"),
              "<!doctype html><title>sandbox</title>"
              "<script>addEventListener('message', e => { document.title = e.data; });</script>"
              "<iframe sandbox='allow-scripts' src='frame.html'></iframe>")
        cls.web = os.path.join(cls.folder, "web")
        os.makedirs(cls.web)
        cls.server = serve_http(functools.partial(QuietHandler, directory=cls.web))

    @classmethod
    def tearDownClass(cls):
        stop_http(cls.server)
        shutil.rmtree(cls.folder, ignore_errors=True)
        super().tearDownClass()

    def probes(self, base):
        """Writes the probe, aimed at `base`, where each kind of foreign page finds it."""
        page = PROBE.replace("BASE", json.dumps(base))
        write(os.path.join(self.web, "probe.html"), page)
        write(os.path.join(self.folder, "c", "site", "frame.html"), page)
        write(os.path.join(self.folder, "d", "probe.html"), page)

    def open(self, url, drives, finished):
        """The program on `url` once the page's title says it has `finished`."""
        env = {"VELATRIX_DRIVES": drives} if drives else {}
        run = self.start([f"tappexe{{aurl:'{url}',awidth:800,aheight:600}}"], extra_env=env)
        wait_for(lambda: finished(run.page_title() or ""), what=f"the page at {url}")
        return run

    def outcomes(self, rows, drives=None):
        """What the probe found from each (name, url) row, visited in turn by one run."""
        first = rows[0][1]
        run = self.open(first, drives, lambda title: title.startswith("{"))
        found = {}
        try:
            for name, url in rows:
                if url != first:
                    run.evaluate(f"location.href = {json.dumps(url)}")
                    run.wait_for_page(url)
                    wait_for(lambda: (run.page_title() or "").startswith("{"),
                             what=f"the probe at {url}")
                # The debugging port writes the title with HTML character references.
                found[name] = json.loads(html.unescape(run.page_title()))
        finally:
            run.stop()
        return found

    def http_url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/probe.html"

    def test_other_origins_never_read_local_files_and_embed_only_from_chosen_drives(self):
        drive_c = os.path.join(self.folder, "c")
        refused = {"xhr": "refused", "listing": "refused", "fetch": "refused"}
        # Under the default map drive c is the whole disk: nothing foreign may reach into it. The
        # run begins on drive c, since no web page may lead there.
        self.probes(f"local1://c{drive_c}/")
        whole_disk = self.outcomes([
            ("sandboxed frame", f"local1://c{drive_c}/site/sandbox.html"),
            ("http page", self.http_url()),
        ])
        for name, found in whole_disk.items():
            with self.subTest(map="default", origin=name):
                self.assertEqual(found, dict(refused, picture="refused", pixels="none"))
        # A launcher that maps drives itself lets the pages it shows embed from them.
        self.probes("local1://c/")
        drives = f"c={drive_c};d={os.path.join(self.folder, 'd')}"
        chosen = self.outcomes([
            ("sandboxed frame", "local1://c/site/sandbox.html"),
            ("another drive", "local1://d/probe.html"),
            ("http page", self.http_url()),
        ], drives)
        for name, found in chosen.items():
            with self.subTest(map="chosen", origin=name):
                self.assertEqual(found, dict(refused, picture="shown", pixels="read"))
        # Qt WebEngine keeps file: pages from every address it does not count as local, local1
        # among them, whichever map the launcher chose.
        file_page = "file://" + os.path.join(self.web, "probe.html")
        for name, base, map_drives in (("default", f"local1://c{drive_c}/", None), ("chosen", "local1://c/", drives)):
            self.probes(base)
            with self.subTest(map=name, origin="file page"):
                self.assertEqual(self.outcomes([("file page", file_page)], map_drives)["file page"],
                                 dict(refused, picture="refused", pixels="none"))

    def test_a_page_reads_its_own_drive_and_ranges_never_crash(self):
        run = self.open("local1://c/site/own.html", f"c={os.path.join(self.folder, 'c')}",
                        lambda title: title == "ready")
        self.assertEqual(run.evaluate("result"), {
            "xhr": "200:" + SECRET, "listing": True, "module": "module", "worker": "worker"})
        self.assertEqual(run.evaluate("ranges()"), {
            "at_end": "failed",
            "past_end": "failed",
            "empty_file": "failed",
            "suffix": "206:789",
            "long_suffix": "206:0123456789",
            "open_ended": "206:456789",
            "bounded": "206:234",
        })
        self.assertIsNone(run.process.poll(), "the program ended")
        self.assertEqual(run.evaluate("document.title"), "ready")


if __name__ == "__main__":
    unittest.main()
