// The page's own thread: builds the panel from the core's controls table, sends every change
// to the simulation's worker, and has the frames it answers with painted, on a painter's thread
// where the browser can hand it the canvas. Nothing here computes.
'use strict';

const page = {
  worker: null,
  controls: null,   // the core's controls table, in panel order
  texts: null,      // the core's texts: help, about, status formats, graph names
  lessons: null,    // the shipped lessons by name, with their texts
  inputs: {},       // control name -> its form element(s)
  status: null,     // the last frame's status
  frame: null,      // the last frame, painted as soon as the painter is free
  painted: false,
  painter: null,    // the painter's thread, where there is one
  painting: false,  // while it paints a frame
  size: null,       // the picture's size as last sent
  seed: 0,
  sent: 0,
  pendingFiles: {},
  largestSettings: 0,  // bytes: a larger file is refused unread, as the tool refuses it
  asked: {},  // when each download written in slices was asked for, by its kind
  notice: null,        // a refusal, shown instead of the limit note while the state stays
  styleSent: 0,        // the message that last sent the View choices
};

// The page's own words that the core has no text for; all in one place.
const words = {
  openSettings: tr('Open settings…'),
  lesson: tr('Lesson'),
  chooseLesson: tr('Choose a lesson…'),
  whatToDo: tr('What to do'),
  whatToWatch: tr('What to watch'),
  question: tr('Question'),
  saveSettings: tr('Settings (JSON)'),
  saveFigurePng: tr('Figure (PNG)'),
  saveFigureSvg: tr('Figure (SVG)'),
  saveData: tr('Data (CSV)'),
  reset: tr('Reset'),
  undo: tr('Undo'),
  holdCurves: tr('Hold curves'),
  releaseCurves: tr('Release curves'),
  redo: tr('Redo'),
  help: tr('Help'),
  about: tr('About'),
  close: tr('Close'),
  save: tr('Save:'),
  graphs: tr('Graphs'),
  view: tr('View:'),
  legend: tr('Legend'),
  readouts: tr('Readouts'),
  textSize: tr('Text Size'),
  overWavelength: tr('Spectra over wavelength'),
  fullScreen: tr('Full screen'),
  refused: tr('Refused: '),
  leftOut: tr('Left out of the address: '),
  malformed: tr('a malformed % escape'),
  notAssignment: tr('not NAME=VALUE'),
  seedRange: tr('seed takes a whole number from 0 to 4294967295'),
  unsupported: tr('This browser cannot run the simulator: it lacks %s.'),
  browsers: tr('It runs in Chrome and Edge 95 or later, Firefox 100 or later and Safari 17 or later, on computers, tablets and phones.'),
  writingTables: tr('Writing the tables: %s'),
  writingSettings: tr('Writing the settings: %s'),
  twoFingers: tr('One finger scrolls the page; two fingers move a graph, pinch to zoom it, and a double tap restores it.'),
  graphKeys: tr(' graph: arrow keys move it, + and − zoom, Space restores its automatic range'),
};

function $(id) {
  return document.getElementById(id);
}

function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (k === 'text') e.textContent = v;
    else if (v !== false && v !== null && v !== undefined) e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children) e.append(c);
  return e;
}

// Every message is numbered; the document's data-sent and data-painted attributes tell when the
// picture shows everything sent so far.
function send(message, transfer = []) {
  message.seq = ++page.sent;
  document.documentElement.dataset.sent = String(page.sent);
  page.worker.postMessage(message, transfer);
}

// A change of a control, which ends a step of the undo history unless more of it follows (a
// slider's drag ends with its 'change').
function apply(name, value, ends = true) {
  send({type: 'apply', assignment: name + '=' + value, commit: ends});
}

// ---- the panel, from the controls table ----

function sliderValueText(control, value) {
  return control.unit ? value + ' ' + control.unit : String(value);
}

