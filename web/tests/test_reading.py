"""What the page reads from outside as the tool reads it: settings files (the hostile ones the tool
refuses, the fuzzer's regressions, one larger than any settings, the largest state's own) and
its address (each item on its own, what is left out named, the language), and the address
following a fast drag."""
import glob
import json
import os
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser, BrowserTest, single_file_url
from test_numbers import TOOL
from test_page import fragment, picture

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REFUSED = os.path.join(SOURCE, 'tests', 'refused_settings.json')
REGRESSIONS = os.path.join(SOURCE, 'tests', 'fuzz', 'regressions')
# The largest JSON of a state: the material grid and the CCD elements at their work limits.
LARGEST = ['refractiveIndex=0.01', 'ccdElements=2000', 'refractiveIndex=3', 'linkCcdSpan=0',
           'ccdSpan=800']


def tool_refusal(folder, name, language='en'):
    """The tool's message for --from NAME run in the folder, in the language, without its own
    name."""
    run = subprocess.run([os.path.abspath(TOOL), '--lang', language, '--from', name, '--json',
                          '-'], cwd=folder, capture_output=True, text=True)
    assert run.returncode == 2, (name, run.returncode, run.stderr)
    return run.stderr.splitlines()[0].removeprefix('tomoveil-sim: ')


def tool_assignment_refusal(assignment):
    """What the tool says of an assignment on its command line."""
    run = subprocess.run([TOOL, assignment, '--json', os.devnull], capture_output=True, text=True)
    return run.stderr.splitlines()[0].removeprefix('tomoveil-sim: ')


def whole_json(path):
    """The JSON in the file, or None while it is still being written."""
    try:
        with open(path, encoding='utf-8') as f:
            return json.load(f)
    except ValueError:
        return None


class SettingsFilesTest(BrowserTest):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='tomoveil-files-')
        self.driver = self.browser.driver

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, 'wb') as f:
            f.write(data)
        return path

    def open_file(self, path, timeout=20):
        self.driver.find_element(By.ID, 'open-file').send_keys(path)
        self.browser.settle(timeout)

    def note(self):
        return self.driver.find_element(By.ID, 'status-note').text

    def shown(self):
        return fragment(self.browser), self.browser.js('return page.status.positions')

    def test_hostile_files_refused_with_the_tools_message_and_nothing_changed(self):
        self.browser.open(single_file_url() + '#seed=7&wavelength=700&materialDepth=300')
        before, before_picture = self.shown(), picture(self.browser)
        files = []  # (path, the table's message, or None: the tool's alone)
        with open(REFUSED, encoding='utf-8') as f:
            for i, case in enumerate(json.load(f)['cases']):
                path = self.write(f'case{i}.txt', case['bytes'].encode('latin-1'))
                files.append((path, f'case{i}.txt:{case["line"]}: {case["message"]}'))
        for regression in sorted(glob.glob(os.path.join(REGRESSIONS, '*'))):
            with open(regression, 'rb') as f:
                files.append((self.write(os.path.basename(regression), f.read()), None))
        # Taken line by line, a file refused at its third line changed the first two.
        files.append((self.write('lesson.txt', b'wavelength=800\nmaterialDepth=400\n'
                                               b'refractiveIndex=abc\n'), None))
        # Larger than any settings: refused by its size, unread (a sparse file).
        largest = self.browser.js('return page.largestSettings')
        huge = self.write('huge.json', b'')
        os.truncate(huge, largest + 1)
        files.append((huge, None))
        for path, expected in files:
            name = os.path.basename(path)
            tool = tool_refusal(self.folder, name)
            self.assertEqual(tool, expected or tool, name)
            self.open_file(path)
            self.assertEqual(self.note(), 'Refused: ' + tool, name)
            self.assertEqual(self.shown(), before, name)
        self.assertEqual((picture(self.browser) != before_picture).sum(), 0)
        # A file that opens takes the last refusal away, though it gives the same state.
        self.open_file(self.write('same.txt', b'seed=7\nwavelength=700\nmaterialDepth=300\n'))
        self.assertEqual(self.note(), '')
        self.assertEqual(self.shown(), before)

    def test_a_refused_file_told_in_the_pages_language(self):
        """The reader's messages, in the core, take the page's language as the tool's --lang
        does: the same words, the values and the quoted name filled in."""
        self.browser.open(single_file_url() + '?lang=de#seed=7')
        refusals = {
            'typo.txt': b'\nwavelenght=800\n',
            'range.txt': b'wavelength=800\nbandwidth=5000\n',
            'index.txt': b'refractiveIndex=abc\n',
            'type.json': b'{"seed": "7"}',
            'cut.json': b'{"seed": 7,\n"assignments": ["wavelength=800"',
            'view.txt': b'view.textSize=3\n',
        }
        for name, data in refusals.items():
            self.open_file(self.write(name, data))
            german = tool_refusal(self.folder, name, 'de')
            self.assertNotEqual(german, tool_refusal(self.folder, name), name)
            self.assertEqual(self.note(), 'Abgelehnt: ' + german, name)

    def test_the_largest_state_opened_from_the_tool_and_from_its_own_save(self):
        """The largest JSON a state has (60 MB) opens, and the page's own save of it opens again:
        the file's text goes to the core on its heap."""
        big = os.path.join(self.folder, 'big.json')
        subprocess.run([TOOL, '--seed', '3', *LARGEST, '--json', big], check=True,
                       stderr=subprocess.DEVNULL)  # its limit note
        self.assertGreater(os.path.getsize(big), 2 << 20)
        self.browser.open(single_file_url() + '#seed=8')
        self.open_file(big, timeout=120)
        with open(big, encoding='utf-8') as f:
            self.assertEqual(self.note(), json.load(f)['limitNote'])
        self.assertEqual(fragment(self.browser), ['seed=3', *LARGEST])
        opened = self.shown()

        self.driver.find_element(By.ID, 'save-settings').click()
        saved = os.path.join(self.browser.downloads, 'tomoveil-settings.json')
        self.browser.wait(lambda: os.path.exists(saved) and
                          os.path.getsize(saved) > os.path.getsize(big) // 2,
                          timeout=120, what='the saved settings')
        self.browser.wait(lambda: whole_json(saved), timeout=60, what='the whole saved settings')
        self.browser.open(single_file_url() + '#seed=9')
        self.open_file(saved, timeout=120)
        self.assertEqual(self.shown(), opened)


