"""The page as a person uses it in headless Chromium: opened from the file and from a server on
127.0.0.1, its controls by keyboard and pointer, the graphs by mouse, fingers and keys, the
address, the files it saves and opens, its layout at laptop and phone widths, and an
accessibility audit."""
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse

import numpy
from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import Browser, BrowserTest, Server, accessible, build_folder, single_file_url
from test_numbers import differences, native_json

AXE = os.path.join(os.path.dirname(__file__), 'node_modules', 'axe-core', 'axe.min.js')


def picture(browser):
    """The graphs as the screen shows them, without the focused graph's outline."""
    browser.js('document.activeElement.blur()')
    canvas = browser.driver.find_element(By.ID, 'graph-canvas')
    return numpy.asarray(Image.open(io.BytesIO(canvas.screenshot_as_png)).convert('RGB'))


def fragment(browser):
    return [urllib.parse.unquote(p) for p in browser.js('return location.hash').lstrip('#').split('&')]


class PageTest(BrowserTest):
    def setUp(self):
        self.browser.open(single_file_url() + '#seed=7')
        self.driver = self.browser.driver

    def control(self, name):
        return self.driver.find_element(By.ID, 'control-' + name)

    def show_page(self, title):
        self.driver.find_element(By.XPATH, f'//button[@role="tab"][text()="{title}"]').click()

    def status(self):
        return self.browser.js('return page.status')

    def test_opens_from_a_local_server_as_from_the_file(self):
        server = Server(os.path.join(build_folder(), 'page'))
        try:
            from_file = picture(self.browser)
            self.browser.open(server.url + '#seed=7')
            self.assertEqual(self.driver.title, 'Tomoveil OCT Simulation')
            served = picture(self.browser)
            self.assertEqual(served.shape, from_file.shape)
            self.assertEqual(numpy.argwhere(served != from_file)[:5].tolist(), [])
        finally:
            server.close()

    def test_panel_is_the_controls_table_in_tab_order(self):
        # Tab from the first page tab walks its page's controls in the panel's order.
        names = self.browser.js('return Object.keys(page.controls)')
        material = [n for n in names if self.browser.js('return page.controls[arguments[0]].page', n) == 'Material']
        self.driver.find_element(By.ID, 'tab-0').click()
        reached = []
        for _ in material:
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.driver.switch_to.active_element.get_attribute('id'))
        self.assertEqual(reached, ['control-' + n for n in material])
        # Every control is labelled by the table's text; sliders carry its range.
        width = self.control('featureWidth')
        self.assertEqual((width.get_attribute('min'), width.get_attribute('max')), ('1', '100'))
        label = self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-featureWidth]')
        self.assertEqual(label.text, 'Feature width (microns):')
        for name in names:
            self.assertTrue(self.driver.find_elements(By.CSS_SELECTOR, f'[id^=control-{name}]'), name)
        self.assertEqual(len(names), 37)

    def test_keys_on_a_slider_recompute_and_the_links_move_theirs(self):
        self.show_page('Pulse')
        before = picture(self.browser)
        self.control('wavelength').send_keys(Keys.ARROW_RIGHT)
        self.browser.settle()
        self.assertIn('wavelength=651', fragment(self.browser))
        self.assertFalse(numpy.array_equal(picture(self.browser), before))
        # The span follows the pulse while linked, and its slider is disabled; released, it is not.
        self.show_page('OCT')
        span = self.control('ccdSpan')
        self.assertFalse(span.is_enabled())
        link = self.control('linkCcdSpan')
        self.assertEqual(link.get_attribute('aria-pressed'), 'true')
        link.send_keys(Keys.SPACE)
        self.browser.settle()
        self.assertEqual(link.get_attribute('aria-pressed'), 'false')
        self.assertTrue(span.is_enabled())

    def test_effects_page_rolls_the_deep_peaks_off(self):
        # The fourth page holds the spectrometer's roll-off and the noise model, off until a
        # user moves them.
        self.show_page('Effects')
        fill = self.control('elementFill')
        self.assertTrue(fill.is_displayed())
        self.assertEqual(fill.get_attribute('value'), '0')
        label = self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-elementFill]')
        self.assertEqual(label.text, 'Element fill (%):')
        before = picture(self.browser)
        fill.send_keys(Keys.END)
        self.browser.settle()
        self.assertIn('elementFill=100', fragment(self.browser))
        self.assertFalse(numpy.array_equal(picture(self.browser), before))
        fill.send_keys(Keys.HOME)
        self.browser.settle()
        self.assertNotIn('elementFill=100', fragment(self.browser))
        self.assertTrue(numpy.array_equal(picture(self.browser), before))
        # The negative delays, ticked with the space bar: the scatter graph reaches above the
        # surface by the 147 measured steps of 1.674 microns, and still ends with the material.
        # The Effects page is taller than the window: the scatter graph is seen scrolled down.
        bottom = 'window.scrollTo(0, document.documentElement.scrollHeight)'
        self.browser.js(bottom)
        unticked = picture(self.browser)
        self.control('negativeDelays').send_keys(Keys.SPACE)
        self.browser.settle()
        self.assertIn('negativeDelays=1', fragment(self.browser))
        self.browser.wait(lambda: self.browser.js(
            'const d = document.documentElement.dataset; return d.described === d.painted'),
            what='the descriptions')
        description = accessible(self.browser, 'graph-2')[2]
        self.assertTrue(description.startswith('Scatter graph, depth -246 to 250 microns'),
                        description)
        self.browser.js(bottom)
        self.assertFalse(numpy.array_equal(picture(self.browser), unticked))
        self.browser.js('window.scrollTo(0, 0)')
        # Shot noise, chosen with the pointer, draws other noise; uniform again, the same.
        # Each click scrolls the page down to the choice: the whole canvas in view again after.
        shown = picture(self.browser)
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-noiseModel-1]').click()
        self.browser.settle()
        self.assertIn('noiseModel=1', fragment(self.browser))
        self.browser.js('window.scrollTo(0, 0)')
        self.assertFalse(numpy.array_equal(picture(self.browser), shown))
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-noiseModel-0]').click()
        self.browser.settle()
        self.browser.js('window.scrollTo(0, 0)')
        self.assertTrue(numpy.array_equal(picture(self.browser), shown))

    def test_b_scan_comes_beside_the_graphs_and_goes_again(self):
        # "Show B-scan" on the Effects page, clicked: the B-scan's speckle in grey levels beside
        # the three graphs, whose bands keep their share, a fourth band named for it with its
        # text; clicked again, the picture is the one before.
        self.show_page('Effects')
        before = picture(self.browser)
        scatter = self.driver.find_element(By.ID, 'graph-2').rect['width']
        box = self.control('bScan')
        self.driver.execute_script('arguments[0].scrollIntoView()', box)
        ActionChains(self.driver).move_to_element(box).click().perform()
        self.browser.settle(timeout=60)
        # The whole canvas in view again for its picture.
        self.browser.js('window.scrollTo(0, 0)')
        self.assertTrue(self.status()['bScanShown'])
        self.assertIn('bScan=1', fragment(self.browser))
        shot = picture(self.browser)
        height, width = shot.shape[:2]
        image = shot[int(height * 0.3):int(height * 0.7), int(width * 0.7):int(width * 0.9)]
        self.assertTrue((image[:, :, 0] == image[:, :, 1]).all() and
                        (image[:, :, 1] == image[:, :, 2]).all(), 'the image is not grey')
        self.assertGreater(len(numpy.unique(image[:, :, 0])), 50)
        band = self.driver.find_element(By.ID, 'graph-3')
        self.assertTrue(band.is_displayed())
        self.assertEqual(band.get_attribute('aria-label'), 'B-scan')
        self.assertLess(self.driver.find_element(By.ID, 'graph-2').rect['width'], 0.65 * scatter)
        text = self.browser.wait(lambda: self.driver.find_element(By.ID, 'graph-3-text')
                                 .get_attribute('textContent'), what='the B-scan\'s text')
        self.assertTrue(text.startswith('B-scan image, 256 lines across 1 mm'), text)
        self.assertIn('256 lines measured', text)
        self.check_graphs_beside_b_scan()
        ActionChains(self.driver).move_to_element(box).click().perform()
        self.browser.settle()
        self.assertFalse(band.is_displayed())
        self.browser.js('window.scrollTo(0, 0)')
        self.assertTrue(numpy.array_equal(picture(self.browser), before))

    def test_b_scan_depths_follow_the_measured_axis_above_the_reference(self):
        # The reference 100 microns inside the material: the B-scan's depths start at its zero
        # delay, and with the negative delays shown the layers above the reference come in
        # above it, the depth numbers and the description starting where the bottom graph's
        # axis does.
        depths = re.compile(r'depth (-?[\d.]+) to (-?[\d.]+) microns')
        shown = {}
        for negative in (0, 1):
            self.browser.open(single_file_url() +
                              f'#seed=3&bScan=1&referenceDepth=100&negativeDelays={negative}')
            self.browser.settle(timeout=60)
            text = self.browser.wait(
                lambda: self.driver.find_element(By.ID, 'graph-3-text').get_attribute(
                    'textContent'), what='the B-scan\'s text')
            match = depths.search(text)
            self.assertTrue(match, text)
            width = self.browser.js('return page.size.width')
            # The numbers left of the colour bar's: the depths and the lateral positions.
            numbers = [float(t) for t, box in painted_texts(self.browser)
                       if 0.6 * width < box[0] < 0.92 * width and re.fullmatch(r'-?[0-9.]+', t)]
            shown[negative] = (float(match.group(1)), float(match.group(2)),
                               [n for n in numbers if n < 0])
        self.assertEqual(shown[0][0], 100)
        self.assertEqual(shown[0][2], [])
        self.assertLess(shown[1][0], 0)
        self.assertEqual(shown[1][1], shown[0][1])
        self.assertTrue(shown[1][2], 'no depth number above the surface')
        self.assertGreaterEqual(min(shown[1][2]), shown[1][0])

    def check_graphs_beside_b_scan(self):
        # Beside the B-scan the three graphs keep the left 60 % of the canvas: the mouse reads
        # the graph drawn under it and a drag moves that one, also where the bands of the whole
        # canvas would find another graph or none; over the B-scan nothing is read or moved.
        status = self.driver.find_element(By.ID, 'status-pointer')
        box = self.driver.find_element(By.ID, 'graphs')
        w, h = box.size['width'], box.size['height']
        move = lambda x, y: ActionChains(self.driver).move_to_element_with_offset(
            box, int((x - 0.5) * w), int((y - 0.5) * h)).perform()
        for x, y, title in ((0.07, 0.2, 'Pulse'), (0.40, 0.2, 'Spectra'),
                            (0.07, 0.7, 'Actual and measured scatter'), (0.8, 0.2, None),
                            (0.55, 0.7, 'Actual and measured scatter'), (0.8, 0.7, None)):
            with self.subTest(x=x, y=y):
                move(x, y)
                self.browser.settle()
                if title:
                    self.assertTrue(status.text.startswith(title + ' at '), status.text)
                else:
                    self.assertEqual(status.text, '')
        self.browser.js('window.scrollTo(0, 0)')
        still = picture(self.browser)
        self.drag('left', (0.85, 0.3), (0.7, 0.6))
        self.browser.js('window.scrollTo(0, 0)')
        self.assertTrue(numpy.array_equal(picture(self.browser), still))
        self.drag('left', (0.40, 0.2), (0.5, 0.3))
        self.browser.js('window.scrollTo(0, 0)')
        moved = picture(self.browser)
        self.assertFalse(numpy.array_equal(moved, still))
        # Only the spectra graph, between the pulse graph and the B-scan, changed.
        columns = numpy.flatnonzero((moved != still).any(axis=(0, 2)))
        width = moved.shape[1]
        self.assertGreater(columns.min(), 0.27 * width)
        self.assertLess(columns.max(), 0.62 * width)
        move(0.45, 0.25)
        ActionChains(self.driver).send_keys(' ').perform()
        self.browser.settle()
        move(0.8, 0.7)
        self.browser.settle()
        self.browser.js('window.scrollTo(0, 0)')
        self.assertTrue(numpy.array_equal(picture(self.browser), still))

    def test_refractive_index_is_taken_on_enter(self):
        field = self.control('refractiveIndex')
        field.clear()
        field.send_keys('1.5')
        self.browser.settle()
        self.assertNotIn('refractiveIndex=1.5', fragment(self.browser))
        field.send_keys(Keys.ENTER)
        self.browser.settle()
        self.assertIn('refractiveIndex=1.5', fragment(self.browser))
        field.clear()
        field.send_keys('seven' + Keys.ENTER)
        self.browser.settle()
        # Said once, and the field back at the index in use.
        note = self.driver.find_element(By.ID, 'status-note').text
        self.assertEqual(note.count('refused'), 1, note)
        self.assertEqual(field.get_attribute('value'), '1.5')
        # The same text again is refused again.
        self.browser.js("document.getElementById('status-note').textContent = ''")
        field.clear()
        field.send_keys('seven' + Keys.ENTER)
        self.browser.settle()
        self.assertIn('refused', self.driver.find_element(By.ID, 'status-note').text)

    def drag(self, button, start, end):
        """A real mouse drag over the graphs from and to (x, y) in fractions of their box."""
        box = self.driver.find_element(By.ID, 'graphs')
        w, h = box.size['width'], box.size['height']
        at = lambda p: (int(p[0] * w - w / 2), int(p[1] * h - h / 2))
        chain = ActionChains(self.driver).move_to_element_with_offset(box, *at(start))
        if button == 'left':
            chain.click_and_hold()
        else:
            chain.context_click()  # a right press; its release comes after the motion below
        chain.perform()
        if button == 'right':
            # WebDriver has no right-button hold: the press and release go through the browser's
            # own input events.
            self.cdp_mouse('mousePressed', *self.box_point(start), 'right')
            for k in range(1, 6):
                p = [start[i] + (end[i] - start[i]) * k / 5 for i in (0, 1)]
                self.cdp_mouse('mouseMoved', *self.box_point(p), 'right', buttons=2)
            self.cdp_mouse('mouseReleased', *self.box_point(end), 'right')
        else:
            ActionChains(self.driver).move_to_element_with_offset(box, *at(end)).release().perform()
        self.browser.settle()

    def box_point(self, p):
        r = self.browser.js('const r = document.getElementById("graphs").getBoundingClientRect();'
                            'return [r.left, r.top, r.width, r.height]')
        return r[0] + p[0] * r[2], r[1] + p[1] * r[3]

    def cdp_mouse(self, kind, x, y, button, buttons=0):
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': kind, 'x': x, 'y': y, 'button': button, 'buttons': buttons, 'clickCount': 1})

    def test_mouse_moves_and_zooms_a_graph_and_space_restores_it(self):
        before = picture(self.browser)
        for button in ('left', 'right'):
            with self.subTest(button):
                self.drag(button, (0.2, 0.2), (0.35, 0.3))
                moved = picture(self.browser)
                self.assertFalse(numpy.array_equal(moved, before))
                # Only the pulse graph (top left) changed.
                h, w, _ = moved.shape
                self.assertTrue(numpy.array_equal(moved[:, w // 2 + 40:], before[:, w // 2 + 40:]))
                ActionChains(self.driver).send_keys(' ').perform()
                self.browser.settle()
                self.assertTrue(numpy.array_equal(picture(self.browser), before))

    def test_pointer_and_keys_read_the_curves_and_the_nearest_peak(self):
        # The mouse resting over the scatter graph reads it in a live status line, which a
        # screen reader speaks, and marks it; away from the graphs both go. Enter on the focused
        # graph puts the keys' cursor there, Right moves it deeper, Escape takes it away. Over
        # wavelength the spectra are read in nm.
        peak = re.compile(r'^Actual and measured scatter at ([\d.]+) microns; .* nearest peak at '
                          r'[\d.]+ microns, -?[\d.]+ dB, [\d.]+ microns wide at -3 dB\.$')
        status = self.driver.find_element(By.ID, 'status-pointer')
        self.assertEqual((status.get_attribute('role'), status.get_attribute('aria-live')),
                         ('status', 'polite'))
        reading = lambda: status.text
        before = picture(self.browser)
        box = self.driver.find_element(By.ID, 'graphs')
        w, h = box.size['width'], box.size['height']
        move = lambda x, y: ActionChains(self.driver).move_to_element_with_offset(
            box, int((x - 0.5) * w), int((y - 0.5) * h)).perform()
        depths = []
        for x in (0.3, 0.6):
            move(x, 0.75)
            self.browser.settle()
            self.assertRegex(reading(), peak)
            depths.append(float(peak.match(reading()).group(1)))
        self.assertLess(depths[0], depths[1])
        self.assertFalse(numpy.array_equal(picture(self.browser), before))
        move(0.54, 0.2)
        self.browser.settle()
        self.assertEqual(reading(), '')
        self.assertTrue(numpy.array_equal(picture(self.browser), before))

        graph = self.driver.find_element(By.ID, 'graph-2')
        graph.send_keys(Keys.ENTER)
        self.browser.settle()
        centre = float(peak.match(reading()).group(1))
        graph.send_keys(Keys.ARROW_RIGHT)
        self.browser.settle()
        self.assertGreater(float(peak.match(reading()).group(1)), centre)
        graph.send_keys(Keys.ESCAPE)
        self.browser.settle()
        self.assertEqual(reading(), '')
        self.assertTrue(numpy.array_equal(picture(self.browser), before))

        self.driver.find_element(By.CSS_SELECTOR, 'label[for=view-wavelength]').click()
        try:
            move(0.75, 0.2)
            self.browser.settle()
            self.assertRegex(reading(), r'^Spectra at [\d.]+ nm; pulse spectrum: -?[\d.]+ dB; ')
        finally:
            self.driver.find_element(By.CSS_SELECTOR, 'label[for=view-wavelength]').click()
            move(0.54, 0.2)
            self.browser.settle()

    def test_keys_move_zoom_and_restore_a_focused_graph(self):
        before = picture(self.browser)
        graph = self.driver.find_element(By.ID, 'graph-2')
        self.assertIn('scatter', graph.get_attribute('aria-label'))
        for keys in (Keys.ARROW_LEFT, Keys.ARROW_UP, '+', '-' + '-'):
            with self.subTest(keys):
                graph.send_keys(keys)
                self.browser.settle()
                self.assertFalse(numpy.array_equal(picture(self.browser), before))
                graph.send_keys(' ')
                self.browser.settle()
                self.assertTrue(numpy.array_equal(picture(self.browser), before))

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind,
            'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)]})

    def test_fingers_move_pinch_and_double_tap_a_graph(self):
        before = picture(self.browser)
        start = self.box_point((0.3, 0.75))
        end = self.box_point((0.5, 0.7))
        # One finger moves the scatter graph's data.
        self.touch('touchStart', [start])
        for k in range(1, 6):
            self.touch('touchMove', [(start[0] + (end[0] - start[0]) * k / 5,
                                      start[1] + (end[1] - start[1]) * k / 5)])
        self.touch('touchEnd', [])
        self.browser.settle()
        moved = picture(self.browser)
        self.assertFalse(numpy.array_equal(moved, before))
        # A double tap gives it back its automatic range.
        for _ in range(2):
            self.touch('touchStart', [start])
            self.touch('touchEnd', [])
        self.browser.settle()
        self.assertTrue(numpy.array_equal(picture(self.browser), before))
        # Two fingers spreading apart zoom it in.
        a, b = self.box_point((0.4, 0.75)), self.box_point((0.6, 0.75))
        self.touch('touchStart', [a, b])
        for k in range(1, 6):
            self.touch('touchMove', [(a[0] - 10 * k, a[1]), (b[0] + 10 * k, b[1])])
        self.touch('touchEnd', [])
        self.browser.settle()
        self.assertFalse(numpy.array_equal(picture(self.browser), before))

    def test_address_holds_the_state_and_reopens_it(self):
        self.show_page('OCT')
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-spreadOver-1]').click()
        self.show_page('Material')
        self.control('materialDepth').send_keys(Keys.END)
        self.browser.settle()
        address = self.driver.current_url
        self.assertIn('spreadOver=1', fragment(self.browser))
        self.assertIn('materialDepth=2000', fragment(self.browser))
        shown = picture(self.browser), self.status()['positions']
        self.driver.get('about:blank')
        self.browser.open(address)
        self.assertTrue(numpy.array_equal(picture(self.browser), shown[0]))
        self.assertEqual(self.status()['positions'], shown[1])
        # Reset goes back to the defaults with the same seed.
        self.driver.find_element(By.ID, 'reset').click()
        self.browser.settle()
        self.assertEqual(fragment(self.browser), ['seed=7'])

    def test_address_carries_the_view_as_the_windows_link_does(self):
        # The View choices and a moved graph join the address, and an address with them shows
        # them again; unticked, an item leaves it.
        self.browser.open(single_file_url() + '#seed=7&view.legend=1&view.textSize=2'
                          '&view.spectraOverWavelength=1')
        legend = self.driver.find_element(By.ID, 'view-legend')
        self.assertTrue(legend.is_selected())
        self.assertTrue(self.driver.find_element(By.ID, 'view-wavelength').is_selected())
        described = lambda: self.driver.find_element(By.ID, 'graph-1-text').get_attribute(
            'textContent')
        self.browser.wait(lambda: described().startswith('Spectra graph, wavelength '),
                          what='the spectra described over wavelength')
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=view-wavelength]').click()
        self.browser.settle()
        self.assertEqual(Select(self.driver.find_element(By.ID, 'view-text-size'))
                         .first_selected_option.get_attribute('value'), '2')
        self.assertEqual(fragment(self.browser), ['seed=7', 'view.legend=1', 'view.textSize=2'])
        self.drag('left', (0.2, 0.2), (0.35, 0.3))
        self.browser.settle()
        moved = [item for item in fragment(self.browser) if item.startswith('view.pulseGraph=')]
        self.assertEqual(len(moved), 1, fragment(self.browser))
        address, shown = self.driver.current_url, picture(self.browser)
        self.driver.get('about:blank')
        self.browser.open(address)
        self.assertTrue(numpy.array_equal(picture(self.browser), shown))
        legend = self.driver.find_element(By.ID, 'view-legend')
        legend.click()
        self.browser.settle()
        self.assertEqual(fragment(self.browser), ['seed=7', 'view.textSize=2', *moved])
        self.assertFalse(legend.is_selected())

    def wait_download(self, name):
        path = os.path.join(self.browser.downloads, name)
        self.browser.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what=name)
        with open(path, encoding='utf-8') as f:
            return f.read()

    def open_largest_state(self):
        """Opens the page at the state with the most numbers to write, no downloads left over;
        returns its assignments."""
        largest = ['linkCcdSpan=0', 'ccdSpan=10', 'ccdElements=2000', 'ccdSpan=800']
        self.browser.open(single_file_url() + '#' + '&'.join(['seed=1', *largest]))
        for old in os.listdir(self.browser.downloads):
            os.remove(os.path.join(self.browser.downloads, old))
        return largest

    def drag_and_slide_until(self, flag):
        """Drags the graphs and steps the bandwidth slider, at most 200 times, until the page
        marks its document with the flag; whether it did."""
        self.show_page('Pulse')
        slider = self.control('bandwidth')
        box = self.driver.find_element(By.ID, 'graphs')
        done = lambda: self.browser.js('return document.documentElement.dataset.' + flag)
        moves = 0
        while not done() and moves < 200:
            ActionChains(self.driver).move_to_element_with_offset(box, -100, -200).click_and_hold() \
                .move_by_offset(20, 5).release().perform()
            slider.send_keys(Keys.ARROW_RIGHT)
            moves += 1
        return bool(done())

    def test_settings_saved_and_opened_again(self):
        assignments = ['wavelength=900', 'octType=0', 'materialDepth=160']
        self.browser.open(single_file_url() + '#' + '&'.join(['seed=7', *assignments]))
        self.driver.find_element(By.ID, 'save-settings').click()
        saved = json.loads(self.wait_download('tomoveil-settings.json'))
        self.assertEqual(differences(native_json(7, assignments, True), saved), [])
        # Opened again from disk in a fresh page, it gives the same state and picture.
        shown = picture(self.browser)
        self.browser.open(single_file_url() + '#seed=8')
        self.driver.find_element(By.ID, 'open-file').send_keys(
            os.path.join(self.browser.downloads, 'tomoveil-settings.json'))
        self.browser.settle()
        self.assertEqual(fragment(self.browser), ['seed=7', *assignments])
        self.assertTrue(numpy.array_equal(picture(self.browser), shown))
        # A preset of NAME=VALUE lines, and a wrong one refused with its line.
        preset = os.path.join(self.browser.downloads, 'lesson.txt')
        for text, expect in (('# lesson\nbandwidth=250\n', 'bandwidth=250'),
                             ('bandwidth=250\nbandwith=3\n', 'lesson.txt:2')):
            with open(preset, 'w') as f:
                f.write(text)
            self.driver.find_element(By.ID, 'open-file').send_keys(preset)
            self.browser.settle()
            shown = ' '.join(fragment(self.browser)) + self.driver.find_element(By.ID, 'status-note').text
            self.assertIn(expect, shown)

    def saved_settings(self):
        """The settings the page saves now, the tool's JSON, into a file of their own."""
        path = os.path.join(self.browser.downloads, 'tomoveil-settings.json')
        if os.path.exists(path):
            os.remove(path)
        self.browser.settle()
        self.driver.find_element(By.ID, 'save-settings').click()
        return self.wait_download('tomoveil-settings.json')

    def test_undo_and_redo_a_drag_and_a_link_to_the_same_bytes(self):
        start = self.saved_settings()
        self.assertFalse(self.driver.find_element(By.ID, 'undo').is_enabled())
        # A drag of the bandwidth slider through many positions is one step.
        self.show_page('Pulse')
        slider = self.control('bandwidth')
        chain = ActionChains(self.driver).click_and_hold(slider)
        for _ in range(6):
            chain.move_by_offset(8, 0)
        chain.release().perform()
        self.browser.settle()
        dragged = self.saved_settings()
        self.assertNotEqual(dragged, start)
        # The span's link released and its slider moved a key: the element count follows.
        self.show_page('OCT')
        self.control('linkCcdSpan').click()
        self.control('ccdSpan').send_keys(Keys.ARROW_RIGHT)
        self.browser.settle()
        self.assertIn('ccdSpan=', ' '.join(fragment(self.browser)))
        # The keys as typed on a tab of the panel, wherever the focus stood.
        tab = self.driver.find_element(By.ID, 'tab-2')
        undo = lambda: tab.send_keys(Keys.CONTROL, 'z')
        undo()
        self.browser.settle()
        self.assertNotIn('ccdSpan=', ' '.join(fragment(self.browser)), 'the span key undone')
        self.assertTrue(self.control('ccdSpan').is_enabled())
        self.driver.find_element(By.ID, 'undo').click()
        self.browser.settle()
        self.assertFalse(self.control('ccdSpan').is_enabled(), 'the link undone')
        self.assertEqual(self.saved_settings(), dragged)
        undo()
        self.assertEqual(self.saved_settings(), start)
        self.assertFalse(self.driver.find_element(By.ID, 'undo').is_enabled())
        tab.send_keys(Keys.CONTROL, Keys.SHIFT, 'z')
        self.assertEqual(self.saved_settings(), dragged)
        self.assertTrue(self.driver.find_element(By.ID, 'redo').is_enabled())

    def saved_svg(self):
        path = os.path.join(self.browser.downloads, 'tomoveil-figure.svg')
        if os.path.exists(path):
            os.remove(path)
        self.browser.settle()
        self.driver.find_element(By.ID, 'save-svg').click()
        return self.wait_download('tomoveil-figure.svg')

    def test_held_curves_stay_dimmer_in_the_picture_and_the_figure(self):
        self.driver.find_element(By.ID, 'view-legend').click()
        self.driver.find_element(By.ID, 'hold-curves').click()
        self.browser.settle()
        held = picture(self.browser)
        self.show_page('Pulse')
        for _ in range(20):
            self.control('bandwidth').send_keys(Keys.ARROW_LEFT)
        self.browser.settle()
        compared = picture(self.browser)
        self.assertIn('held: Bandwidth (nm) 100', self.saved_svg())
        # The address holds them by their settings, the defaults here: opened again, the same.
        self.assertIn('view.held=', fragment(self.browser))
        address = self.driver.current_url
        self.driver.get('about:blank')
        self.browser.open(address)
        self.browser.settle()
        self.assertTrue(numpy.array_equal(picture(self.browser), compared))
        self.driver.find_element(By.ID, 'release-curves').click()
        self.browser.settle()
        self.assertNotIn('held', self.saved_svg())
        self.assertFalse(any(item.startswith('view.held') for item in fragment(self.browser)))
        # Released, the picture loses the held curves: fewer of its pixels are lit.
        lit = lambda p: int((p.max(axis=2) > 40).sum())
        self.assertLess(lit(picture(self.browser)), lit(compared))
        self.assertFalse(numpy.array_equal(held, compared))

    def test_figure_and_tables_saved(self):
        self.driver.find_element(By.ID, 'save-png').click()
        png = Image.open(os.path.join(self.browser.downloads, 'tomoveil-figure.png')
                         if self.browser.wait(lambda: os.path.exists(os.path.join(
                             self.browser.downloads, 'tomoveil-figure.png')), what='the PNG') else '')
        self.assertTrue(numpy.array_equal(numpy.asarray(png.convert('RGB')), picture(self.browser)))
        self.driver.find_element(By.ID, 'save-svg').click()
        self.assertIn('<svg', self.wait_download('tomoveil-figure.svg'))
        self.driver.find_element(By.ID, 'save-csv').click()
        self.assertTrue(self.wait_download('scatter_measured.csv').startswith('depth_um,'))

    def test_tables_of_the_largest_state_come_whole_while_a_drag_goes_on(self):
        # The tables are those of the state when asked for, byte for byte the tool's, though
        # the graphs were dragged and a slider moved while they were written, and the frames of
        # those moves were answered meanwhile.
        largest = self.open_largest_state()
        folder = tempfile.mkdtemp(prefix='tomoveil-tables-')
        subprocess.run([os.environ.get('TOMOVEIL_SIM', 'build/tools/tomoveil-sim'), '--seed', '1',
                        *largest, '--csv', folder], check=True)
        frames = self.browser.frames()
        self.driver.find_element(By.ID, 'save-csv').click()
        self.assertTrue(self.drag_and_slide_until('csvWritten'), 'the tables never came')
        self.assertGreater(self.browser.frames(), frames + 1)
        for name in sorted(os.listdir(folder)):
            with self.subTest(name):
                with open(os.path.join(folder, name), encoding='utf-8') as f:
                    tool = f.read().splitlines()
                page = self.wait_download(name).splitlines()
                self.assertEqual((page[0], len(page)), (tool[0], len(tool)))
                # The depths and the first curve (pulse, its spectrum, the material), as powers,
                # within 1e-9 of their peak: the measured and interfering curves carry the
                # transforms' last bits magnified (test_numbers compares those).
                columns = lambda rows: numpy.array([[float(v or '-inf') for v in r.split(',')[:2]]
                                                    for r in rows[1:]])
                ours, theirs = columns(page), columns(tool)
                # The depths and frequencies are the tool's to the bit, written as it writes them.
                self.assertEqual([r.split(',')[0] for r in page], [r.split(',')[0] for r in tool])
                power = lambda c: c if name == 'pulse.csv' else 10 ** (c / 10)
                peak = numpy.max(numpy.abs(power(theirs[:, 1])))
                self.assertLess(numpy.max(numpy.abs(power(ours[:, 1]) - power(theirs[:, 1]))),
                                1e-9 * peak)
        shutil.rmtree(folder)

    def test_settings_of_the_largest_state_come_whole_while_a_drag_goes_on(self):
        # The settings are those of the state when asked for, the tool's JSON, though a slider
        # moved and the graphs were dragged while they were written in slices, and the frames
        # of those moves were answered meanwhile; the status line said how far they were.
        largest = self.open_largest_state()
        self.browser.js("""
            window.shownWriting = [];
            new MutationObserver(() => shownWriting.push($('status-file').textContent))
                .observe($('status-file'), {childList: true, characterData: true, subtree: true});""")
        frames = self.browser.frames()
        self.driver.find_element(By.ID, 'save-settings').click()
        self.assertTrue(self.drag_and_slide_until('settingsWritten'), 'the settings never came')
        self.assertGreater(self.browser.frames(), frames + 1)
        self.assertTrue(any(re.fullmatch(r'Writing the settings: \d+%', text)
                            for text in self.browser.js('return shownWriting')),
                        self.browser.js('return shownWriting'))
        saved = json.loads(self.wait_download('tomoveil-settings.json'))
        os.remove(os.path.join(self.browser.downloads, 'tomoveil-settings.json'))
        self.assertEqual(saved['assignments'], largest)
        # The measured curves carry the transforms' last bits magnified at this state
        # (test_numbers compares those); every other value is the tool's.
        native = native_json(1, largest, False)
        for curve in 'measuredScatter', 'interferenceSpectrum':
            self.assertEqual(len(saved.pop(curve)), len(native.pop(curve)))
        self.assertEqual(differences(native, saved), [])

    def test_time_domain_scan_shows_its_progress(self):
        self.show_page('OCT')
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-octType-0]').click()
        self.browser.settle()
        count = self.status()['measureCount']
        status = self.driver.find_element(By.ID, 'status-scan')
        self.assertEqual(status.text, f'Time-domain OCT point {count} of {count}')
        self.assertEqual(status.get_attribute('role'), 'status')

    def test_spectra_over_wavelength_and_back(self):
        # The View choice redraws the spectra graph over wavelength; cleared, the frequency
        # picture is back pixel for pixel.
        plain = picture(self.browser)
        box = self.driver.find_element(By.ID, 'view-wavelength')
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=view-wavelength]').click()
        self.browser.settle()
        self.assertTrue(box.is_selected())
        over = picture(self.browser)
        self.assertGreater(int((over != plain).any(axis=2).sum()), 1000)
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=view-wavelength]').click()
        self.browser.settle()
        self.assertEqual(numpy.argwhere(picture(self.browser) != plain)[:5].tolist(), [])

    def test_full_screen_button_takes_the_screen_and_gives_it_back(self):
        button = self.driver.find_element(By.ID, 'full-screen')
        button.click()
        self.assertTrue(self.browser.wait(
            lambda: self.browser.js('return document.fullscreenElement !== null'),
            what='full screen'))
        button.click()
        self.assertTrue(self.browser.wait(
            lambda: self.browser.js('return document.fullscreenElement === null'),
            what='the window back'))

    def test_real_time_scan_counts_its_points_over_seconds(self):
        # Checked, the scan shows many counts on its way and takes seconds to the whole depth.
        self.show_page('OCT')
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-realTimeScan]').click()
        self.driver.find_element(By.CSS_SELECTOR, 'label[for=control-octType-0]').click()
        counts = self.driver.execute_async_script('''
            const done = arguments[0];
            const status = document.getElementById('status-scan');
            const started = performance.now();
            const counts = [];
            const look = () => {
              const words = status.textContent.split(' ');
              if (words[3] && counts[counts.length - 1] !== words[3]) counts.push(words[3]);
              if (words[3] && words[3] === words[5]) done([counts, performance.now() - started]);
              else if (performance.now() - started > 30000) done([counts, -1]);
              else setTimeout(look, 50);
            };
            look();
        ''')
        shown, took = counts
        count = self.status()['measureCount']
        self.assertEqual(shown[-1], str(count))
        self.assertGreater(took, 3000)
        self.assertGreater(len(shown), 20, shown)
        self.assertEqual(self.control('realTimeScan').get_attribute('checked'), 'true')

    def test_drag_steps_sent_while_the_worker_computes_share_a_frame(self):
        """Steps that wait behind a recomputation are answered together, by the last one's
        frame; a step that finds the worker idle has its own."""
        frames = self.browser.driver.execute_async_script('''
            const done = arguments[0];
            const source = document.getElementById('worker-source').textContent;
            const worker = new Worker(URL.createObjectURL(new Blob([source])));
            const frames = [];
            let seq = 0;
            worker.onmessage = e => {
              if (e.data.type === 'ready') {
                worker.postMessage({type: 'reset', seed: 7, seq: ++seq, assignments:
                                    ['wavelength=500', 'bandwidth=400', 'materialDepth=2000']});
              } else if (e.data.type === 'frame') {
                frames.push([e.data.seq, e.data.status.positions.wavelength]);
                if (e.data.seq === 1) {
                  for (let v = 501; v <= 520; ++v) {
                    worker.postMessage({type: 'apply', assignment: 'wavelength=' + v, seq: ++seq});
                  }
                } else if (e.data.seq === 21) {
                  worker.postMessage({type: 'apply', assignment: 'wavelength=530', seq: ++seq});
                } else if (e.data.seq === 22) {
                  worker.terminate();
                  done(frames);
                }
              }
            };''')
        self.assertEqual(frames[0], [1, 500])
        self.assertEqual(frames[-2:], [[21, 520], [22, 530]])
        self.assertLessEqual(len(frames), 5, frames)

    def test_an_idle_worker_warming_up_changes_nothing_it_shows(self):
        """A worker left idle after its first picture (when it drags a scratch state of its own)
        answers nothing meanwhile, and its next frame is the one a worker never left idle gives."""
        frames = self.browser.driver.execute_async_script('''
            const done = arguments[0];
            const source = document.getElementById('worker-source').textContent;
            const run = idle => new Promise(resolve => {
              const worker = new Worker(URL.createObjectURL(new Blob([source])));
              const frames = [];
              worker.onmessage = e => {
                if (e.data.type !== 'frame') return;
                frames.push({seq: e.data.seq, status: e.data.status,
                             commands: Array.from(e.data.commands)});
                if (e.data.seq === 1) {
                  setTimeout(() => worker.postMessage(
                      {type: 'apply', assignment: 'featureWidth=20', seq: 2}), idle);
                } else {
                  worker.terminate();
                  resolve(frames);
                }
              };
              worker.postMessage({type: 'reset', seed: 7, seq: 1,
                                  assignments: ['wavelength=900', 'materialDepth=160']});
            });
            run(2000).then(idle => run(0).then(busy => done([idle, busy])));''')
        idle, busy = frames
        self.assertEqual([f['seq'] for f in idle], [1, 2])
        self.assertEqual(idle[1]['status']['positions']['wavelength'], 900)
        self.assertEqual(idle[1]['status'], busy[1]['status'])
        self.assertEqual(idle[1]['commands'], busy[1]['commands'])

    def test_limit_note_as_the_tool_gives_it(self):
        assignments = ['refractiveIndex=0.01', 'ccdElements=2000', 'refractiveIndex=3']
        self.browser.open(single_file_url() + '#' + '&'.join(['seed=7', *assignments]))
        note = native_json(7, assignments, False)['limitNote']
        self.assertTrue(note)
        self.assertEqual(self.driver.find_element(By.ID, 'status-note').text, note)
        self.control('refractiveIndex').clear()
        self.control('refractiveIndex').send_keys('1' + Keys.ENTER)
        self.browser.settle()
        self.assertEqual(self.driver.find_element(By.ID, 'status-note').text, '')

    def test_help_and_about(self):
        for button, text in (('show-help', 'Instructions for using Tomoveil'),
                             ('show-help', 'one finger scrolls the\npage'),
                             ('show-about', 'The Tomoveil Project')):
            with self.subTest(button):
                self.driver.find_element(By.ID, button).click()
                dialog = self.driver.find_element(By.CSS_SELECTOR, 'dialog[open]')
                self.assertIn(text, dialog.text)
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, 'dialog[open]'), [])


