"""The Debian package: what it holds, what it asks for, and its program running from where it went."""

import glob
import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import EXE, DisplayTestCase, page_file

BUILD = os.environ.get("VELATRIX_BUILD", os.path.dirname(EXE))
SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")


class PackageTest(DisplayTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="velatrix-package-")
        cls.deb = cls.make_package("out")
        cls.root = os.path.join(cls.folder, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def make_package(cls, folder):
        # As tools/package.sh does: the files' times are fixed.
        env = dict(os.environ, SOURCE_DATE_EPOCH="1765843200")
        subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B",
                        os.path.join(cls.folder, folder)], check=True, capture_output=True, env=env)
        deb, = glob.glob(os.path.join(cls.folder, folder, "velatrix_*.deb"))
        return deb

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)
        super().tearDownClass()

    def installed(self, path):
        return os.path.join(self.root, path)

    def test_the_package_asks_for_what_is_loaded_at_run_time(self):
        depends = subprocess.run(["dpkg-deb", "-f", self.deb, "Depends"], check=True, capture_output=True,
                                 text=True).stdout
        wanted = {package.split()[0] for alternatives in depends.split(",") for package in alternatives.split("|")}
        for package in ("qt6-qpa-plugins", "qt6-wayland", "media-types", "fonts-arphic-uming", "xdg-utils",
                        "libqt6webenginecore6-bin", "libqt6webenginewidgets6", "qt6-translations-l10n",
                        "libqt6gui6"):  # which holds Qt's ibus plugin too
            with self.subTest(package):
                self.assertIn(package, wanted)

    def test_the_package_recommends_what_chinese_desktops_need(self):
        recommends = subprocess.run(["dpkg-deb", "-f", self.deb, "Recommends"], check=True,
                                    capture_output=True, text=True).stdout
        recommended = [package.strip() for package in recommends.split(",")]
        # The Song face of the desktops that lack one, and fcitx5's plugin for Qt 6 programs.
        for package in ("fonts-noto-cjk", "fcitx5-frontend-qt6"):
            with self.subTest(package):
                self.assertIn(package, recommended)

    def test_the_package_installs_on_this_release(self):
        # apt resolves what the package asks for against this release's packages. In a root made for
        # the tests (tools/debian-root.sh) it is installed for real, run, and removed again;
        # elsewhere nothing is installed.
        scratch = os.environ.get("VELATRIX_DEBIAN_ROOT") and os.geteuid() == 0
        answer = subprocess.run(["apt-get", "install", "--no-install-recommends",
                                 "-y" if scratch else "--simulate", self.deb],
                                capture_output=True, text=True, check=False)
        self.assertEqual(answer.returncode, 0, answer.stdout + answer.stderr)
        if not scratch:
            self.assertRegex(answer.stdout, r"(?m)^Inst velatrix ")
            return
        self.addCleanup(subprocess.run, ["apt-get", "purge", "-y", "velatrix"], capture_output=True)
        version = subprocess.run(["/usr/bin/velatrix", "--version"], capture_output=True, text=True,
                                 check=True).stdout
        self.assertEqual(version, subprocess.run([EXE, "--version"], capture_output=True, text=True,
                                                 check=True).stdout)

    def test_the_desktop_file_icon_manual_and_licence_are_in_place(self):
        desktop = self.installed("usr/share/applications/velatrix.desktop")
        subprocess.run(["desktop-file-validate", desktop], check=True)
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
        self.assertEqual((entry["Exec"], entry["Icon"], entry["NoDisplay"]), ("velatrix", "velatrix", "true"))
        for size in ("16x16", "32x32", "48x48", "128x128", "256x256"):
            with self.subTest(size):
                picture = self.installed(f"usr/share/icons/hicolor/{size}/apps/velatrix.png")
                answer = subprocess.run(["identify", "-format", "%wx%h", picture], check=True,
                                        capture_output=True, text=True).stdout
                self.assertEqual(answer, size)
        self.assertTrue(os.path.isfile(self.installed("usr/share/icons/hicolor/scalable/apps/velatrix.svg")))
        with gzip.open(self.installed("usr/share/man/man1/velatrix.1.gz"), "rt", encoding="utf-8") as f:
            manual = f.read()
        version = subprocess.run([EXE, "--version"], check=True, capture_output=True, text=True).stdout.split()[1]
        self.assertIn(f'"velatrix {version}"', manual)
        self.assertIn("VELATRIX_DRIVES", manual)
        with open(self.installed("usr/share/doc/velatrix/copyright"), encoding="utf-8") as f:
            copyright_file = f.read()
        self.assertTrue(copyright_file.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nLicense: Expat\n", copyright_file)
        metainfo, = glob.glob(self.installed("usr/share/metainfo/*.metainfo.xml"))
        subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], check=True, capture_output=True)

    def test_sway_rule_is_in_place_and_every_file_in_etc_keeps_its_edits_over_upgrades(self):
        with open(self.installed("etc/sway/config.d/velatrix"), encoding="utf-8") as installed, \
                open(os.path.join(SOURCE, "packaging", "sway", "velatrix"), encoding="utf-8") as source:
            self.assertEqual(installed.read(), source.read())
        in_etc = {"/" + os.path.relpath(os.path.join(folder, name), self.root)
                  for folder, _, names in os.walk(self.installed("etc")) for name in names}
        conffiles = subprocess.run(["dpkg-deb", "-I", self.deb, "conffiles"], capture_output=True, text=True,
                                   check=False).stdout.split()
        self.assertEqual(set(conffiles), in_etc)

    def test_debian_would_accept_the_package(self):
        # Named tags that remain are informational only (see the README).
        lint = subprocess.run(["lintian", "--fail-on", "error,warning", self.deb], capture_output=True,
                              text=True, check=False)
        self.assertEqual(lint.returncode, 0, lint.stdout + lint.stderr)
        self.assertNotRegex(lint.stdout, r"(?m)^[EW]: ")
        # Stack protector, fortified calls, read-only relocations bound at start, position
        # independence. Control flow integrity is not asked: Debian 13's flags compile for it, but
        # the linked program carries no mark of it (an input lacks the marking), and Debian 12's
        # flags do not ask for it; branch protection is for other processors.
        usage = subprocess.run(["hardening-check", "--help"], capture_output=True, text=True).stdout
        skipped = ["--nocfprotection"] + (["--nobranchprotection"] if "--nobranchprotection" in usage else [])
        hardening = subprocess.run(["hardening-check", *skipped, self.installed("usr/bin/velatrix")],
                                   capture_output=True, text=True, check=False)
        self.assertEqual(hardening.returncode, 0, hardening.stdout)
        with open(self.deb, "rb") as first, open(self.make_package("again"), "rb") as second:
            self.assertEqual(first.read(), second.read(), "two packages of one build differ")

    def test_the_installed_program_shows_a_page_with_its_icon(self):
        program = self.installed("usr/bin/velatrix")
        folder = tempfile.mkdtemp(prefix="velatrix-installed-")
        self.addCleanup(shutil.rmtree, folder, True)
        url = page_file(folder, "installed", title="installed")
        run = self.start([f"tappexe{{aurl:'{url}'}}"], executable=program)
        run.wait_for_page(url, title="installed")
        properties = self.display.run("xprop", "-id", run.window, "WM_CLASS", "_NET_WM_ICON")
        self.assertIn('WM_CLASS(STRING) = "velatrix"', properties)
        self.assertIn("Icon (16 x 16)", properties)
        self.assertIn("Icon (128 x 128)", properties)


if __name__ == "__main__":
    unittest.main()