function buildControl(name, c) {
  const id = 'control-' + name;
  const tip = c.tip || '';
  switch (c.kind) {
    case 'checkbox': {
      const input = element('input', {type: 'checkbox', id, title: tip});
      input.addEventListener('change', () => apply(name, input.checked ? 1 : 0));
      page.inputs[name] = input;
      return element('div', {class: 'row check'}, input, element('label', {for: id, text: c.label}));
    }
    case 'text': {
      const input = element('input', {type: 'text', id, inputmode: 'decimal', size: 6, title: tip,
                                      autocomplete: 'off', spellcheck: 'false'});
      // The value is taken when Enter is pressed (and when the field is left), as in the window;
      // a text is sent once, and an empty field changes nothing.
      const take = () => {
        const text = input.value.trim();
        if (text && text !== input.dataset.taken && text !== page.status.refractiveIndex) {
          apply(name, text);
        }
        input.dataset.taken = text;
      };
      input.addEventListener('keydown', e => { if (e.key === 'Enter') take(); });
      input.addEventListener('change', take);
      page.inputs[name] = input;
      return element('div', {class: 'row text'}, element('label', {for: id, text: c.label}), input);
    }
    case 'slider': {
      const input = element('input', {type: 'range', id, min: c.minimum, max: c.maximum, step: 1,
                                      title: tip});
      // Not a live region: the slider itself says its value to a screen reader when focused,
      // and six outputs changing at one key press would all be announced.
      const value = element('output', {for: id, class: 'value', 'aria-hidden': 'true'});
      input.addEventListener('input', () => {
        value.textContent = input.value;
        input.setAttribute('aria-valuetext', sliderValueText(c, input.value));
        apply(name, input.value, false);
      });
      input.addEventListener('change', () => send({type: 'commit', commit: true}));
      page.inputs[name] = input;
      page.inputs[name + ':value'] = value;
      return element('div', {class: 'row slider'},
                     element('label', {for: id, text: c.label}),
                     element('div', {class: 'track'},
                             element('span', {class: 'end', 'aria-hidden': 'true', text: c.minimum}),
                             input,
                             element('span', {class: 'end', 'aria-hidden': 'true', text: c.maximum})),
                     value);
    }
    case 'radio': {
      const group = element('fieldset', {class: 'radio', title: tip},
                            element('legend', {text: c.label}));
      const radios = c.choices.map((choice, i) => {
        const rid = id + '-' + i;
        const radio = element('input', {type: 'radio', name: id, id: rid, value: i});
        radio.addEventListener('change', () => { if (radio.checked) apply(name, i); });
        group.append(element('span', {class: 'choice'}, radio,
                             element('label', {for: rid, text: choice})));
        return radio;
      });
      page.inputs[name] = radios;
      return group;
    }
    case 'toggle': {
      const button = element('button', {type: 'button', id, class: 'toggle', 'aria-pressed': 'false',
                                        title: tip, text: c.label});
      button.addEventListener('click', () =>
        apply(name, button.getAttribute('aria-pressed') === 'true' ? 0 : 1));
      page.inputs[name] = button;
      return element('div', {class: 'row center'}, button);
    }
  }
  return null;
}

function buildPanel(controls) {
  const tabs = $('tabs');
  const panels = $('pages');
  const pages = {};
  const groups = {};
  for (const name of Object.keys(controls)) {
    const c = controls[name];
    if (!pages[c.page]) {
      const index = Object.keys(pages).length;
      const tab = element('button', {type: 'button', role: 'tab', id: 'tab-' + index,
                                     'aria-controls': 'page-' + index,
                                     'aria-selected': index === 0 ? 'true' : 'false',
                                     tabindex: index === 0 ? '0' : '-1', text: c.page});
      tab.addEventListener('click', () => selectTab(index));
      tabs.append(tab);
      pages[c.page] = element('div', {role: 'tabpanel', id: 'page-' + index,
                                      'aria-labelledby': 'tab-' + index, hidden: index !== 0});
      panels.append(pages[c.page]);
    }
    let parent = pages[c.page];
    if (c.group) {
      if (!groups[c.group]) {
        groups[c.group] = element('fieldset', {class: 'group'}, element('legend', {text: c.group}));
        parent.append(groups[c.group]);
      }
      parent = groups[c.group];
    }
    parent.append(buildControl(name, c));
  }
  tabs.addEventListener('keydown', e => {
    const all = [...tabs.children];
    const current = all.indexOf(document.activeElement);
    if (current < 0) return;
    const step = {ArrowRight: 1, ArrowLeft: -1, Home: -current, End: all.length - 1 - current}[e.key];
    if (step === undefined) return;
    e.preventDefault();
    selectTab((current + step + all.length) % all.length, true);
  });
}

function selectTab(index, focus) {
  const all = [...$('tabs').children];
  all.forEach((tab, i) => {
    tab.setAttribute('aria-selected', i === index ? 'true' : 'false');
    tab.tabIndex = i === index ? 0 : -1;
    $('page-' + i).hidden = i !== index;
  });
  if (focus) all[index].focus();
}

