"""The page as a screen reader and a keyboard meet it in headless Chromium: each graph named and
described with its numbers in the accessibility tree, the description renewed once a change
settles, only the status line live, the skip links; and a browser that cannot run the core told
so in the page's language."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser, BrowserTest, accessible, single_file_url
from test_languages import catalogue


class ReadingTest(BrowserTest):
    def setUp(self):
        self.browser.open(single_file_url() + '#seed=7')
        self.driver = self.browser.driver

    def described(self, seq=None):
        """Waits until the descriptions follow everything sent so far; their texts."""
        self.browser.settle()
        self.browser.wait(lambda: self.browser.js(
            'const d = document.documentElement.dataset; return d.described === d.painted'),
            what='the descriptions')
        return [accessible(self.browser, 'graph-%d' % g) for g in range(3)]

    def test_each_graph_is_named_and_described_with_its_numbers(self):
        graphs = self.described()
        titles = ('Pulse', 'Spectra', 'Actual and measured scatter')
        starts = ('Pulse graph, depth ', 'Spectra graph, frequency ', 'Scatter graph, depth ')
        for (role, name, description), title, start in zip(graphs, titles, starts):
            self.assertEqual(role, 'image')
            self.assertTrue(name.startswith(title + ' graph: arrow keys'), name)
            self.assertTrue(description.startswith(start), description)
        # Each with the readouts, though they are not drawn.
        self.assertRegex(graphs[0][2], r'pulse: peak level [\d.]+ at -?[\d.]+ microns; '
                                       r'bandwidth in use [\d.]+ nm\.$')
        self.assertRegex(graphs[1][2], r'interference spectrum: strongest -?[\d.]+ dB at [\d.]+ '
                                       r'THz; CCD elements in use \d+')
        self.assertRegex(graphs[2][2], r'measured scatter: \d+ peaks from [\d.]+ to [\d.]+ '
                                       r'microns, strongest -?[\d.]+ dB at [\d.]+ microns, '
                                       r'floor -?[\d.]+ dB; axial resolution [\d.]+ microns')
        # A key on the pulse graph moves its range, which the description then says.
        self.driver.find_element(By.ID, 'graph-0').send_keys(Keys.ARROW_RIGHT)
        moved = self.described()[0][2]
        self.assertNotEqual(moved.split(';')[0], graphs[0][2].split(';')[0])
        self.assertEqual(moved.split(';')[1:], graphs[0][2].split(';')[1:])

    def test_descriptions_wait_for_a_change_to_settle(self):
        self.described()
        self.browser.js('''
            window.descriptionChanges = 0;
            new MutationObserver(() => ++window.descriptionChanges).observe(
                document.getElementById('graph-2-text'), {childList: true, characterData: true,
                                                          subtree: true});''')
        frames = self.browser.frames()
        slider = self.driver.find_element(By.ID, 'control-featureWidth')
        for _ in range(15):
            slider.send_keys(Keys.ARROW_RIGHT)
        self.described()
        self.assertGreater(self.browser.frames() - frames, 3)
        self.assertLessEqual(self.browser.js('return window.descriptionChanges'), 2)
        self.assertIn('actual scatter: ', self.driver.find_element(By.ID, 'graph-2-text')
                      .get_attribute('textContent'))

    def test_only_the_status_line_is_live(self):
        live = self.browser.js('''
            return [...document.querySelectorAll('[aria-live]:not([aria-live=off]), [role=status],'
                + ' [role=alert], [role=log], output:not([aria-hidden=true])')]
              .filter(e => !e.closest('#statusbar')).map(e => e.outerHTML.slice(0, 80));''')
        self.assertEqual(live, [])
        # A slider still says its value when focused.
        role, name, _ = accessible(self.browser, 'control-featureWidth')
        self.assertEqual((role, name), ('slider', 'Feature width (microns):'))
        self.assertEqual(self.driver.find_element(By.ID, 'control-featureWidth')
                         .get_attribute('aria-valuetext'), '5 microns')

    def test_skip_links_lead_to_the_controls_and_the_graphs(self):
        # The first keys after the page opens.
        for tabs, link, target in ((1, 'Skip to the controls', 'tab-0'),
                                   (2, 'Skip to the graphs', 'graph-0')):
            with self.subTest(link):
                self.browser.open(single_file_url() + '#seed=7')
                address = self.browser.js('return location.href')
                ActionChains(self.driver).send_keys(Keys.TAB * tabs).perform()
                active = self.driver.switch_to.active_element
                self.assertEqual(active.text, link)
                self.assertTrue(active.is_displayed())
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), target)
                self.assertEqual(self.browser.js('return location.href'), address)


# Before the page's scripts run, every worker starts without WebAssembly, as in a browser that
# has none.
NO_WEBASSEMBLY = '''
    const BrowserWorker = window.Worker;
    window.Worker = function (url, options) {
      const request = new XMLHttpRequest();
      request.open('GET', url, false);
      request.send();
      const source = 'self.WebAssembly = undefined;\\n' + request.responseText;
      return new BrowserWorker(URL.createObjectURL(new Blob([source])), options);
    };'''


class UnsupportedTest(unittest.TestCase):
    def test_a_browser_without_webassembly_is_told_so_in_its_language(self):
        browser = Browser(width=1100, height=860)
        try:
            browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                           {'source': NO_WEBASSEMBLY})
            for language, lacks in (('en', 'This browser cannot run the simulator: it lacks '
                                           'WebAssembly.'),
                                    ('de', catalogue('de')['This browser cannot run the simulator: '
                                                           'it lacks %s.'].replace('%s',
                                                                                   'WebAssembly'))):
                with self.subTest(language):
                    browser.driver.get(single_file_url() + '?lang=' + language)
                    note = browser.wait(lambda: browser.driver.find_elements(By.ID, 'unsupported'),
                                        what='the message')[0]
                    self.assertEqual(note.get_attribute('role'), 'alert')
                    self.assertTrue(note.is_displayed())
                    self.assertIn(lacks, note.text)
                    self.assertRegex(note.text, r'Firefox\D+100')
                    self.assertEqual(browser.frames(), 0)
        finally:
            browser.close()


if __name__ == '__main__':
    unittest.main()
