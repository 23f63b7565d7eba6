// The simulation's thread: owns the WebAssembly core, applies the page's messages in order and
// answers each batch with one frame (the status and the scene to paint), so that the page's own
// thread never waits for a recomputation. A slider dragged faster than the state recomputes
// skips the values it has already left.
'use strict';
// Before anything else: what the core needs of the browser. A browser without it is told so by
// the page, instead of a core that never starts.
function missingFeatures() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') {
    return ['WebAssembly'];
  }
  // The smallest modules that use a 128-bit vector instruction and a try block.
  const simd = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
                65, 0, 253, 15, 253, 98, 11];
  const exceptions = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0,
                      6, 64, 25, 11, 11];
  const valid = bytes => { try { return WebAssembly.validate(new Uint8Array(bytes)); } catch (e) { return false; } };
  return [...(valid(simd) ? [] : ['WebAssembly SIMD']),
          ...(valid(exceptions) ? [] : ['WebAssembly exceptions'])];
}
const missing = missingFeatures();
if (missing.length) {
  postMessage({type: 'unsupported', missing});
  throw new Error('this browser lacks ' + missing.join(', '));
}

// Served cross-origin isolated, the folder's page may share memory between threads: then the
// threaded core, where it was built, computes the sums on every processor.
const threaded = typeof TomoveilCore === 'undefined' && self.crossOriginIsolated &&
                 (() => { try { importScripts('core-threads.js'); return true; } catch (e) { return false; } })();
if (typeof TomoveilCore === 'undefined') importScripts('core.js');

let core = null;
let queue = [];
let scheduled = false;
let scanning = false;
let seq = 0;  // the last message handled
let size = {width: 724, height: 753, scale: 1};

// A text goes to the core on its heap: ccall would copy it onto the stack at up to 4 bytes a
// character, which a long item of the address overflows.
function call(name, ...args) {
  const held = [];
  const values = args.map(a => {
    if (typeof a === 'number') return a;
    const size = core.lengthBytesUTF8(a) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(a, at, size);
    held.push(at);
    return at;
  });
  try {
    return core.UTF8ToString(core['_' + name](...values));
  } finally {
    held.forEach(at => core._free(at));
  }
}

function status() {
  return JSON.parse(call('tv_status'));
}

// The picture's drawing commands and the status. The numbers-only calls go to the core's
// exports directly.
function frame() {
  const scene = core._tv_scene(size.width, size.height, size.scale, size.numbersApart ? 1 : 0) / 4;
  const commands = core.heapF32().slice(scene, scene + core._tv_scene_length());
  return {commands, status: status()};
}

// What the graphs show, said once a change has settled rather than at every frame of a drag or
// a scan: a screen reader reads the graphs' text, which would otherwise change under it.
const kDescribeQuiet = 300;  // ms
let describeTimer = 0;
let described = '';

function describeLater() {
  clearTimeout(describeTimer);
  describeTimer = setTimeout(() => {
    if (scanning || queue.length) return;
    const text = call('tv_describe');
    if (text === described) return;
    described = text;
    postMessage({type: 'described', graphs: JSON.parse(text).graphs, seq});
  }, kDescribeQuiet);
}

// A fresh worker runs the core as the browser first compiled it, several times slower than
// once the browser has compiled its hot code again, which it does after many calls. So from the
// first picture on, while nothing comes from the page, the worker drags a scratch state at the
// defaults and builds its frames, seen by no one, in slices short enough that a message from the
// page waits little; a message from the page stops the slices until the next quiet.
const kWarmSteps = 150;
const kWarmQuiet = 50;  // ms without a message before the slices go on
const kWarmSlice = 4;   // ms
let warmLeft = kWarmSteps;
let warmTimer = 0;
let warmDelay = 0;  // at once after the first picture
let warming = false;
const warmTurn = new MessageChannel();

function warmLater() {
  clearTimeout(warmTimer);
  if (warmLeft > 0) warmTimer = setTimeout(() => { warming = true; warmSlice(); }, warmDelay);
  warmDelay = kWarmQuiet;
}

