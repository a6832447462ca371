"""Printing a page through a real print queue: a CUPS server of the test's own with Debian's PDF
printer, reached through the system's print dialog."""

import glob
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from harness import DisplayTestCase, page_file, wait_for

# Where Debian's PDF printer puts the jobs of a user it does not know.
PRINTED = "/var/spool/cups-pdf/ANONYMOUS"
PDF_PRINTER = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
# Not a user of this system, so that the printer files the job in PRINTED.
JOB_USER = "velatrix-print-test"

CUPSD_CONF = """Listen {folder}/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
"""
CUPS_FILES_CONF = """ServerRoot {folder}
RequestRoot {folder}/spool
CacheDir {folder}/cache
StateDir {folder}/state
TempDir {folder}/spool
ErrorLog {folder}/error_log
AccessLog {folder}/error_log
PageLog {folder}/error_log
"""


@unittest.skipUnless(os.geteuid() == 0, "a print server of the test's own runs its printer as root")
class PrintingTest(DisplayTestCase):
    window_manager = True

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-print-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        os.chmod(self.folder, 0o755)
        spool = os.path.join(self.folder, "spool")
        os.mkdir(spool)
        # The server's filters run as the lp user.
        shutil.chown(spool, group="lp")
        os.chmod(spool, 0o770)
        for name, text in (("cupsd.conf", CUPSD_CONF), ("cups-files.conf", CUPS_FILES_CONF)):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write(text.format(folder=self.folder))
        server = subprocess.Popen(["cupsd", "-f", "-c", os.path.join(self.folder, "cupsd.conf"),
                                   "-s", os.path.join(self.folder, "cups-files.conf")],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        self.addCleanup(lambda: (os.killpg(server.pid, signal.SIGTERM), server.wait(timeout=10)))
        self.env = {"CUPS_SERVER": os.path.join(self.folder, "cups.sock"), "CUPS_USER": JOB_USER}
        client = dict(os.environ, **self.env)
        wait_for(lambda: os.path.exists(self.env["CUPS_SERVER"]), what="the print server")
        # Each job its own file, named with its job number: the printer's default for that changed
        # (cups-pdf 3.0.3 names jobs of one title alike, and so writes over the last one).
        for command in (["lpadmin", "-p", "PDF", "-E", "-v", "cups-pdf:/", "-P", PDF_PRINTER, "-o", "Label=2"],
                        ["lpadmin", "-d", "PDF"]):
            subprocess.run(command, env=client, check=True, capture_output=True)
        self.before = set(glob.glob(os.path.join(PRINTED, "*.pdf")))
        self.addCleanup(lambda: [os.remove(p) for p in self.printed()])

    def printed(self):
        return set(glob.glob(os.path.join(PRINTED, "*.pdf"))) - self.before

    def read_aloud(self, pdf):
        """The text on the first page of a printed file, read off its picture: the engine prints
        pages as pictures, so the file has no text of its own."""
        picture = os.path.join(self.folder, "printed")
        if subprocess.run(["pdftoppm", "-r", "150", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1",
                           pdf, picture], capture_output=True).returncode != 0:
            return ""  # not written to its end yet
        return subprocess.run(["tesseract", picture + ".png", "-"], capture_output=True,
                              text=True).stdout

    def test_the_page_prints_through_the_print_dialog(self):
        url = page_file(self.folder, "<h1>Receipt 4711</h1><p>Paid in full.</p>"
                                     "<button style='width:300px;height:100px' onclick='print()'>print"
                                     "</button>")
        run = self.start([f"Shopappexe{{aurl:'{url}',awidth:700,aheight:500}}"], extra_env=self.env)
        run.wait_for_page(url)
        left, top, _, _ = run.geometry()
        rows = (("window.print()", ("mousemove", left + 100, top + 41 + 180), ("click", 1)),
                ("Ctrl+P", ("key", "ctrl+p")),
                ("the context menu", ("mousemove", left + 500, top + 400), ("click", 3), ("key", "Up"),
                 ("key", "Return")))
        for name, *steps in rows:
            with self.subTest(name):
                done = self.printed()
                self.display.mouse(*steps)
                dialog = wait_for(lambda: run.windows("Print"), what="the print dialog")
                self.display.run("xdotool", "windowactivate", "--sync", dialog[0])
                # The server's printer is the one chosen; Enter prints.
                self.display.run("xdotool", "key", "Return")
                new = wait_for(lambda: self.printed() - done, timeout=60, what="the printed file")
                path, = new
                wait_for(lambda: "Receipt 4711" in self.read_aloud(path),
                         what="the page's text in the printed file")
        self.assertIn(run.window, run.windows())


if __name__ == "__main__":
    unittest.main()
