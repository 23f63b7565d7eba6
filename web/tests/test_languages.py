"""The page in a class's language in headless Chromium: the language the address names, the
chooser that changes it and keeps it in the address with the state, the browser's own language
when the address names none, and the graphs' words drawn as the tool draws them with --lang."""
import os
import re
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'po'))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

from browser import Browser, BrowserTest, opened_in_language, single_file_url  # noqa: E402
from catalogue_json import entries  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_page import fragment, picture  # noqa: E402
from test_picture import tool_png  # noqa: E402

PO = os.path.join(os.path.dirname(__file__), '..', '..', 'po')


def catalogue(language):
    return {msgid: msgstr.replace('&', '') for msgid, msgstr, _ in
            entries(os.path.join(PO, language + '.po'))}


def past_their_boxes(browser):
    """The panel's controls that reach past its sides, then the panel and the header if they
    scroll sideways."""
    outside = browser.js("""
        const panel = document.querySelector('#panel').getBoundingClientRect();
        return [...document.querySelectorAll('#panel label, #panel input, #panel button')]
          .map(e => [e.textContent || e.id, e.getBoundingClientRect()])
          .filter(([_, r]) => r.width && (r.left < panel.left - 1 || r.right > panel.right + 1))
          .map(([t]) => t);""")
    for selector in ('#panel', 'header'):
        width = browser.js(f'const e = document.querySelector("{selector}");'
                           'return [e.scrollWidth, e.clientWidth];')
        if width[0] > width[1]:
            outside.append(selector + ' scrolls sideways')
    return outside


class LanguageTest(BrowserTest):
    def open(self, query):
        self.browser.driver.get('about:blank')
        self.browser.open(single_file_url() + query)
        self.browser.settle()

    def text(self):
        return self.browser.js('return document.body.innerText')

    def check_language(self, language):
        tr = catalogue(language)
        text = self.text()
        for english in ('Material', 'Pulse', 'Display material', 'Refractive index:',
                        'Material depth (microns):', 'Reset', 'Save:'):
            self.assertIn(tr[english], text, english)
        for english in ('Material depth (microns):', 'Refractive index:', 'Display material'):
            self.assertNotIn(english, text)
        self.assertEqual(self.browser.js('return document.documentElement.lang'),
                         language.replace('_', '-'))
        self.assertEqual(self.browser.js('return document.title'), tr['Tomoveil OCT Simulation'])
        # Tooltips, the graphs' names for screen readers and Help's instructions.
        tip = self.browser.driver.find_element(By.ID, 'control-materialDepth').get_attribute('title')
        self.assertEqual(tip, tr['Depth of the simulated material, in microns.'])
        label = self.browser.driver.find_element(By.ID, 'graph-0').get_attribute('aria-label')
        self.assertTrue(label.startswith(tr['Pulse'] + tr[' graph: arrow keys move it, + and '
                                                          '− zoom, Space restores its automatic '
                                                          'range']), label)
        instructions = next(v for k, v in tr.items() if k.startswith('Instructions for using'))
        notes = next(v for k, v in tr.items() if k.startswith("The model's numbers"))
        help_text = self.browser.js("return document.getElementById('help-text').textContent")
        self.assertEqual(help_text.strip(), instructions + '\n' + notes.strip())
        # Then every key of the page, and those that read a graph.
        keys = next(v for k, v in tr.items() if k.startswith('Keys\n') and 'one finger' in k)
        reading = next(v for k, v in tr.items() if k.startswith('The mouse resting over'))
        self.assertEqual(self.browser.js("return document.getElementById('help-keys').textContent"),
                         keys + '\n' + reading)

    def check_graph_words(self, language):
        shown = picture(self.browser)
        height, width, _ = shown.shape
        band = int(0.03 * height) - 2
        drawn = tool_png(7, ['--lang', language], width, height, 1)
        english = tool_png(7, [], width, height, 1)
        self.assertTrue((shown[:band] == drawn[:band]).all(), 'the titles differ from the tool\'s')
        self.assertFalse((drawn[:band] == english[:band]).all())

    def check_texts_fit(self):
        """On every page of the panel, no control reaches past the panel and neither the panel
        nor the header scrolls sideways."""
        for tab in self.browser.driver.find_elements(By.CSS_SELECTOR, '#panel [role=tab]'):
            tab.click()
            self.assertEqual(past_their_boxes(self.browser), [], tab.text)
        self.browser.driver.find_element(By.ID, 'tab-0').click()

    def test_the_address_names_the_language(self):
        for language in ('cs', 'de', 'id', 'it', 'ja', 'ko', 'nl', 'pl', 'ru', 'tr', 'uk', 'vi', 'zh_CN'):
            with self.subTest(language=language):
                self.open('?lang=' + language + '#seed=7')
                self.check_language(language)
                self.check_graph_words(language)
                self.check_texts_fit()

    def test_numbers_on_the_page_take_the_decimal_sign_and_the_address_the_point(self):
        for language, sign in (('de', ','), ('zh_CN', '.')):
            with self.subTest(language=language):
                self.open('?lang=' + language + '#seed=7')
                field = self.browser.driver.find_element(By.ID, 'control-refractiveIndex')
                self.assertEqual(field.get_attribute('value'), '1' + sign + '0')
                sizes = [o.text for o in Select(self.browser.driver.find_element(
                    By.ID, 'view-text-size')).options]
                self.assertEqual(sizes, ['1×', '1' + sign + '5×', '2×'])
                for typed in ('1,25', '1.38'):  # either sign is taken
                    field.clear()
                    field.send_keys(typed + Keys.ENTER)
                    self.browser.settle()
                    self.assertIn('refractiveIndex=' + typed.replace(',', '.'),
                                  fragment(self.browser))
                    self.assertFalse(any(',' in part for part in fragment(self.browser)))

    def test_a_region_without_a_catalogue_takes_its_languages_other(self):
        for asked, shown in (('pt-PT', 'pt-BR'), ('es-MX', 'es'), ('zh-TW', 'en'), ('zh', 'zh-CN')):
            with self.subTest(asked=asked):
                self.open('?lang=' + asked + '#seed=7')
                self.assertEqual(self.browser.js('return document.documentElement.lang'), shown)

    def test_the_chooser_changes_the_language_and_keeps_the_state(self):
        self.open('#seed=7&wavelength=800')
        chooser = Select(self.browser.driver.find_element(By.ID, 'language'))
        self.assertEqual(chooser.first_selected_option.get_attribute('value'), 'en')
        self.assertIn('Material depth (microns):', self.text())
        chooser.select_by_value('fr')
        self.browser.wait(lambda: 'lang=fr' in self.browser.js('return location.search'),
                          what='the address to name French')
        self.browser.settle()
        self.check_language('fr')
        self.assertIn('wavelength=800', urllib.parse.unquote(self.browser.js('return location.hash')))
        self.assertEqual(self.browser.js("return document.getElementById('control-wavelength')"
                                         ".value"), '800')
        chooser = Select(self.browser.driver.find_element(By.ID, 'language'))
        self.assertEqual(chooser.first_selected_option.get_attribute('value'), 'fr')

    def test_the_chooser_waits_for_a_choice_made_with_the_keys(self):
        self.open('#seed=7')
        self.browser.js('window.stillHere = true')
        chooser = self.browser.driver.find_element(By.ID, 'language')
        chooser.send_keys(Keys.ARROW_DOWN + Keys.ARROW_DOWN)
        self.browser.settle()
        self.assertTrue(self.browser.js('return window.stillHere === true'), 'the page reloaded')
        shown = chooser.get_attribute('value')
        self.assertNotEqual(shown, 'en')
        chooser.send_keys(Keys.ENTER)
        self.browser.wait(lambda: 'lang=' + shown in self.browser.js('return location.search'),
                          what='the address to name the language chosen')
        self.browser.settle()
        self.check_language(shown)

    def test_without_a_language_in_the_address_the_browsers_is_taken(self):
        browser = Browser(width=1100, height=860, languages='pt-BR,pt')
        try:
            browser.open(single_file_url() + '#seed=7')
            browser.settle()
            self.assertIn(catalogue('pt_BR')['Material depth (microns):'],
                          browser.js('return document.body.innerText'))
        finally:
            browser.close()