class AddressTest(BrowserTest):
    def open(self, address):
        self.browser.open(single_file_url() + address)
        return fragment(self.browser), self.browser.driver.find_element(By.ID, 'status-note').text

    def test_each_item_read_on_its_own_and_what_is_left_out_named(self):
        reason = tool_assignment_refusal
        cases = [
            # address, the address the state then has, what the note names
            ('#seed=7&wavelength=800&noiseLevel=-60%', ['seed=7', 'wavelength=800'],
             [('noiseLevel=-60%', 'a malformed % escape')]),
            ('#seed=7&wavelength%3D800&featureWidth=20', ['seed=7', 'wavelength=800',
                                                          'featureWidth=20'], []),
            ('#seed=7&wavelength=99999&featureWidth=20&bogus=1',
             ['seed=7', 'featureWidth=20'],
             [('wavelength=99999', reason('wavelength=99999')), ('bogus=1', reason('bogus=1'))]),
            ('#seed=7&refractiveIndex=abc&bandwidth=150', ['seed=7', 'bandwidth=150'],
             [('refractiveIndex=abc', reason('refractiveIndex=abc'))]),
            ('#seed=7&just%20words', ['seed=7'], [('just words', 'not NAME=VALUE')]),
            ('#seed=4294967295', ['seed=4294967295'], []),
            # Longer than the core's stack holds as a string argument.
            ('#seed=7&featureWidth=20&wavelength=' + '8' * 1500000, ['seed=7', 'featureWidth=20'],
             [('wavelength=' + '8' * 49 + '…', reason('wavelength=' + '8' * 300))]),
            ('#seed=' + 'x' * 100, None,
             [('seed=' + 'x' * 55 + '…', 'seed takes a whole number from 0 to 4294967295')]),
        ]
        for address, state, dropped in cases:
            shown, note = self.open(address)
            if state:
                self.assertEqual(shown, state, address)
            expected = ('Left out of the address: ' +
                        '; '.join(item + ': ' + why for item, why in dropped)) if dropped else ''
            self.assertEqual(note, expected, address)
        # A seed the tool refuses gives the calendar's, as no seed does; the rest applies.
        shown, note = self.open('#seed=4294967296&wavelength=800')
        self.assertNotEqual(shown[0], 'seed=0')
        self.assertEqual(shown[1:], ['wavelength=800'])
        self.assertEqual(note, 'Left out of the address: seed=4294967296: '
                               'seed takes a whole number from 0 to 4294967295')

    def test_lang_names_only_real_catalogues(self):
        for lang, expected in [('constructor', 'en'), ('__proto__', 'en'), ('toString', 'en'),
                               ('hasOwnProperty', 'en'), ('de', 'de')]:
            self.browser.open(single_file_url() + '?lang=' + lang + '#seed=7')
            self.assertEqual(self.browser.js('return document.documentElement.lang'), expected, lang)
            self.assertEqual(len(self.browser.driver.find_elements(By.CSS_SELECTOR, '#tabs button')),
                             4, lang)

    def test_address_follows_a_fast_drag_to_its_end(self):
        """Input 5 ms apart: the address changes a few times a second, never so often that the
        browser ignores it, and ends as the state."""
        self.browser.open(single_file_url() + '#seed=7')
        driver = self.browser.driver
        driver.find_element(By.XPATH, '//button[@role="tab"][text()="Material"]').click()
        slider = driver.find_element(By.ID, 'control-featureWidth')
        slider.send_keys(Keys.END)
        self.browser.settle()
        self.browser.js('''
            window.addressChanges = [];
            const replace = history.replaceState.bind(history);
            history.replaceState = (...args) => {
              addressChanges.push(performance.now());
              replace(...args);
            };''')
        width = slider.size['width']
        drag = ActionChains(driver, duration=0).move_to_element_with_offset(
            slider, width // 2 - 3, 0).click_and_hold()
        for _ in range(300):
            drag.move_by_offset(-1, 0).pause(0.005)
        drag.move_by_offset(-width, 0).pause(0.005).release().perform()
        self.browser.settle()
        state = self.browser.js('return page.status')
        self.assertEqual(state['positions']['featureWidth'], 1)
        self.assertEqual(fragment(self.browser), ['seed=7', 'featureWidth=1'])
        changes = self.browser.js('return addressChanges')
        self.assertGreater(len(changes), 1)
        gaps = [b - a for a, b in zip(changes, changes[1:])]
        self.assertGreaterEqual(min(gaps), 240, gaps)
        self.assertEqual(urllib.parse.unquote(driver.current_url.split('#')[1]),
                         'seed=7&featureWidth=1')


if __name__ == '__main__':
    unittest.main()