function warmSlice() {
  if (!warming || queue.length || scheduled) return;
  const started = performance.now();
  core._tv_scratch(1);
  while (warmLeft > 0 && performance.now() - started < kWarmSlice) {
    handle({type: 'apply', assignment: 'featureWidth=' + (6 + warmLeft % 40)});
    frame();
    --warmLeft;
  }
  core._tv_scratch(0);
  if (warmLeft > 0) warmTurn.port2.postMessage(null);
  else core._tv_scratch(-1);
}
warmTurn.port1.onmessage = warmSlice;

// The tables and the settings are written from the state as it was asked for, in slices
// between which the page's messages (a drag) go on as usual; each file goes to the page in
// parts, which it joins into one file without a copy of its own, and the share done goes with
// them. Each download names the core's functions that write it and the size of a part.
const kFileSlice = 8;  // ms
const kSliced = {
  csv: {core: 'csv', part: 4096},         // rows
  settings: {core: 'json', part: 16384},  // numbers
};
const fileTurn = new MessageChannel();
const slicing = new Map();  // what -> the parts of its file so far

function startSliced(what) {
  core['_tv_' + kSliced[what].core + '_start']();
  if (!slicing.size) fileTurn.port2.postMessage(null);
  slicing.set(what, []);
}

function fileSlice() {
  const started = performance.now();
  for (const [what, parts] of slicing) {
    const writer = kSliced[what].core;
    while (slicing.has(what) && performance.now() - started < kFileSlice) {
      const name = call('tv_' + writer + '_name');
      if (!name) {
        core['_tv_' + writer + '_end']();
        slicing.delete(what);
        postMessage({type: 'written', what, done: 1});
        break;
      }
      const complete = core['_tv_' + writer + '_part'](kSliced[what].part);
      parts.push(core.heapBytes(core._tv_part_data(), core._tv_part_size()));
      if (complete) {
        const file = parts.splice(0);
        postMessage({type: 'file', what, name, parts: file}, file.map(p => p.buffer));
      }
    }
    if (slicing.has(what)) {
      postMessage({type: 'written', what, done: core['_tv_' + writer + '_progress']()});
    }
  }
  if (slicing.size) fileTurn.port2.postMessage(null);
}
fileTurn.port1.onmessage = fileSlice;

// Consecutive assignments to one control keep only the last: the state they reach is the same.
function coalesce(messages) {
  const out = [];
  for (const m of messages) {
    const last = out[out.length - 1];
    const sameControl = m.type === 'apply' && last && last.type === 'apply' &&
                        last.assignment.split('=')[0] === m.assignment.split('=')[0];
    // Drag steps add up: the last one alone moves a graph as far as all of them; of the mouse's
    // places over the graphs the last alone is read.
    const sameDrag = m.type === 'view' && (m.call === 'drag' || m.call === 'point') && last &&
                     last.type === 'view' && last.call === m.call;
    if (sameControl || sameDrag) {
      out[out.length - 1] = m;
    } else {
      out.push(m);
    }
  }
  return out;
}

// A message that ends a step of the undo history says so; the step ends once it has been applied.
function handle(m) {
  const reply = apply(m);
  if (m.commit) core.ccall('tv_commit', null, ['number'], [m.start ? 1 : 0]);
  return reply;
}

// What opening a file or a lesson did: why it was refused, or the lesson's texts if it held one.
function opened(error) {
  if (error) return {error};
  const lesson = call('tv_lesson');
  return lesson ? {lesson: JSON.parse(lesson).lesson} : {};
}

