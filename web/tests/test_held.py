"""The page on the screens students hold, in headless Chromium with the devices' touch: a laptop
side by side, a phone and a tablet upright with the graphs kept in view over the panel and one
finger scrolling the page, a phone sideways with the header out of the graphs' way; a fractional
pixel ratio drawn sharp; the wheel and a touchpad's pinch zooming a graph."""
import io
import unittest

import numpy
from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser, single_file_url
from test_numbers import native_json

LONG_NOTE = ['refractiveIndex=0.01', 'ccdElements=2000', 'refractiveIndex=3']


def rect(browser, element_id):
    return browser.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                      'return [r.left, r.top, r.right, r.bottom]', element_id)


def in_view(browser, box):
    width, height = browser.js('return [innerWidth, innerHeight]')
    return box[0] >= 0 and box[1] >= -0.5 and box[2] <= width + 0.5 and box[3] <= height + 0.5


def canvas_picture(browser):
    """The graphs as the screen shows them, without a focused graph's outline, and without the
    right edge where a phone's scroll bar shows for a while after a scroll."""
    browser.js('document.activeElement.blur()')
    png = browser.driver.find_element(By.ID, 'graph-canvas').screenshot_as_png
    return numpy.asarray(Image.open(io.BytesIO(png)).convert('RGB'))[:, :-16]


def touch(browser, kind, points):
    browser.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
        'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)]})


def swipe(browser, paths, steps=8):
    """Fingers moved together, each from its start to its end, as touch events."""
    touch(browser, 'touchStart', [start for start, _ in paths])
    for k in range(1, steps + 1):
        touch(browser, 'touchMove', [(a[0] + (b[0] - a[0]) * k / steps,
                                      a[1] + (b[1] - a[1]) * k / steps) for a, b in paths])
    touch(browser, 'touchEnd', [])


class UprightTest(unittest.TestCase):
    def test_phone_and_tablet_keep_the_graphs_in_view_while_a_slider_moves(self):
        for width, height in ((360, 740), (768, 1024)):
            with self.subTest(size=f'{width}x{height}'):
                browser = Browser(width=width, height=height, mobile=True, scale=2)
                try:
                    browser.open(single_file_url() + '#seed=7')
                    graphs = rect(browser, 'graphs')
                    panel = rect(browser, 'panel')
                    self.assertGreaterEqual(panel[1], graphs[3] - 1, 'stacked')
                    self.assertGreaterEqual(graphs[2] - graphs[0], width - 1)
                    browser.driver.find_element(By.ID, 'tab-2').click()
                    # The last slider of the longest page, brought into view as a finger would.
                    slider = browser.js('''
                        const all = [...document.querySelectorAll('#page-2 input[type=range]')];
                        const last = all.filter(s => !s.disabled).pop();
                        last.scrollIntoView({block: 'end'});
                        return last.id;''')
                    self.assertGreater(browser.js('return scrollY'), 0)
                    before = canvas_picture(browser)
                    browser.driver.find_element(By.ID, slider).send_keys(Keys.ARROW_RIGHT * 3)
                    browser.settle()
                    for element_id in ('graphs', slider, 'statusbar'):
                        self.assertTrue(in_view(browser, rect(browser, element_id)),
                                        f'{element_id} at {rect(browser, element_id)}')
                    self.assertFalse(numpy.array_equal(canvas_picture(browser), before))
                finally:
                    browser.close()

    def test_one_finger_scrolls_the_page_and_two_move_the_graph(self):
        browser = Browser(width=360, height=740, mobile=True, scale=2)
        try:
            browser.open(single_file_url() + '#seed=7')
            graphs = rect(browser, 'graphs')
            middle = (graphs[0] + graphs[2]) / 2
            sent = browser.js('return document.documentElement.dataset.sent')
            hint = lambda: browser.driver.find_element(By.ID, 'status-hint').text
            self.assertEqual(hint(), '')
            swipe(browser, [((middle, graphs[3] - 40), (middle, graphs[1] + 40))])
            browser.wait(lambda: browser.js('return scrollY') > 100, what='the page to scroll')
            self.assertEqual(browser.js('return document.documentElement.dataset.sent'), sent,
                             'one finger moved a graph')
            self.assertIn('two fingers move a graph', hint())
            # Said the first time only.
            browser.js("document.getElementById('status-hint').textContent = ''")
            swipe(browser, [((middle, graphs[1] + 40), (middle, graphs[3] - 40))])
            self.assertEqual(hint(), '')
            # Two fingers move the scatter graph, then a double tap gives it back its range.
            browser.js('scrollTo(0, 0)')
            browser.settle()
            before = canvas_picture(browser)
            y = graphs[1] + 0.75 * (graphs[3] - graphs[1])
            swipe(browser, [((100, y), (160, y - 10)), ((200, y), (260, y - 10))])
            browser.settle()
            self.assertFalse(numpy.array_equal(canvas_picture(browser), before))
            for _ in range(2):
                touch(browser, 'touchStart', [(150, y)])
                touch(browser, 'touchEnd', [])
            browser.settle()
            self.assertTrue(numpy.array_equal(canvas_picture(browser), before))
        finally:
            browser.close()

    def test_the_status_line_wraps_and_is_read_whole(self):
        browser = Browser(width=360, height=740, mobile=True, scale=2)
        try:
            browser.open(single_file_url() + '#' + '&'.join(['seed=7', *LONG_NOTE]))
            note = native_json(7, LONG_NOTE, False)['limitNote']
            shown = browser.driver.find_element(By.ID, 'status-note')
            self.assertEqual(shown.text, note)
            self.assertLessEqual(browser.js('const e = arguments[0];'
                                            'return e.scrollWidth - e.clientWidth', shown), 0)
            self.assertTrue(in_view(browser, rect(browser, 'status-note')))
        finally:
            browser.close()