class LayoutAndAuditTest(unittest.TestCase):
    def audit(self, browser):
        with open(AXE, encoding='utf-8') as f:
            browser.js(f.read())
        result = browser.driver.execute_async_script(
            'const done = arguments[0]; axe.run(document).then(r => done(r.violations))')
        return [(v['id'], [(n['target'], n['failureSummary']) for n in v['nodes']][:3])
                for v in result]

    def test_side_by_side_on_a_laptop_and_stacked_on_a_phone(self):
        for width, height, mobile in ((1100, 800, False), (390, 844, True)):
            with self.subTest(width=width):
                browser = Browser(width=width, height=height, mobile=mobile, scale=2 if mobile else 1)
                try:
                    browser.open(single_file_url())
                    graphs = browser.driver.find_element(By.ID, 'graphs').rect
                    panel = browser.driver.find_element(By.ID, 'panel').rect
                    if mobile:
                        self.assertGreaterEqual(panel['y'], graphs['y'] + graphs['height'] - 1)
                        self.assertLessEqual(graphs['width'], width)
                    else:
                        self.assertGreaterEqual(panel['x'], graphs['x'] + graphs['width'] - 1)
                    self.assertEqual(self.audit(browser), [])
                    for tab in range(4):
                        browser.driver.find_element(By.ID, f'tab-{tab}').click()
                        self.assertEqual(self.audit(browser), [])
                finally:
                    browser.close()

    def test_texts_keep_clear_on_a_laptop_with_the_notes_at_twice_the_size(self):
        """On a laptop's screen, with the legend and readouts and the text at 2x, in English,
        German and Chinese: no painted text meets another, leaves the canvas or lies on a plot,
        where the curves are drawn (the notes stand above the plots), and the titles are whole."""
        for width, height in ((1366, 768), (1024, 768)):
            browser = Browser(width=width, height=height)
            try:
                for language in ('en', 'de', 'zh_CN'):
                    with self.subTest(width=width, language=language):
                        browser.open(single_file_url() + f'?lang={language}#seed=3')
                        for option in ('legend', 'readouts'):
                            browser.driver.find_element(By.ID, 'view-' + option).click()
                        Select(browser.driver.find_element(By.ID, 'view-text-size')).select_by_value(
                            '2')
                        browser.settle()
                        # The glyphs' set pixels: a glyph's blank rows below a word's baseline
                        # may reach beyond the canvas's edge.
                        texts = painted_texts(browser, ink=True)
                        # Three titles, six axis names, the notes of three graphs and numbers.
                        self.assertGreaterEqual(len(texts), 20)
                        title = {'en': 'Pulse', 'de': 'Puls', 'zh_CN': '脉冲'}[language]
                        self.assertIn(title, [text for text, box in texts])
                        size = browser.js('return [page.size.width, page.size.height]')
                        plots = plot_boxes(browser)
                        self.assertEqual(len(plots), 6)  # each curve is clipped to its plot
                        for i, (text, a) in enumerate(texts):
                            self.assertTrue(0 <= a[0] and a[2] <= size[0] and 0 <= a[1] and
                                            a[3] <= size[1], f'{text} at {a} leaves the canvas')
                            for other, b in texts[:i]:
                                self.assertFalse(meet(a, b), f'{other} at {b} and {text} at {a} meet')
                            for plot in plots:
                                self.assertFalse(meet(a, plot), f'{text} at {a} lies on a plot at {plot}')
            finally:
                browser.close()

    def test_no_texts_meet_on_a_phone(self):
        """Upright on a phone 360 pixels wide the graphs are narrow: the numbers that would crowd
        are left out, a title without room beside its axis's name takes a line above it, and
        every text shown stays apart from the others and on the canvas, at each text size."""
        browser = Browser(width=360, height=740, mobile=True, scale=2)
        try:
            for name, fragment, text_size in (('defaults', '', '1'),
                                              ('wide numbers', '&wavelength=1300&bandwidth=90', '1'),
                                              ('larger text', '', '1.5'),
                                              ('largest text', '', '2'),
                                              ('largest text, wide numbers',
                                               '&wavelength=1300&bandwidth=90', '2')):
                with self.subTest(name):
                    browser.open(single_file_url() + '#seed=3' + fragment)
                    Select(browser.driver.find_element(By.ID, 'view-text-size')).select_by_value(
                        text_size)
                    browser.settle()
                    texts = painted_texts(browser)
                    numbers = [box for text, box in texts if re.fullmatch(r'-?[0-9.e+]+', text)]
                    self.assertGreaterEqual(len(numbers), 12)
                    words = [text for text, box in texts]
                    for title in ('Pulse', 'Spectra', 'Actual and measured scatter'):
                        self.assertIn(title, words)
                    width, height = browser.js('return [page.size.width, page.size.height]')
                    for i, (text, a) in enumerate(texts):
                        self.assertTrue(0 <= a[0] and a[2] <= width and 0 <= a[1] and a[3] <= height,
                                        f'{text} at {a} leaves the canvas')
                        for other, b in texts[:i]:
                            meet = a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                            self.assertFalse(meet, f'{other} at {b} and {text} at {a} meet')
        finally:
            browser.close()

    def test_b_scan_beside_the_graphs_on_a_phone_and_a_tablet(self):
        """Upright and sideways on a phone and upright on a tablet the B-scan stands beside the
        three graphs, which stay in view at the top: no text of the four meets another or
        leaves the canvas, the B-scan's title, depth and dB names included."""
        for width, height in ((360, 740), (740, 360), (768, 1024)):
            with self.subTest(width=width, height=height):
                browser = Browser(width=width, height=height, mobile=True, scale=2)
                try:
                    browser.open(single_file_url() + '#seed=3&bScan=1')
                    browser.settle(timeout=60)
                    self.assertTrue(browser.js('return page.status.bScanShown'))
                    graphs = browser.driver.find_element(By.ID, 'graphs').rect
                    self.assertLessEqual(graphs['y'] + graphs['height'], height)
                    texts = painted_texts(browser)
                    words = [text for text, box in texts]
                    for title in ('Pulse', 'Spectra', 'Actual and measured scatter', 'B-scan',
                                  'Lateral position (mm)', 'dB'):
                        self.assertIn(title, words)
                    size = browser.js('return [page.size.width, page.size.height]')
                    for i, (text, a) in enumerate(texts):
                        self.assertTrue(0 <= a[0] and a[2] <= size[0] and 0 <= a[1] and
                                        a[3] <= size[1], f'{text} at {a} leaves the canvas')
                        for other, b in texts[:i]:
                            self.assertFalse(meet(a, b), f'{other} at {b} and {text} at {a} meet')
                finally:
                    browser.close()


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def plot_boxes(browser):
    """The rectangles the curves are clipped to, (left, top, right, bottom) in device pixels."""
    return browser.js('''
        const c = page.frame.commands, boxes = [];
        for (let i = 0; i < c.length; i += commandLength(c, i)) {
          if (c[i] === Command.clip) boxes.push([c[i + 1], c[i + 2], c[i + 1] + c[i + 3], c[i + 2] + c[i + 4]]);
        }
        return boxes;''')


