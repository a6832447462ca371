"""Qt's dialogs and the engine's context menu in the user's language, and where Qt's dialogs
start: the print dialog's file and a file input's dialog in the user's documents folder."""

import glob
import json
import os
import shutil
import tempfile
import unittest

from atspi_bus import AccessibilityBus
from harness import DisplayTestCase, page_file, wait_for


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# The print dialog's title in Qt's Chinese.
PRINT_DIALOG = "打印"


class LanguageTest(AccessibilityBus, DisplayTestCase):
    window_manager = True

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-language-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        super().setUp()
        self.home = os.path.join(self.folder, "home")
        self.documents = os.path.join(self.home, "Documents")
        os.makedirs(self.documents)
        # A user of a Chinese desktop. No print server: the print dialog writes a PDF file.
        self.user = dict(self.env, LANG="zh_CN.UTF-8", LC_ALL=None, LC_MESSAGES=None, LANGUAGE=None,
                         HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                         CUPS_SERVER=os.path.join(self.folder, "no-print-server.sock"))

    def start_page(self, body, title="page"):
        url = page_file(self.folder, body, title)
        run = self.start([f"Shopappexe{{aurl:'{url}',awidth:700,aheight:500}}"], extra_env=self.user)
        run.wait_for_page(url)
        return run

    def other_windows(self, run):
        return [w for w in run.windows() if w != run.window]

    def menu_items(self, run, at):
        """The items of the page's context menu opened at `at`, as a screen reader hears them."""
        listener = self.menu_listener()
        left, top, _, _ = run.geometry()
        self.display.mouse(("mousemove", left + at[0], top + at[1]), ("click", 3))
        wait_for(lambda: self.other_windows(run), what="the context menu")
        self.display.run("xdotool", "key", "Down")
        items = json.loads(listener.stdout.readline() or "[]")
        self.display.run("xdotool", "key", "Escape")
        wait_for(lambda: not self.other_windows(run), what="the context menu to close")
        return items

    def test_the_print_dialog_and_the_context_menu_speak_chinese(self):
        run = self.start_page("<p id=text style='font-size:40px'>Receipt 4711</p>")
        rows = (("on the page", (400, 400), None, {"后退", "前进", "重新加载", "打印…"}),
                ("on a selection", (60, 80), "getSelection().selectAllChildren(text)", {"复制", "打印…"}))
        for name, at, script, expected in rows:
            with self.subTest(name):
                if script:
                    run.evaluate(script)
                items = self.menu_items(run, at)
                self.assertTrue(expected <= set(items), items)
                self.assertFalse({"Back", "Print…"} & set(items), items)
        self.display.run("xdotool", "key", "ctrl+p")
        wait_for(lambda: run.windows(PRINT_DIALOG), what="the print dialog in Chinese")
        wanted = {("push button", "打印(P)"), ("push button", "取消"), ("label", "输出文件(F)：")}
        wait_for(lambda: wanted <= {(n["role"], n["name"]) for n in self.tree() if n["showing"]},
                 what=f"{wanted} in the print dialog")

    def offered_file(self, run):
        """The file the print dialog offers, opened with Ctrl+P, as its output field shows it. Qt
        learns of a new title a moment after the engine's debugging port: until then the dialog
        offers another name, and is closed to be opened again."""
        self.display.run("xdotool", "key", "ctrl+p")
        dialog = wait_for(lambda: self.other_windows(run), what="the print dialog")
        self.display.run("xdotool", "windowactivate", "--sync", dialog[0])
        fields = wait_for(lambda: [n["text"] for n in self.tree() if n["showing"] and "text" in n
                                   and n["text"].startswith("/")], what="the print dialog's file")
        return fields[0]

    def print_title(self, run, plain):
        """Prints the page into the file the dialog offers, once it is one in the documents
        folder whose name is plain(name)."""
        def offered():
            path = self.offered_file(run)
            if os.path.dirname(path) == self.documents and plain(os.path.basename(path)):
                return path
            self.display.run("xdotool", "key", "Escape")
            wait_for(lambda: not self.other_windows(run), what="the print dialog to close")
            return None
        path = wait_for(offered, what="the title's file in the documents folder")
        self.display.run("xdotool", "key", "Return")
        wait_for(lambda: os.path.exists(path) and read_bytes(path).rstrip().endswith(b"%%EOF"),
                 what="the printed file")

    def test_the_print_dialog_offers_the_title_as_a_pdf_in_the_documents_folder(self):
        # The title is the page's: one that climbs out of the folder, with a control character and
        # a line break, stays a plain name in it.
        rows = (("a plain title", "Receipt 4711", lambda name: name == "Receipt 4711.pdf"),
                ("a hostile title", "../../x&#7;\n.pdf",
                 lambda name: name.startswith("x") and name.endswith(".pdf") and name.isprintable()))
        for name, title, plain in rows:
            with self.subTest(name):
                run = self.start_page("<h1>Receipt 4711</h1>", title)
                try:
                    self.print_title(run, plain)
                finally:
                    run.stop()  # the next row's run needs the debugging port
        everywhere = glob.glob(os.path.join(self.folder, "**", "*.pdf"), recursive=True,
                               include_hidden=True)
        self.assertEqual(len(everywhere), len(rows), everywhere)

    def test_the_file_dialog_starts_in_the_documents_folder(self):
        for name, text in (("marker.txt", "in the documents"), ("other.txt", "also there")):
            with open(os.path.join(self.documents, name), "w") as f:
                f.write(text)
        inputs = "".join(f"<input type=file id={id} {attributes} style='display:block;width:600px;"
                         f"height:120px'>" for id, attributes in (("one", ""), ("many", "multiple"),
                                                                  ("folder", "webkitdirectory")))
        run = self.start_page(inputs)
        names = "Array.from({}.files, f => (f.webkitRelativePath || f.name) + ':' + f.size)"
        # Each input's dialog, what is typed into it, and what the page then has: files that are
        # only in the documents folder.
        rows = (("one file", "one", 60, "marker.txt", "Return", ["marker.txt:16"]),
                ("several files", "many", 180, '"marker.txt" "other.txt"', "Return",
                 ["marker.txt:16", "other.txt:10"]),
                ("a folder", "folder", 300, "", "alt+c",  # 选择(C), the folder it shows
                 ["Documents/marker.txt:16", "Documents/other.txt:10"]))
        left, top, _, _ = run.geometry()
        for name, id, y, typed, key, chosen in rows:
            with self.subTest(name):
                self.display.mouse(("mousemove", left + 300, top + 41 + y), ("click", 1))
                dialog = wait_for(lambda: self.other_windows(run), what="the file dialog")
                self.display.run("xdotool", "windowactivate", "--sync", dialog[0])
                if typed:
                    self.display.run("xdotool", "type", "--delay", "20", typed)
                self.display.run("xdotool", "key", key)
                wait_for(lambda: sorted(run.evaluate(names.format(id))) == chosen,
                         what=f"{chosen} in the page")
                wait_for(lambda: not self.other_windows(run), what="the file dialog to close")


if __name__ == "__main__":
    unittest.main()
