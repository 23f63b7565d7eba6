// The page in its reader's language, from the window's own catalogues (translations.js, made
// from po/ at build time): the language the URL names (?lang=de), else the first of the
// browser's that a catalogue serves, else English. A chooser in the header changes it and keeps
// it in the URL. The page's texts are translated where they appear, the graphs' words by the
// core (i18n.sceneWords goes to the worker).
'use strict';
const i18n = (() => {
  const catalogues = typeof TOMOVEIL_CATALOGUES === 'undefined' ? {} : TOMOVEIL_CATALOGUES;
  // The text as shown: a mnemonic's '&' goes ("文件(&F)" keeps "(F)").
  const shown = text => text.replace(/&/g, '');

  function catalogueFor(tag) {
    const name = tag.replace('-', '_');
    const [base, region] = name.split('_');
    if (base === 'en') return 'en';
    // Only the catalogues themselves: "constructor" or "__proto__" name none.
    if (Object.hasOwn(catalogues, name)) return name;
    if (Object.hasOwn(catalogues, base)) return base;
    // Plain Chinese is written in Simplified characters; Traditional has no catalogue.
    if (base === 'zh') return /^(TW|HK|MO|Hant)/i.test(region || '') ? null : 'zh_CN';
    // Another region's catalogue of the language serves the rest: pt-PT reads pt_BR.
    return Object.keys(catalogues).find(n => n.startsWith(base + '_')) || null;
  }

  function choose() {
    const asked = new URLSearchParams(location.search).get('lang');
    for (const tag of asked ? [asked] : (navigator.languages || [navigator.language || 'en'])) {
      const found = tag && catalogueFor(tag);
      if (found) return found;
    }
    return 'en';
  }

  const language = choose();
  const messages = language === 'en' ? {} : catalogues[language].messages;
  const exact = new Map();
  const patterns = [];
  for (const [english, translated] of Object.entries(messages)) {
    exact.set(shown(english), shown(translated));
    // A text with numbers filled in: "%i", "%d", "%s" and "%.0f" each take the next value.
    // One of only numbers and marks ("%s: %s") would match any text at all.
    const specifier = /%(?:\.\d+)?[idsf]/g;
    if (specifier.test(english) && /\p{L}/u.test(english.replace(specifier, ''))) {
      const source = shown(english).split(specifier).map(p => p.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
      patterns.push({match: new RegExp('^' + source.join('(.+?)') + '$'), into: shown(translated)});
    }
  }

  // A number as the language writes it on screen: "1,5" where the catalogue's decimal sign is a
  // comma. Files and the address keep the point.
  const shownNumber = text => exact.get('decimal sign') === ',' ? String(text).replace('.', ',') :
    String(text);

  function tr(text) {
    if (language === 'en' || !text) return text;
    const found = exact.get(text) ?? exact.get(text.trim());
    if (found !== undefined) return found;
    for (const p of patterns) {
      const m = p.match.exec(text);
      if (m) {
        let i = 1;
        return p.into.replace(/%(?:\.\d+)?[idsf]/g, () => m[i++]);
      }
    }
    return text;
  }

  const ATTRIBUTES = ['title', 'aria-label', 'placeholder'];

  // A text this translator wrote is not translated again: a pattern could match its own
  // translation once more, and each change calls the observer anew. Texts the core has
  // translated already stand under translate="no".
  const written = new WeakMap();

  function translateNode(node) {
    if (node.nodeType === Node.TEXT_NODE) {
      if (written.get(node) === node.nodeValue || node.parentElement?.closest('[translate=no]')) {
        return;
      }
      const text = tr(node.nodeValue);
      if (text !== node.nodeValue) node.nodeValue = text;
      written.set(node, text);
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE || node.tagName === 'SCRIPT' ||
        node.tagName === 'STYLE' || node.closest('[translate=no]')) {
      return;
    }
    const done = written.get(node) || {};
    for (const name of ATTRIBUTES) {
      const value = node.getAttribute(name);
      if (!value || done[name] === value) continue;
      done[name] = tr(value);
      if (done[name] !== value) node.setAttribute(name, done[name]);
    }
    written.set(node, done);
    for (const child of node.childNodes) translateNode(child);
  }

  function addChooser() {
    const chooser = document.createElement('select');
    chooser.id = 'language';
    chooser.setAttribute('aria-label', tr('Language'));
    for (const [name, title] of [['en', 'English'],
                                 ...Object.entries(catalogues).map(([n, c]) => [n, c.name])]) {
      const option = new Option(title, name, false, name === language);
      option.lang = name.replace('_', '-');
      chooser.append(option);
    }
    // A choice made with the mouse or finger changes the language at once; the arrow keys only
    // move through the names, and Enter or leaving the chooser takes the one shown.
    const choose = () => {
      if (chooser.value === language) return;
      const url = new URL(location.href);
      url.searchParams.set('lang', chooser.value);
      location.assign(url.href);  // the state stays in the fragment
    };
    let browsing = false;
    chooser.addEventListener('keydown', e => {
      if (e.key === 'Enter') choose();
      else browsing = /^(Arrow|Home|End|Page)/.test(e.key) || e.key.length === 1;
    });
    chooser.addEventListener('pointerdown', () => { browsing = false; });
    chooser.addEventListener('change', () => { if (!browsing) choose(); });
    chooser.addEventListener('blur', choose);
    (document.querySelector('header') || document.body).append(chooser);
  }

  // Languages written from right to left; the page mirrors its layout for them, the graphs keep
  // theirs.
  const RIGHT_TO_LEFT = new Set(['ar', 'fa', 'he', 'ur', 'yi']);

  function start() {
    document.documentElement.lang = language.replace('_', '-');
    document.documentElement.dir = RIGHT_TO_LEFT.has(language.split('_')[0]) ? 'rtl' : 'ltr';
    if (language !== 'en') {
      translateNode(document.body);
      document.title = tr(document.title);
      new MutationObserver(changes => {
        for (const change of changes) {
          if (change.type === 'childList') change.addedNodes.forEach(translateNode);
          else if (change.type === 'characterData') translateNode(change.target);
          else translateNode(change.target);
        }
      }).observe(document.body, {childList: true, subtree: true, characterData: true,
                                 attributes: true, attributeFilter: ATTRIBUTES});
    }
    addChooser();
  }

  // The pairs the core's scene translator takes: English, then translation, each ended by \u001e.
  const sceneWords = Object.entries(messages).map(([e, t]) => e + '\u001f' + t + '\u001e').join('');

  return {language, tr, start, sceneWords, shownNumber};
})();

// The page's own words, marked for the catalogues' template.
function tr(text) {
  return i18n.tr(text);
}

// The words of index.html that no other source holds, listed here for the template; the page
// translates them where they stand.
const STATIC_WORDS = [tr('Parameters'), tr('Parameter pages'), tr('Skip links'),
                      tr('Skip to the controls'), tr('Skip to the graphs')];

i18n.start();
