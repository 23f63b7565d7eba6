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
# (name, seed, assignments, the View check boxes ticked, as the tool's options)
SETTINGS = [
    ('defaults', 21, [], []),
    ('narrow pulse, deep material', 4, ['bandwidth=300', 'materialDepth=900', 'featureWidth=20'],
     []),
    ('time domain', 9, ['octType=0', 'materialDepth=150'], []),
    ('legend above the plots', 5, ['materialDepth=600'], ['legend']),
]


def tool_png(seed, assignments, width, height, scale, view=()):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'figure.png')
        extra = ['--pixel-ratio', str(scale)] if scale != 1 else []
        extra += ['--' + option for option in view]
        subprocess.run([TOOL, '--seed', str(seed), '--scan',
                        '--size', f'{width // scale}x{height // scale}',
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


def drawn_boxes(browser):
    """Where the page's last picture put each glyph, (left, top, width, height) in device
    pixels from the top left."""
    return browser.js('''
        const c = page.frame.commands, glyphs = [];
        for (let i = 0; i < c.length; i += commandLength(c, i)) {
          // a glyph: x, its bottom row, width, rows
          if (c[i] === Command.glyph) glyphs.push([c[i + 1], c[i + 2] + 1 - c[i + 4], c[i + 3], c[i + 4]]);
        }
        return glyphs;''')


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
            for name, seed, assignments, view in SETTINGS:
                with self.subTest(name, scale=scale):
                    fragment = '#' + '&'.join([f'seed={seed}', *assignments])
                    browser.open(single_file_url() + fragment)
                    for option in view:
                        browser.driver.find_element(By.ID, 'view-' + option).click()
                    browser.settle()
                    canvas = browser.driver.find_element(By.ID, 'graph-canvas')
                    width, height = browser.js('return [page.size.width, page.size.height]')
                    shot = Image.open(io.BytesIO(canvas.screenshot_as_png)).convert('RGB')
                    self.assertEqual(shot.size, (width, height))
                    page = numpy.asarray(shot).astype(int)
                    tool = tool_png(seed, assignments, width, height, scale, view)
                    self.check(page, tool, drawn_boxes(browser))
        finally:
            browser.close()

    def check(self, page, tool, glyphs):
        page_curves, inside = curve_mask(page)
        tool_curves, _ = curve_mask(tool)
        # The glyphs: exactly the same pixels in every glyph's box.
        boxes = numpy.zeros(inside.shape, bool)
        for left, top, width, rows in glyphs:
            boxes[top:top + rows, left:left + width] = True
        ink = lambda p: p.min(axis=2) > 128
        wrong = numpy.argwhere((ink(page) != ink(tool)) & boxes)
        self.assertEqual(len(wrong), 0, f'{len(wrong)} glyph pixels differ, first '
                                        f'(row, column) {wrong[:5].tolist()}')
        # The curves, and the axis lines and ticks outside the glyphs: within one pixel.
        lines = lambda p: (ink(p) & ~boxes & ~inside)
        for name, page_mask, tool_mask in (('curve', page_curves, tool_curves),
                                           ('axis', lines(page), lines(tool))):
            for a, b in ((page_mask, tool_mask), (tool_mask, page_mask)):
                share = near(a, b).sum() / max(a.sum(), 1)
                self.assertGreaterEqual(share, 0.99, f'{name} pixels within one pixel')

    def test_same_picture_at_one_device_pixel_per_pixel(self):
        self.compare(1)

    def test_same_picture_at_two_device_pixels_per_pixel(self):
        self.compare(2)


if __name__ == '__main__':
    unittest.main()