// Shows the state's values in the controls; a control the user is moving keeps its value.
function showStatus(s) {
  page.status = s;
  for (const [name, c] of Object.entries(page.controls)) {
    const input = page.inputs[name];
    if (c.kind === 'text') {
      // What the user typed stays until the state's index changes.
      if (input.dataset.shown !== s.refractiveIndex) input.value = input.dataset.shown = s.refractiveIndex;
      continue;
    }
    const v = s.positions[name];
    if (c.kind === 'checkbox') input.checked = v === 1;
    else if (c.kind === 'toggle') input.setAttribute('aria-pressed', v === 1 ? 'true' : 'false');
    else if (c.kind === 'radio') input.forEach((r, i) => { r.checked = i === v; });
    else if (c.kind === 'slider') {
      if (Number(input.value) !== v) input.value = v;
      page.inputs[name + ':value'].textContent = v;
      input.setAttribute('aria-valuetext', sliderValueText(c, v));
    }
  }
  page.inputs.ccdSpan.disabled = !s.ccdSpanEnabled;
  $('undo').disabled = !s.canUndo;
  $('redo').disabled = !s.canRedo;
  // A file or the address may have changed the View choices; a frame computed before the last
  // choice sent would undo it.
  if (!page.frame || page.frame.seq >= page.styleSent) showView(s.view);
  const scan = s.scanShown && s.tdPoint > 0
    ? page.texts.scanProgress.replace('%i', s.tdPoint).replace('%i', s.measureCount) : '';
  setText($('status-scan'), scan);
  setText($('status-pointer'), s.pointerReading);
  const notice = page.notice && page.notice.state === fragmentOf(s) ? page.notice.text : null;
  setText($('status-note'), notice ?? s.limitNote);
  updateFragment();
}

function showView(view) {
  $('view-legend').checked = view.legend;
  $('view-readouts').checked = view.readouts;
  if (Number($('view-text-size').value) !== view.textSize) $('view-text-size').value = view.textSize;
  $('lesson').style.fontSize = 100 * view.textSize + '%';
  $('view-wavelength').checked = view.spectraOverWavelength;
}

function setText(e, text) {
  if (e.textContent !== text) e.textContent = text;
}

// ---- the address: the assignments (and the seed) in the fragment ----

// The seed, the assignments and the view as the core writes them for the window's links too.
function fragmentOf(s) {
  return s.fragment;
}

// The address follows the state at most every kAddressEvery ms, and once more after the last
// change: a browser ignores address changes that come faster (Chromium's "Throttling
// navigation"), and a bookmark would then hold another state than the one shown. data-address
// is "behind" while a change waits.
const kAddressEvery = 250;
const address = {written: -Infinity, timer: 0};

function updateFragment() {
  if (address.timer) return;  // the change to come takes the state as it is then
  const wait = address.written + kAddressEvery - performance.now();
  if (wait <= 0) {
    writeFragment();
    return;
  }
  document.documentElement.dataset.address = 'behind';
  address.timer = setTimeout(writeFragment, wait);
}

function writeFragment() {
  address.timer = 0;
  document.documentElement.dataset.address = 'current';
  const fragment = fragmentOf(page.status);
  if (location.hash === fragment) return;
  history.replaceState(null, '', fragment);
  address.written = performance.now();
}

