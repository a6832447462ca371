"""What a screen reader finds: the program's own controls and the page, read through AT-SPI on a
session bus of the test's own."""

import shutil
import tempfile
import unittest

from atspi_bus import AccessibilityBus
from harness import DisplayTestCase, page_file, wait_for


class AccessibilityTest(AccessibilityBus, DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-a11y-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        super().setUp()

    def test_a_screen_reader_finds_the_controls_the_box_and_the_page(self):
        url = page_file(self.folder, "<h1>Receipt</h1><button>Pay now</button>"
                                     "<script>onload = () => setTimeout(() => alert('Paid'), 500)</script>")
        run = self.start([f"Shopappexe{{aurl:'{url}',awidth:700,aheight:500}}"], extra_env=self.env)
        run.wait_for_page(url)
        wait_for(lambda: run.windows("frmshowmessage"), what="the message box")
        # Every row: a role and a name that the tree holds.
        rows = (("the logo", "image", "Velatrix2.0"),
                ("the title", "label", "Shop"),
                ("the minimize button", "push button", "最小化 Minimize"),
                ("the close button", "push button", "关闭 Close"),
                ("the box", "dialog", "提示"),
                ("the box's picture", "image", "信息 Information"),
                ("the box's text", "label", "Paid"),
                ("the box's OK", "push button", "确定"),
                ("the page's heading", "heading", "Receipt"),
                ("the page's button", "push button", "Pay now"))
        nodes = wait_for(lambda: (lambda t: t if any(n["name"] == "Pay now" for n in t) else None)(
            self.tree()), timeout=30, what="the page in the tree")
        # What a screen reader reads out: the nodes that show.
        found = {(node["role"], node["name"]) for node in nodes if node["showing"]}
        for name, role, accessible_name in rows:
            with self.subTest(name):
                self.assertIn((role, accessible_name), found)
        # A box with OK alone offers nothing else.
        self.assertNotIn(("push button", "取消"), found)
        # The program's top holds its windows alone: the main window a frame named by its title, the
        # box a dialog; nothing that is never on screen.
        top = sorted((node["role"], node["name"]) for node in nodes if node["depth"] == 1)
        self.assertEqual(top, [("dialog", "提示"), ("frame", "Shop")])


if __name__ == "__main__":
    unittest.main()
