"""Two clean clones of the last commit, made apart in time and place, build the same package bytes.
Each clone builds with its own tools/package.sh, so what is tested is the commit, not the work tree."""

import glob
import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def committed_sources():
    answer = subprocess.run(["git", "-C", ROOT, "rev-parse", "--is-inside-work-tree"], capture_output=True,
                            text=True, check=False)
    return answer.returncode == 0 and answer.stdout.strip() == "true"


@unittest.skipUnless(committed_sources(), "the sources are not a git work tree")
class ReproduciblePackageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-reproducible-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def clone(self, name, files_time=None):
        path = os.path.join(self.folder, name)
        subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", ROOT, path], check=True)
        if files_time is not None:
            for folder, folders, files in os.walk(path):
                folders[:] = [f for f in folders if f != ".git"]
                for file in files:
                    os.utime(os.path.join(folder, file), (files_time, files_time), follow_symlinks=False)
        return path

    def test_two_clones_of_one_commit_build_the_same_package(self):
        # The second clone lies deeper, in a folder whose name holds a space, and its files were written
        # a year before the first's.
        first = self.clone("a")
        second = self.clone(os.path.join("elsewhere", "second clone"),
                            files_time=os.stat(os.path.join(first, "CMakeLists.txt")).st_mtime - 365 * 86400)
        # The commit's time is the package's time; one set here would hide the build's own times.
        env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        builds = [subprocess.Popen(["bash", os.path.join(clone, "tools", "package.sh")], cwd=clone, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                  for clone in (first, second)]
        hashes = []
        for clone, build in zip((first, second), builds):
            output, _ = build.communicate()
            self.assertEqual(build.returncode, 0, output)
            deb, = glob.glob(os.path.join(clone, "build", "package", "out", "velatrix_*.deb"))
            with open(deb, "rb") as f:
                hashes.append(hashlib.sha256(f.read()).hexdigest())
        self.assertEqual(hashes[0], hashes[1], "the two clones' packages differ")


if __name__ == "__main__":
    unittest.main()