// Each item on its own, so that one malformed item loses only itself; those left out here, and
// those the core refuses, are named in the status note.
function readFragment() {
  let seed = null;
  const assignments = [];
  const dropped = [];
  for (const written of location.hash.replace(/^#/, '').split('&').filter(Boolean)) {
    let item;
    try {
      item = decodeURIComponent(written);
    } catch (e) {
      dropped.push({item: written, reason: words.malformed});
      continue;
    }
    if (item.startsWith('seed=')) {
      // As the tool reads a seed.
      const text = item.slice(5);
      const value = /^-?\d+$/.test(text) ? Number(text) : -1;
      if (value >= 0 && value <= 4294967295) seed = value;
      else dropped.push({item, reason: words.seedRange});
    } else if (item.includes('=')) {
      assignments.push(item);
    } else {
      dropped.push({item, reason: words.notAssignment});
    }
  }
  return {seed, assignments, dropped};
}

// The state of the seed and settings, a step of the undo history; `start` begins the history
// there instead.
function resetTo(seed, assignments, dropped = [], start = false) {
  page.seed = seed;
  page.notice = null;
  for (const graph of [0, 1, 2]) send({type: 'view', call: 'restore', args: [graph]});
  send({type: 'reset', seed, assignments, dropped, commit: true, start});
}

function droppedNote(dropped) {
  const shown = text => (text.length > 60 ? text.slice(0, 60) + '…' : text);
  return words.leftOut + dropped.map(d => shown(d.item) + ': ' + d.reason).join('; ');
}

// ---- files ----

function download(name, type, data) {
  const blob = data instanceof Blob ? data : new Blob([data], {type});
  const a = element('a', {href: URL.createObjectURL(blob), download: name});
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

const kFileTypes = {settings: 'application/json', svg: 'image/svg+xml', csv: 'text/csv'};

function onFile(m) {
  download(m.name, kFileTypes[m.what], new Blob(m.parts, {type: kFileTypes[m.what]}));
}

// The tables and the settings come a file at a time, each in parts joined into one file; the
// status line shows how far they are once they take longer than half a second, and the
// document's data-csv-written or data-settings-written when they are done.
function saveSliced(what) {
  page.asked[what] = performance.now();
  send({type: 'download', what});
}

function onWritten(m) {
  const writing = {csv: words.writingTables, settings: words.writingSettings}[m.what];
  const shown = m.done < 1 && performance.now() - page.asked[m.what] > 500
    ? writing.replace('%s', Math.floor(100 * m.done) + '%') : '';
  setText($('status-file'), shown);
  if (m.done >= 1) document.documentElement.dataset[m.what + 'Written'] = String(performance.now());
}

// The picture as the canvas holds it, from the painter's thread where it paints.
function savePng() {
  if (page.painter) page.painter.postMessage({type: 'png'});
  else $('graph-canvas').toBlob(savedPng, 'image/png');
}

function savedPng(blob) {
  download('tomoveil-figure.png', 'image/png', blob);
}

// While a file is read, data-reading says so: what it holds is not sent yet. Its bytes go to the
// core as they are, which reads them as the tool reads a file; one larger than any settings is
// not read at all.
function openSettings(file) {
  const data = document.documentElement.dataset;
  data.reading = String(Number(data.reading || 0) + 1);
  const read = () => { data.reading = String(Number(data.reading) - 1); };
  page.notice = null;
  if (file.size > page.largestSettings) {
    send({type: 'open', name: file.name, size: file.size});
    read();
    return;
  }
  file.arrayBuffer().then(bytes => {
    send({type: 'open', name: file.name, size: bytes.byteLength, bytes, commit: true}, [bytes]);
    read();
  }, error => {
    notify(words.refused + file.name + ': ' + error.message, page.status);
    showStatus(page.status);
    read();
  });
}

// ---- frames ----

// A refusal, or what the address left out, stays in the status note until the state changes.
function notify(text, state) {
  page.notice = {text, state: fragmentOf(state)};
}

// ---- lessons ----

// A lesson's text in the page's language: the file's own words for it, else the catalogue's.
function lessonText(t) {
  const base = i18n.language.split('_')[0];
  return t.written[i18n.language] ?? t.written[base] ?? tr(t.text);
}

function showLesson(texts) {
  for (const part of ['title', 'task', 'watch', 'question']) {
    setText($('lesson-' + part), lessonText(texts[part]));
  }
  $('lesson').hidden = false;
}

// The shipped lessons by their titles; a choice opens it as its file would open.
function buildLessonChooser(bar) {
  const chooser = element('select', {id: 'lesson-chooser', 'aria-label': words.lesson,
                                     title: words.lesson},
                          element('option', {value: '', text: words.chooseLesson}));
  for (const [name, texts] of Object.entries(page.lessons)) {
    chooser.append(element('option', {value: name, text: lessonText(texts.title)}));
  }
  chooser.addEventListener('change', () => {
    if (chooser.value) send({type: 'lesson', name: chooser.value, commit: true});
  });
  bar.append(chooser);
  setText($('lesson-task-heading'), words.whatToDo);
  setText($('lesson-watch-heading'), words.whatToWatch);
  setText($('lesson-question-heading'), words.question);
  setText($('lesson-close'), words.close);
  $('lesson-close').addEventListener('click', () => { $('lesson').hidden = true; });
}

function onFrame(m) {
  page.frame = m;
  if (m.lesson) showLesson(m.lesson);
  if (m.error) {
    notify(words.refused + m.error, m.status);
  } else if (m.refused) {
    // The note says it was refused; the field goes back to the index in use.
    notify(m.refused, m.status);
    const field = page.inputs.refractiveIndex;
    field.value = field.dataset.shown = m.status.refractiveIndex;
    delete field.dataset.taken;
  } else if (m.dropped) {
    notify(droppedNote(m.dropped), m.status);
  }
  showStatus(m.status);
  placeGraphs(m.status.bScanShown);
  if (page.painter) paintOnPainter();
  else requestAnimationFrame(paintLatest);
}

function paintLatest() {
  const m = page.frame;
  if (!m || m.painted) return;
  m.painted = true;
  paintScene($('graph-canvas'), m.commands);
  painted(m);
}

// The painter's thread paints one frame at a time, the latest when it is free; the page keeps
// the frame's commands.
function paintOnPainter() {
  const m = page.frame;
  if (page.painting || !m || m.painted) return;
  m.painted = page.painting = true;
  const commands = m.commands.slice();
  page.painter.postMessage({type: 'paint', commands, width: m.size.width, height: m.size.height,
                            seq: m.seq}, [commands.buffer]);
  page.painterFrame = m;
}

function onPainted() {
  page.painting = false;
  painted(page.painterFrame);
  paintOnPainter();
}

function painted(m) {
  if (!page.painted) {
    page.painted = true;
    document.documentElement.dataset.firstPicture = String(performance.now());
  }
  const data = document.documentElement.dataset;
  data.frames = String(Number(data.frames || 0) + 1);
  data.painted = String(m.seq);
  // The B-scan's lines still to come count as a scan for whoever waits for the picture.
  data.scanning = String(m.status.scanActive || m.status.bScanPending);
}

// The layout of a phone or tablet held upright (as in tomoveil.css), whose narrow graphs would
// crowd their axis numbers: those that would are left out there. One finger scrolls the page
// there, as the page is taller than the screen.
const stacked = window.matchMedia('(max-width: 700px), (orientation: portrait) and (max-width: 1024px)');

// The canvas follows its box at the screen's own pixels, fractional ratios too, so that the
// browser does not stretch it; text and lines grow by the whole ratio nearest to the screen's.
function resizeCanvas() {
  const canvas = $('graph-canvas');
  const box = $('graphs').getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.round(ratio));
  const width = Math.max(1, Math.floor(box.width));
  const height = Math.max(1, Math.floor(box.height));
  const size = {width: Math.round(width * ratio), height: Math.round(height * ratio), scale,
                numbersApart: stacked.matches};
  if (JSON.stringify(size) === JSON.stringify(page.size)) return;
  page.size = size;
  // A canvas handed to the painter's thread takes its size there, from each frame.
  if (!page.painter) {
    canvas.width = size.width;
    canvas.height = size.height;
  }
  canvas.style.width = size.width / ratio + 'px';
  canvas.style.height = size.height / ratio + 'px';
  send({type: 'size', ...size});
}

// ---- start ----

// A worker from its script in the single file, or from the folder's.
function startWorker(id, file) {
  const source = $(id);
  if (source) {
    const url = URL.createObjectURL(new Blob([source.textContent], {type: 'text/javascript'}));
    return new Worker(url);
  }
  return new Worker(file);
}

// Where the browser can hand a canvas to a worker, a thread of its own paints the graphs.
function startPainter() {
  const canvas = $('graph-canvas');
  if (!canvas.transferControlToOffscreen) return null;
  const painter = startWorker('paint-worker-source', 'paint_worker.js');
  const offscreen = canvas.transferControlToOffscreen();
  painter.postMessage({type: 'canvas', canvas: offscreen}, [offscreen]);
  painter.onmessage = e => {
    if (e.data.type === 'painted') onPainted();
    else if (e.data.type === 'png') savedPng(e.data.blob);
  };
  return painter;
}

// Said in place of the graphs when the browser lacks what the simulator needs.
function sayUnsupported(missing) {
  const note = element('div', {id: 'unsupported', role: 'alert'},
                       element('p', {text: words.unsupported.replace('%s', missing.join(', '))}),
                       element('p', {text: words.browsers}));
  $('graphs').replaceChildren(note);
  document.documentElement.dataset.unsupported = missing.join(',');
}

function start() {
  // Workers are checked here, the rest where the core would run.
  if (typeof Worker !== 'function') {
    sayUnsupported(['Web Workers']);
    return;
  }
  page.worker = startWorker('worker-source', 'worker.js');
  page.painter = startPainter();
  page.worker.postMessage({type: 'words', pairs: i18n.sceneWords});
  page.worker.onmessage = e => {
    const m = e.data;
    if (m.type === 'unsupported') {
      sayUnsupported(m.missing);
    } else if (m.type === 'ready') {
      // How many threads compute, for the tests and the benchmark.
      document.documentElement.dataset.threads = String(m.threads);
      page.controls = m.controls;
      page.texts = m.texts;
      page.lessons = m.lessons;
      page.largestSettings = m.largestSettings;
      buildPanel(m.controls);
      buildTexts(m.texts);
      const fromAddress = readFragment();
      resizeCanvas();
      resetTo(fromAddress.seed ?? (Math.floor(Date.now() / 1000) >>> 0), fromAddress.assignments,
              fromAddress.dropped, true);
    } else if (m.type === 'frame') {
      onFrame(m);
    } else if (m.type === 'file') {
      onFile(m);
    } else if (m.type === 'written') {
      onWritten(m);
    } else if (m.type === 'described') {
      m.graphs.forEach((text, graph) => setText($('graph-' + graph + '-text'), text));
      document.documentElement.dataset.described = String(m.seq);
    }
  };
  new ResizeObserver(() => page.controls && resizeCanvas()).observe($('graphs'));
  // A browser zoom or a move to another screen changes the ratio, not the box.
  const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener('change', () => { if (page.controls) resizeCanvas(); watchRatio(); }, {once: true});
  watchRatio();
  window.addEventListener('hashchange', () => {
    if (page.status && location.hash !== fragmentOf(page.status)) {
      const f = readFragment();
      resetTo(f.seed ?? page.seed, f.assignments, f.dropped);
    }
  });
  setUpGraphInput();
  setUpSkipLinks();
}

// The skip links move the focus without touching the address, whose fragment is the state.
function setUpSkipLinks() {
  for (const link of document.querySelectorAll('[data-skip]')) {
    link.addEventListener('click', e => {
      e.preventDefault();
      const target = link.dataset.skip === 'graphs' ? $('graph-0') : $('panel').querySelector('[role=tab][aria-selected=true]');
      (target || $(link.dataset.skip)).focus();
    });
  }
}

// ---- the graphs under the pointer, fingers and keys ----

// Keys on a focused graph, as in the window: arrows move its data, + and - zoom it, Space gives
// it back its automatic range.
const graphKeys = {
  ArrowLeft: ['key_pan', -1, 0], ArrowRight: ['key_pan', 1, 0],
  ArrowDown: ['key_pan', 0, -1], ArrowUp: ['key_pan', 0, 1],
  '+': ['key_zoom', 1], '=': ['key_zoom', 1], '-': ['key_zoom', -1], '−': ['key_zoom', -1],
  ' ': ['restore'],
  Enter: ['key_cursor', -1], Escape: ['key_cursor', 0],
};

function view(call, ...args) {
  send({type: 'view', call, args});
}

// Whether a pointer at (x, y) in a width x height box lies on one of the three graphs' bands, in
// their share beside the B-scan; the B-scan's image has no view to move or read.
function overGraph([x, y, width, height]) {
  const share = page.bScanShown ? page.texts.graphsShare : 1;
  return [0, 1, 2].map(graph => page.texts.graphs[graph]).some(g =>
    x > g.left * share * width && x < g.right * share * width &&
    y < (1 - g.bottom) * height && y > (1 - g.top) * height);
}

// Said once, the first time one finger moves over the graphs where it scrolls the page.
function sayTwoFingers() {
  if (page.saidTwoFingers) return;
  page.saidTwoFingers = true;
  const hint = $('status-hint');
  hint.textContent = words.twoFingers;
  setTimeout(() => { hint.textContent = ''; }, 6000);
}

function setUpGraphInput() {
  const box = $('graphs');
  const at = e => {
    const r = box.getBoundingClientRect();
    return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top),
            Math.floor(r.width), Math.floor(r.height)];
  };
  const touches = new Map();
  let pointing = false;  // the mouse reads a graph
  let pinch = null;
  let lastTap = null;

  box.addEventListener('contextmenu', e => e.preventDefault());
  box.addEventListener('pointerdown', e => {
    const p = at(e);
    if (e.pointerType !== 'touch') {
      view('press', e.button, ...p);
      return;
    }
    touches.set(e.pointerId, p);
    // Upright the page scrolls under one finger (the browser's own, see tomoveil.css): only two
    // fingers take the graph then, as on a map.
    const oneFingerMoves = !stacked.matches;
    if (oneFingerMoves) box.setPointerCapture(e.pointerId);
    if (touches.size === 1) {
      // A second tap soon after the first, near it, gives the graph its automatic range.
      const now = performance.now();
      if (lastTap && now - lastTap.time < 350 && Math.hypot(p[0] - lastTap.p[0], p[1] - lastTap.p[1]) < 30) {
        view('restore_at', ...p);
        lastTap = null;
      } else {
        lastTap = {time: now, p};
      }
      if (oneFingerMoves) view('press', 0, ...p);
    } else if (touches.size === 2) {
      // Two fingers: a one-finger move ends; their middle moves the graph under it, and their
      // spread zooms it.
      for (const id of touches.keys()) box.setPointerCapture(id);
      view('leave');
      const [a, b] = [...touches.values()];
      pinch = {distance: Math.hypot(a[0] - b[0], a[1] - b[1]), start: middleOf(a, b)};
      view('press', 0, ...pinch.start);
    }
  });
  const middleOf = (a, b) => [(a[0] + b[0]) >> 1, (a[1] + b[1]) >> 1, a[2], a[3]];
  box.addEventListener('pointermove', e => {
    const p = at(e);
    if (e.pointerType !== 'touch') {
      // Passing over a graph, the mouse reads it; off the graphs the reading ends once.
      const reading = !e.buttons && overGraph(p);
      if (e.buttons) view('drag', ...p);
      else if (reading) view('point', ...p);
      else if (pointing) view('unpoint');
      pointing = reading;
      return;
    }
    if (!touches.has(e.pointerId)) return;
    const from = touches.get(e.pointerId);
    touches.set(e.pointerId, p);
    if (touches.size === 1) {
      if (!stacked.matches) view('drag', ...p);
      else if (Math.hypot(p[0] - from[0], p[1] - from[1]) > 0) sayTwoFingers();
    } else if (pinch && touches.size === 2) {
      const [a, b] = [...touches.values()];
      const distance = Math.hypot(a[0] - b[0], a[1] - b[1]);
      view('drag', ...middleOf(a, b));
      if (distance > 0 && pinch.distance > 0) {
        view('zoom_at', ...pinch.start, Math.log2(distance / pinch.distance));
      }
      pinch.distance = distance;
    }
  });
  const end = e => {
    if (e.pointerType !== 'touch') {
      view('release', ...at(e));
      return;
    }
    if (!touches.delete(e.pointerId)) return;
    if (touches.size === 0) {
      if (!pinch && !stacked.matches) view('release', ...at(e));
      pinch = null;
    } else if (pinch) {
      view('leave');  // the move ends with the second finger; the one left moves nothing
    }
  };
  box.addEventListener('pointerup', end);
  box.addEventListener('pointercancel', end);
  box.addEventListener('pointerleave', e => {
    if (e.pointerType !== 'touch') {
      view('leave');
      if (pointing) view('unpoint');
      pointing = false;
    }
    pointer = null;
  });
  // The wheel zooms the graph under the pointer, a notch as far as + and -; a touchpad's pinch
  // comes as the wheel with Ctrl held, in smaller steps. Away from the graphs the page scrolls.
  box.addEventListener('wheel', e => {
    const p = at(e);
    if (!overGraph(p)) return;
    e.preventDefault();
    const notches = -e.deltaY / (e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 0.1 : 100);
    view('zoom_at', ...p, notches * 0.5);
  }, {passive: false});
  // As in the window, the space bar gives the graph under the mouse pointer its automatic range,
  // wherever the keyboard is, except in a field that takes the space itself.
  let pointer = null;
  box.addEventListener('pointermove', e => { if (e.pointerType === 'mouse') pointer = at(e); });
  // Ctrl+Z and Ctrl+Shift+Z undo and redo a change of the controls, as in the window, but in a
  // text field, whose own typing they undo.
  document.addEventListener('keydown', e => {
    if (!(e.ctrlKey || e.metaKey) || e.key.toLowerCase() !== 'z' || e.altKey) return;
    if (e.target.matches && e.target.matches('input[type=text], textarea')) return;
    e.preventDefault();
    send({type: e.shiftKey ? 'redo' : 'undo'});
  });
  document.addEventListener('keydown', e => {
    const typing = e.target.closest && e.target.closest('input, button, textarea, select, [role=tab]');
    if (e.key !== ' ' || !pointer || typing || e.defaultPrevented) return;
    e.preventDefault();
    view('restore_at', ...pointer);
  });

  for (const graph of [0, 1, 2]) {
    const target = $('graph-' + graph);
    target.addEventListener('keydown', e => {
      const action = graphKeys[e.key];
      if (!action) return;
      e.preventDefault();
      view(action[0], graph, ...action.slice(1));
    });
    // The keys' reading cursor goes with the focus.
    target.addEventListener('blur', () => view('key_cursor', graph, 0));
  }
}