def painted_texts(browser, ink=False):
    """The texts on the page's graphs with the boxes of their glyphs as drawn (left, top, right,
    bottom in device pixels from the top left), or with ink those of the pixels they set: the
    painted texts, each a colour followed by its glyphs, read beside the words of the same
    picture saved as SVG."""
    boxes = browser.js('''
        const c = page.frame.commands, texts = [], ink = arguments[0];
        let text = null;
        const add = (x0, y0, x1, y1) => {
          if (!text) texts.push(text = [x0, y0, x1, y1]);
          text[0] = Math.min(text[0], x0); text[1] = Math.min(text[1], y0);
          text[2] = Math.max(text[2], x1); text[3] = Math.max(text[3], y1);
        };
        for (let i = 0; i < c.length; i += commandLength(c, i)) {
          if (c[i] === Command.colour) text = null;
          if (c[i] !== Command.glyph) continue;
          // x, the bottom row, width, rows, then the rows' bytes three to a number
          const [x, y, w, h] = c.subarray(i + 1, i + 5);
          if (!ink) { add(x, y + 1 - h, x + w, y + 1); continue; }
          const rowBytes = (w + 7) >> 3;
          const byte = k => (c[i + 5 + Math.floor(k / 3)] >> (8 * (k % 3))) & 0xff;
          for (let row = 0; row < h; ++row) {
            for (let col = 0; col < w; ++col) {
              if (byte(row * rowBytes + (col >> 3)) & (0x80 >> (col & 7))) {
                add(x + col, y - row, x + col + 1, y - row + 1);
              }
            }
          }
        }
        return texts;''', ink)
    for old in os.listdir(browser.downloads):
        os.remove(os.path.join(browser.downloads, old))
    browser.driver.find_element(By.ID, 'save-svg').click()
    path = os.path.join(browser.downloads, 'tomoveil-figure.svg')
    browser.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what='the SVG')
    with open(path, encoding='utf-8') as f:
        words = re.findall(r'<text [^>]*>([^<]*)</text>', f.read())
    assert len(words) == len(boxes), (words, boxes)
    return list(zip(words, boxes))


if __name__ == '__main__':
    unittest.main()