if __name__ == '__main__':
    unittest.main()


def mirrored(text):
    """A pseudo right-to-left text: the words in reverse order after a Hebrew letter, so that the
    browser lays it out from the right; "%s" and the like stay whole for the page's patterns."""
    return '\u05d0 ' + ' '.join(reversed(text.split(' ')))


class RightToLeftTest(BrowserTest):
    def test_a_right_to_left_language_mirrors_the_page_but_not_the_graphs(self):
        """The page with a pseudo-catalogue "he" of mirrored texts: the document runs right to
        left, the panel stands left of the graphs, nothing in the panel or the header reaches
        past its box, and the graphs keep their left-to-right layout."""
        messages = {english: mirrored(english) for english, _, _ in
                    entries(os.path.join(PO, 'tomoveil.pot'))}
        with opened_in_language(self.browser, 'he', {'name': 'עברית', 'messages': messages}):
            self.assertEqual(self.browser.js('return document.documentElement.dir'), 'rtl')
            self.assertIn(mirrored('Display material'),
                          self.browser.js('return document.body.innerText'))
            box = lambda selector: self.browser.js(
                f'const r = document.querySelector("{selector}").getBoundingClientRect();'
                'return [r.left, r.right];')
            panel, graphs = box('#panel'), box('#graphs')
            self.assertLessEqual(panel[1], graphs[0] + 1, 'the panel is not left of the graphs')
            self.assertEqual(past_their_boxes(self.browser), [])
            self.assertEqual(self.browser.js(
                "return getComputedStyle(document.querySelector('#graphs')).direction"), 'ltr')