class SidewaysAndLaptopTest(unittest.TestCase):
    def test_sideways_the_header_leaves_the_graphs_their_height(self):
        browser = Browser(width=740, height=360, mobile=True, scale=2)
        try:
            browser.open(single_file_url() + '#seed=7')
            graphs = rect(browser, 'graphs')
            self.assertLessEqual(rect(browser, 'toolbar')[3], 40)
            self.assertGreaterEqual(graphs[3] - graphs[1], 280)
            self.assertTrue(in_view(browser, graphs), graphs)
        finally:
            browser.close()

    def test_a_laptop_keeps_graphs_and_panel_side_by_side(self):
        browser = Browser(width=1366, height=768)
        try:
            browser.open(single_file_url() + '#seed=7')
            graphs, panel = rect(browser, 'graphs'), rect(browser, 'panel')
            self.assertGreaterEqual(panel[0], graphs[2] - 1)
            self.assertTrue(in_view(browser, graphs))
            self.assertEqual(browser.js('return scrollY'), 0)
        finally:
            browser.close()


class PointerTest(unittest.TestCase):
    def test_a_fractional_pixel_ratio_is_drawn_at_the_screens_pixels(self):
        browser = Browser(width=1100, height=860, scale=1.25)
        try:
            browser.open(single_file_url() + '#seed=7')
            width, height = browser.js('const r = document.getElementById("graph-canvas")'
                                       '.getBoundingClientRect(); return [r.width, r.height]')
            size = browser.js('return [page.size.width, page.size.height]')
            self.assertEqual(size, [round(width * 1.25), round(height * 1.25)])
            shot = canvas_picture(browser)
            self.assertEqual(list(shot.shape[:2]), [size[1], size[0] - 16])
        finally:
            browser.close()

    def test_the_wheel_and_a_touchpad_pinch_zoom_the_graph_under_the_pointer(self):
        browser = Browser(width=1100, height=860)
        try:
            browser.open(single_file_url() + '#seed=7')
            graphs = rect(browser, 'graphs')
            at = lambda fx, fy: (graphs[0] + fx * (graphs[2] - graphs[0]),
                                 graphs[1] + fy * (graphs[3] - graphs[1]))
            before = canvas_picture(browser)

            def wheel(point, delta, modifiers=0):
                browser.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                    'type': 'mouseWheel', 'x': point[0], 'y': point[1], 'deltaX': 0,
                    'deltaY': delta, 'modifiers': modifiers})
                browser.settle()

            # Between the graphs the wheel does nothing.
            sent = browser.js('return document.documentElement.dataset.sent')
            wheel(at(0.54, 0.25), -100)
            self.assertEqual(browser.js('return document.documentElement.dataset.sent'), sent)
            for name, delta, modifiers in (('wheel', -100, 0), ('pinch', -8, 2)):
                with self.subTest(name):
                    wheel(at(0.3, 0.2), delta, modifiers)
                    self.assertFalse(numpy.array_equal(canvas_picture(browser), before))
                    browser.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                        'type': 'mouseMoved', 'x': at(0.3, 0.2)[0], 'y': at(0.3, 0.2)[1]})
                    browser.driver.find_element(By.ID, 'graph-0').send_keys(Keys.SPACE)
                    # Off the graphs again, the pointer reads (and marks) nothing.
                    browser.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                        'type': 'mouseMoved', 'x': at(0.54, 0.25)[0], 'y': at(0.54, 0.25)[1]})
                    browser.settle()
                    self.assertTrue(numpy.array_equal(canvas_picture(browser), before))
        finally:
            browser.close()


if __name__ == '__main__':
    unittest.main()
