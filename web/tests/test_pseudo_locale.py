"""The page in a pseudo-language whose every text is twice as long as the English and accented
(tests/po/pseudo_catalogue.py), in headless Chromium: on every page of the panel no control
reaches past the panel or into another control, and neither the panel nor the header scrolls
sideways or lays one of its controls over another. A longer translation to come meets the same
room."""
import os
import sys

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'po'))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'po'))
from selenium.webdriver.common.by import By  # noqa: E402

from browser import BrowserTest, opened_in_language  # noqa: E402
from catalogue_json import entries  # noqa: E402
from pseudo_catalogue import pseudo  # noqa: E402

PO = os.path.join(HERE, '..', '..', 'po')

# The boxes of the visible controls of a part of the page that reach past it or overlap one
# another; a control inside another (a field in its label) is no overlap.
CROWDED = """
const part = document.querySelector(arguments[0]);
const room = part.getBoundingClientRect();
const shown = [...part.querySelectorAll('label, input, button, select, legend, [role=tab]')]
  .filter(e => e.getClientRects().length && e.getBoundingClientRect().width);
const name = e => (e.textContent || e.id || e.tagName).trim().slice(0, 40);
const problems = [];
for (const e of shown) {
  const r = e.getBoundingClientRect();
  if (r.left < room.left - 1 || r.right > room.right + 1) problems.push('past: ' + name(e));
}
// Line by line: a text that wraps covers the lines it runs on, not its whole bounding box.
const meet = (p, q) => Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 &&
                       Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1;
shown.forEach((a, i) => shown.slice(i + 1).forEach(b => {
  if (a.contains(b) || b.contains(a)) return;
  if ([...a.getClientRects()].some(p => [...b.getClientRects()].some(q => meet(p, q)))) {
    problems.push('overlap: ' + name(a) + ' / ' + name(b));
  }
}));
if (part.scrollWidth > part.clientWidth) problems.push('scrolls sideways');
return problems;"""


class PseudoLocaleTest(BrowserTest):
    def test_texts_twice_as_long_keep_to_their_boxes(self):
        messages = {english: pseudo(english) for english, _, _ in
                    entries(os.path.join(PO, 'tomoveil.pot'))}
        with opened_in_language(self.browser, 'eo', {'name': 'Pseudo', 'messages': messages}):
            self.assertIn(pseudo('Display material'),
                          self.browser.js('return document.body.innerText'))
            for tab in self.browser.driver.find_elements(By.CSS_SELECTOR, '#panel [role=tab]'):
                tab.click()
                self.assertEqual(self.browser.js(CROWDED, '#panel'), [], tab.text)
            self.assertEqual(self.browser.js(CROWDED, 'header'), [])