// The window's View menu: a legend, the readouts, the text size and the spectra's axis, which
// change the picture alone (the settings and the address keep them with the state), and full
// screen.
function buildView(bar) {
  const legend = element('input', {type: 'checkbox', id: 'view-legend'});
  const wavelength = element('input', {type: 'checkbox', id: 'view-wavelength'});
  wavelength.addEventListener('change', () => {
    view('spectra_over_wavelength', wavelength.checked ? 1 : 0);
    page.styleSent = page.sent;
  });
  const fullScreen = element('button', {type: 'button', id: 'full-screen', text: words.fullScreen});
  fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });
  const readouts = element('input', {type: 'checkbox', id: 'view-readouts'});
  const size = element('select', {id: 'view-text-size'},
                       ...[1, 1.5, 2].map(v => element('option', {value: v, text: i18n.shownNumber(v) + '×'})));
  const changed = () => {
    send({type: 'style', legend: legend.checked, readouts: readouts.checked,
          textScale: Number(size.value)});
    $('lesson').style.fontSize = 100 * Number(size.value) + '%';
    page.styleSent = page.sent;
  };
  for (const input of [legend, readouts, size]) input.addEventListener('change', changed);
  bar.append(element('span', {class: 'label', text: words.view}),
             element('span', {class: 'check'}, legend, element('label', {for: legend.id, text: words.legend})),
             element('span', {class: 'check'}, readouts,
                     element('label', {for: readouts.id, text: words.readouts})),
             element('label', {for: size.id, text: words.textSize}), size,
             element('span', {class: 'check'}, wavelength,
                     element('label', {for: wavelength.id, text: words.overWavelength})),
             fullScreen);
}

