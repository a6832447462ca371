"""On a screen that scales by 2: the skin's pictures drawn from their fine renderings, the corners cut
at device pixels."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import DisplayTestCase, Picture, wait_for

ART = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "art")
TITLE_BAR = "#2087CF"  # atype 0
TITLE_BAR_RGB = (0x20, 0x87, 0xCF)


def difference(first, second):
    """The mean difference of two equally large pictures, per channel, 0 to 255."""
    return sum(abs(a - b) for a, b in zip(first.data, second.data)) / len(first.data)


class HighDpiTest(DisplayTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velatrix-hidpi-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def window_picture(self, scale):
        run = self.start(["scaledappexe{aurl:'about:blank',awidth:400,aheight:250,atype:0}"],
                         debugging=False, extra_env={"QT_SCALE_FACTOR": str(scale)})
        x, y, width, height = run.geometry()
        self.assertEqual((width, height), (400 * scale, 250 * scale))
        # Mapped is not yet painted.
        wait_for(lambda: self.display.pixel(x + width // 2, y + 20) == TITLE_BAR_RGB, what="the title bar")
        path = os.path.join(self.folder, f"window-{scale}.png")
        self.display.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
        return path

    def reference(self, name, resize=None):
        """A skin picture on the title bar's colour, as the screen should show it."""
        path = os.path.join(self.folder, f"reference-{name}-{resize}.png")
        command = ["convert", os.path.join(ART, name), "-background", TITLE_BAR, "-flatten"]
        command += ["-resize", resize] if resize else []
        subprocess.run([*command, path], check=True)
        return Picture(path)

    def crop(self, path, box):
        x, y, width, height = box
        cropped = path.replace(".png", f"-{x}-{y}.png")
        subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", cropped], check=True)
        return Picture(cropped)

    def test_the_logo_is_drawn_from_its_fine_rendering(self):
        # The logo sits 8, 5 into the window (ring and title bar), 32 pixels wide: 64 device pixels.
        shown = self.crop(self.window_picture(2), (16, 10, 64, 64))
        fine = difference(shown, self.reference("logo@2x.png"))
        scaled_up = difference(shown, self.reference("logo.png", "200%"))
        self.assertLess(fine, 2.0)
        self.assertLess(fine * 3, scaled_up, (fine, scaled_up))

    def test_the_corners_are_cut_at_device_pixels(self):
        corner = self.crop(self.window_picture(2), (0, 0, 24, 24))
        # The screen behind is black; each row of the corner is where the window starts.
        starts = []
        for y in range(corner.height):
            row = [corner.pixel(x, y) != (0, 0, 0) for x in range(corner.width)]
            starts.append(row.index(True) if True in row else corner.width)
        self.assertEqual(starts[-1], 0)
        self.assertGreater(starts[0], 4)
        # Steps of the toolkit's own pixels would come in pairs of rows.
        self.assertTrue(any(starts[y] != starts[y + 1] for y in range(0, len(starts) - 1, 2)), starts)


if __name__ == "__main__":
    unittest.main()
