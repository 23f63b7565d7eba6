"""The lessons in the page: the chooser by keyboard, a lesson's state and texts as the window
and the tool give them, its texts in the accessibility tree and at the graphs' text size, one
step of Undo; a teacher's file opened with its own translation."""
import os
import shutil
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

from browser import Browser, BrowserTest, single_file_url
from test_accessibility import accessible
from test_numbers import native_json

TITLE = 'Axial resolution and bandwidth'
QUESTION = 'What axial resolution do the readouts give at 50 nm?'


class LessonsTest(BrowserTest):
    def setUp(self):
        self.browser.open(single_file_url() + '#seed=7')
        self.driver = self.browser.driver

    def value(self, name):
        return int(self.driver.find_element(By.ID, 'control-' + name).get_attribute('value'))

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def test_a_lesson_chosen_with_the_keys_opens_its_state_and_its_texts(self):
        chooser = self.driver.find_element(By.ID, 'lesson-chooser')
        titles = [o.text for o in Select(chooser).options[1:]]
        self.assertGreaterEqual(len(titles), 8)
        self.assertEqual(titles[0], TITLE)
        self.assertFalse(self.driver.find_element(By.ID, 'lesson').is_displayed())
        # The first lesson is the one below the prompt: one arrow down chooses it.
        chooser.send_keys(Keys.ARROW_DOWN)
        self.browser.settle()
        self.assertEqual(self.value('bandwidth'), 50)
        tool = native_json(1, ['--from', 'axial-resolution'], False)
        self.assertEqual(self.value('ccdElements'), tool['ccdElements'])
        self.assertIn('bandwidth=50', self.browser.js('return decodeURIComponent(location.hash)'))
        self.assertEqual(self.text('lesson-title'), TITLE)
        self.assertEqual(self.text('lesson-question-heading'), 'Question')
        self.assertEqual(self.text('lesson-question'), QUESTION)
        self.assertEqual(accessible(self.browser, 'lesson')[:2], ('region', TITLE))
        self.assertEqual(accessible(self.browser, 'lesson-question')[0], 'paragraph')

        size = lambda: float(self.browser.js(
            'return parseFloat(getComputedStyle(document.getElementById("lesson-question")).fontSize)'))
        plain = size()
        Select(self.driver.find_element(By.ID, 'view-text-size')).select_by_value('2')
        self.browser.settle()
        self.assertAlmostEqual(size(), 2 * plain, delta=0.5)

        self.driver.find_element(By.ID, 'undo').click()
        self.browser.settle()
        self.assertEqual(self.value('bandwidth'), 100)
        self.driver.find_element(By.ID, 'lesson-close').click()
        self.assertFalse(self.driver.find_element(By.ID, 'lesson').is_displayed())


class TeachersLessonTest(unittest.TestCase):
    def test_a_lesson_file_shows_its_own_translation_and_the_catalogues_otherwise(self):
        folder = tempfile.mkdtemp(prefix='tomoveil-lesson-')
        browser = Browser(width=1100, height=860, languages='de')
        try:
            path = os.path.join(folder, 'tief.tomoveil-lesson')
            with open(path, 'w', encoding='utf-8') as f:
                f.write('lesson.title=Deeper material\nlesson.title.de=Tieferes Material\n'
                        'lesson.task=Move it.\nlesson.watch=Watch it.\n'
                        'lesson.question=How deep?\nmaterialDepth=400\n')
            browser.open(single_file_url() + '#seed=7')
            chooser = Select(browser.driver.find_element(By.ID, 'lesson-chooser'))
            self.assertEqual(chooser.options[1].text, 'Axiale Auflösung und Bandbreite')
            browser.driver.find_element(By.ID, 'open-file').send_keys(path)
            browser.settle()
            text = lambda i: browser.driver.find_element(By.ID, i).text
            self.assertEqual(text('lesson-title'), 'Tieferes Material')
            self.assertEqual(text('lesson-task'), 'Move it.')
            self.assertEqual(text('lesson-watch-heading'), 'Worauf zu achten ist')
            value = browser.driver.find_element(By.ID, 'control-materialDepth').get_attribute('value')
            self.assertEqual(int(value), 400)
        finally:
            browser.close()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    unittest.main()