function apply(m) {
  switch (m.type) {
    case 'apply': {
      // Its text says it was refused, and what is kept.
      const refused = call('tv_apply', m.assignment);
      return refused ? {refused} : {};
    }
    case 'reset': {
      // The address's items the core refuses are left out, and named with the page's own.
      core.ccall('tv_reset', null, ['number'], [m.seed]);
      const dropped = m.dropped || [];
      for (const a of m.assignments || []) {
        const reason = call('tv_apply', a);
        if (reason) dropped.push({item: a, reason});
      }
      return dropped.length ? {dropped} : {};
    }
    case 'open': {
      // The file's bytes go into the core's heap as they are, for the core to read as the tool
      // reads a file; a file larger than any settings comes without them.
      const at = core._tv_file_buffer(m.size);
      if (m.bytes) core.heapU8().set(new Uint8Array(m.bytes), at);
      return opened(call('tv_open', m.name, m.size));
    }
    case 'lesson':
      return opened(call('tv_open_lesson', m.name));
    case 'commit':
      return {};
    case 'undo':
    case 'redo':
      core['_tv_' + m.type]();
      return {};
    case 'hold':
      core._tv_hold(m.hold ? 1 : 0);
      return {};
    case 'style':
      core.ccall('tv_style', null, ['number', 'number', 'number'],
                 [m.legend ? 1 : 0, m.readouts ? 1 : 0, m.textScale]);
      return {};
    case 'size':
      size = {width: m.width, height: m.height, scale: m.scale, numbersApart: m.numbersApart};
      return {};
    case 'view':
      core['_tv_' + m.call](...m.args);
      return {};
    case 'download': {
      if (m.what in kSliced) {
        startSliced(m.what);
        return {};
      }
      // The figure's bytes in parts from the core's memory, handed over without a copy.
      const parts = [];
      core.onFilePart = bytes => parts.push(bytes);
      core._tv_download_svg(size.width, size.height);
      postMessage({type: 'file', what: m.what, name: 'tomoveil-figure.svg', parts},
                  parts.map(p => p.buffer));
      return {};
    }
  }
  return {};
}

// A message that finds the worker idle runs at once. After each batch a message to itself
// (sooner than a timer) comes behind the messages that arrived meanwhile: until it arrives
// they wait in the queue, and then run as one batch.
const turn = new MessageChannel();
let turnPending = false;
turn.port1.onmessage = () => {
  turnPending = false;
  if (scheduled) run();
};

function run() {
  scheduled = false;
  const batch = coalesce(queue);
  queue = [];
  let reply = null;
  const started = performance.now();
  for (const m of batch) {
    reply = Object.assign(reply || {}, handle(m));
    seq = m.seq;
  }
  const handled = performance.now();
  if (scanning || reply) {
    if (scanning) core._tv_scan_slice();
    // The frame carries how long the messages and the scene took, for the benchmark.
    const {commands, status} = frame();
    scanning = status.scanActive || status.bScanPending;
    const timing = {handled: handled - started, scene: performance.now() - handled};
    postMessage({type: 'frame', seq, status, commands, size, timing, ...reply}, [commands.buffer]);
    if (!scanning) describeLater();
  }
  // A scan in real time comes back when its next points fall due.
  const wait = scanning ? core._tv_scan_wait() : 0;
  if (wait > 0) setTimeout(schedule, wait);
  else if (scanning) scheduled = true;
  else if (seq > 0) warmLater();
  awaitTurn();
}

function awaitTurn() {
  if (!turnPending) {
    turnPending = true;
    turn.port2.postMessage(null);
  }
}

function schedule() {
  if (scheduled) return;
  scheduled = true;
  if (!turnPending) run();
}

// The page's language, which the core takes before it gives any text or picture.
let words = null;

onmessage = e => {
  if (e.data.type === 'words') {
    words = e.data.pairs;
    if (core) call('tv_words', words);
    return;
  }
  clearTimeout(warmTimer);
  warming = false;
  queue.push(e.data);
  if (core) schedule();
};

// A threaded core's threads load the core's script again, which a worker cannot name itself.
TomoveilCore(threaded ? {mainScriptUrlOrBlob: 'core-threads.js'} : {}).then(m => {
  core = m;
  if (words) call('tv_words', words);
  postMessage({type: 'ready', controls: JSON.parse(call('tv_controls')),
               texts: JSON.parse(call('tv_texts')),
               lessons: JSON.parse(call('tv_lessons')),
               threads: core.ccall('tv_threads', 'number', [], []),
               largestSettings: core._tv_largest_settings()});
  schedule();
});
