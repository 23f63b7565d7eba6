"""The page's picture against the tool's PNG of the same setting: the bitmap glyphs and the axis
lines on exactly the same pixels, the curves' pixels within one pixel of the tool's."""
import io
import os
import subprocess
import tempfile
import unittest

import numpy
from PIL import Image
from selenium.webdriver.common.by import By

from browser import Browser, single_file_url

TOOL = os.environ.get('TOMOVEIL_SIM', 'build/tools/tomoveil-sim')

# The plot rectangles in canvas fractions (left, bottom, right, top), where the curves are.
RECTS = [(0.09, 0.59, 0.49, 0.97), (0.59, 0.59, 0.99, 0.97), (0.09, 0.09, 0.99, 0.47)]
SETTINGS = [
    ('defaults', 21, []),
    ('narrow pulse, deep material', 4, ['bandwidth=300', 'materialDepth=900', 'featureWidth=20']),
    ('time domain', 9, ['octType=0', 'materialDepth=150']),
]


def tool_png(seed, assignments, width, height, scale):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'figure.png')
        extra = ['--scale', str(scale)] if scale != 1 else []
        subprocess.run([TOOL, '--seed', str(seed), '--scan', '--size', f'{width}x{height}',
                        '--png', path, *extra, *assignments], check=True, capture_output=True)
        return numpy.asarray(Image.open(path).convert('RGB')).astype(int)


def curve_mask(picture):
    """Pixels coloured by a curve (not black, not the grey-white ink), inside a plot rectangle."""
    height, width, _ = picture.shape
    coloured = (picture.max(axis=2) > 60) & (picture.max(axis=2) - picture.min(axis=2) > 60)
    inside = numpy.zeros((height, width), bool)
    for left, bottom, right, top in RECTS:
        inside[round((1 - top) * height):round((1 - bottom) * height),
               round(left * width):round(right * width)] = True
    return coloured & inside, inside


def near(mask, other):
    """The pixels of mask with a pixel of other within one pixel."""
    grown = other.copy()
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            grown |= numpy.roll(numpy.roll(other, dy, axis=0), dx, axis=1)
    return mask & grown


class PictureTest(unittest.TestCase):
    def compare(self, scale):
        browser = Browser(width=1100, height=860, scale=scale)
        try:
            for name, seed, assignments in SETTINGS:
                with self.subTest(name, scale=scale):
                    fragment = '#' + '&'.join([f'seed={seed}', *assignments])
                    browser.open(single_file_url() + fragment)
                    canvas = browser.driver.find_element(By.ID, 'graph-canvas')
                    width, height = browser.js('const c = arguments[0]; return [c.width, c.height]',
                                               canvas)
                    shot = Image.open(io.BytesIO(canvas.screenshot_as_png)).convert('RGB')
                    self.assertEqual(shot.size, (width, height))
                    page = numpy.asarray(shot).astype(int)
                    tool = tool_png(seed, assignments, width, height, scale)
                    self.check(page, tool)
        finally:
            browser.close()

    def check(self, page, tool):
        page_curves, inside = curve_mask(page)
        tool_curves, _ = curve_mask(tool)
        # Outside the plot rectangles: glyphs, ticks and axis lines, exactly the same pixels.
        ink = lambda p: (p.min(axis=2) > 128) & ~inside
        page_ink, tool_ink = ink(page), ink(tool)
        wrong = numpy.argwhere(page_ink != tool_ink)
        self.assertEqual(len(wrong), 0, f'{len(wrong)} text or axis pixels differ, first '
                                        f'(row, column) {wrong[:5].tolist()}')
        for a, b in ((page_curves, tool_curves), (tool_curves, page_curves)):
            share = near(a, b).sum() / max(a.sum(), 1)
            self.assertGreaterEqual(share, 0.99)

    def test_same_picture_at_one_device_pixel_per_pixel(self):
        self.compare(1)

    def test_same_picture_at_two_device_pixels_per_pixel(self):
        if b'--scale' not in subprocess.run([TOOL, '--help'], capture_output=True).stdout:
            self.skipTest('the tool draws at one device pixel per pixel only')
        self.compare(2)


if __name__ == '__main__':
    unittest.main()