// The graphs' bands over the canvas: the three across it, or beside the B-scan in their share.
function placeGraphs(bScanShown) {
  const texts = page.texts;
  if (!texts || page.bScanShown === bScanShown) return;
  page.bScanShown = bScanShown;
  for (const [graph, g] of Object.entries(texts.graphs)) {
    const e = $('graph-' + graph);
    const share = graph < 3 && bScanShown ? texts.graphsShare : 1;
    e.style.left = 100 * share * g.left + '%';
    e.style.width = 100 * share * (g.right - g.left) + '%';
    e.style.top = 100 * (1 - g.top) + '%';
    e.style.height = 100 * (g.top - g.bottom) + '%';
    e.setAttribute('aria-label', graph < 3 ? g.title + words.graphKeys : g.title);
  }
  $('graph-3').hidden = !bScanShown;
  if (!bScanShown) $('graph-3-text').textContent = '';
}

function buildTexts(texts) {
  page.texts = texts;
  page.bScanShown = undefined;
  placeGraphs(false);
  $('help-title').textContent = texts.helpTitle;
  $('help-text').textContent = texts.help;
  $('help-keys').textContent = texts.keys;
  $('about-text').textContent = texts.about;
  const bar = $('toolbar');
  const button = (label, action, attributes = {}) => {
    const b = element('button', {type: 'button', text: label, ...attributes});
    b.addEventListener('click', action);
    bar.append(b);
    return b;
  };
  const input = element('input', {type: 'file', id: 'open-file', accept: '.json,.txt,.preset,.tomoveil,.tomoveil-lesson,text/plain,application/json',
                                  class: 'visually-hidden', tabindex: '-1', 'aria-hidden': 'true'});
  input.addEventListener('change', () => { if (input.files[0]) openSettings(input.files[0]); input.value = ''; });
  bar.append(input);
  button(words.openSettings, () => input.click(), {id: 'open-settings'});
  buildLessonChooser(bar);
  bar.append(element('span', {class: 'label', text: words.save}));
  button(words.saveFigurePng, savePng, {id: 'save-png'});
  button(words.saveFigureSvg, () => send({type: 'download', what: 'svg'}), {id: 'save-svg'});
  button(words.saveData, () => saveSliced('csv'), {id: 'save-csv'});
  button(words.saveSettings, () => saveSliced('settings'), {id: 'save-settings'});
  buildView(bar);
  // Arrows, named in words for screen readers and tooltips, to keep the toolbar on one line.
  button('\u21b6', () => send({type: 'undo'}),
         {id: 'undo', disabled: '', 'aria-label': words.undo, title: words.undo + ' (Ctrl+Z)'});
  button('\u21b7', () => send({type: 'redo'}),
         {id: 'redo', disabled: '', 'aria-label': words.redo, title: words.redo + ' (Ctrl+Shift+Z)'});
  // The present curves held in the graphs for comparison, held again to replace them.
  button(words.holdCurves, () => send({type: 'hold', hold: true}), {id: 'hold-curves'});
  button(words.releaseCurves, () => send({type: 'hold', hold: false}), {id: 'release-curves'});
  button(words.reset, () => resetTo(page.seed, []), {id: 'reset'});
  button(words.help, () => $('help').showModal(), {id: 'show-help'});
  button(words.about, () => $('about').showModal(), {id: 'show-about'});
}

document.addEventListener('DOMContentLoaded', start);
