"""The page's speed in headless Chromium: the single file's size, the time to its first
picture, the median time of one drag step (a new value applied, recomputed, its scene built and
back on the page's thread) at three states, from a fresh worker dragged at once on its first
picture, from a fresh worker dragged half a second after it (as a person's first drag comes,
while the worker warms up), and after untimed steps that let the JIT optimize, where its time
goes, the paint of its frame, and
during a drag by keys the page's own thread (the longest time between its frames, the long
tasks the browser reports) and the painter's thread; then the B-scan's lines after each step of a
drag at the defaults.

Usage: page_bench.py [BUILD_FOLDER]   (default build-web; run scripts/build-web.sh first)
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests'))
from browser import Browser, Server, single_file_url  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# (name, assignments reaching the state, slider dragged, first value, last value)
DRAGS = [
    ('defaults', [], 'featureWidth', 6, 45),
    ('M 16000 N 9522', ['wavelength=500', 'bandwidth=400', 'materialDepth=2000'],
     'wavelength', 501, 540),
    ('largest (M 187245 N 160000)', ['linkCcdSpan=0', 'ccdSpan=10', 'ccdElements=2000',
                                     'ccdSpan=800'], 'wavelength', 651, 660),
]

# Drives a worker of the page's own, started from the page's worker source: each step posts one
# assignment and waits for its frame. The first step goes `pause` ms after the worker's first
# frames.
STEPS = '''
const [setup, control, first, last, warm, pause, done] = arguments;
let untimed = warm;
const source = document.getElementById('worker-source');
const worker = source ? new Worker(URL.createObjectURL(new Blob([source.textContent])))
                      : new Worker('worker.js');
let seq = 0, started = 0, value = first;
const times = [], frames = [];
const canvas = document.createElement('canvas');
canvas.width = 724;
canvas.height = 753;
const step = () => {
  started = performance.now();
  worker.postMessage({type: 'apply', assignment: control + '=' + value, seq: ++seq});
};
worker.onmessage = e => {
  if (e.data.type !== 'frame' || e.data.seq !== seq) return;
  // Steps before the timed ones, for the JIT to reach its optimized code.
  if (seq > 2 && untimed > 0) {
    --untimed;
    value = value === last ? first : value + (first < last ? 1 : -1);
    step();
    return;
  }
  if (seq > 2) {
    const back = performance.now() - started;
    times.push([back, e.data.timing.handled, e.data.timing.scene,
                back - e.data.timing.handled - e.data.timing.scene]);
    frames.push(e.data.commands);
  }
  if (seq === 1) {
    worker.postMessage({type: 'size', width: 724, height: 753, scale: 1, seq: ++seq});
    return;
  }
  if (seq === 2 && pause) {
    setTimeout(step, pause);
    return;
  }
  if (seq > 2 && value === last) {
    worker.terminate();
    // The page paints on a thread of its own while the next step computes: each frame's paint
    // is timed alone afterwards, reading a pixel back so that the canvas draws what it recorded.
    frames.forEach((commands, i) => {
      const t = performance.now();
      paintScene(canvas, commands);
      canvas.getContext('2d').getImageData(0, 0, 1, 1);
      times[i].push(performance.now() - t);
    });
    done(times);
    return;
  }
  if (seq > 2) value += first < last ? 1 : -1;
  step();
};
worker.postMessage({type: 'reset', seed: 1, assignments: setup, seq: ++seq});
'''

# The B-scan measured again after each step of a drag at the defaults: from the step's message
# to the frame in which the worker's last B-scan slice has drawn every line.
B_SCAN_STEPS = '''
const [count, done] = arguments;
const source = document.getElementById('worker-source');
const worker = source ? new Worker(URL.createObjectURL(new Blob([source.textContent])))
                      : new Worker('worker.js');
let seq = 0, started = 0, value = 6;
const times = [];
const step = () => {
  started = performance.now();
  worker.postMessage({type: 'apply', assignment: 'featureWidth=' + value, seq: ++seq});
};
worker.onmessage = e => {
  if (e.data.type !== 'frame' || e.data.seq !== seq) return;
  if (seq === 1) {
    worker.postMessage({type: 'size', width: 724, height: 753, scale: 1, seq: ++seq});
    return;
  }
  if (e.data.status.bScanPending) return;
  if (seq > 2) times.push(performance.now() - started);
  if (times.length === count) {
    worker.terminate();
    done(times);
    return;
  }
  ++value;
  step();
};
worker.postMessage({type: 'reset', seed: 1, assignments: ['bScan=1'], seq: ++seq});
'''


def b_scan_steps(browser, label):
    times = browser.driver.execute_async_script(B_SCAN_STEPS, 20)
    median = statistics.median(times)
    print(f'the B-scan at the defaults, 256 lines, {label}: median {median:.1f} ms from a step of '
          f'a drag to the frame with every line (the 1-D recomputation and the frames in between '
          f'included), slowest {max(times):.1f} ({len(times)} steps); goal 50 ms: '
          f'{"met" if median <= 50 else "missed"}')


def drag_steps(browser, label, warm=0, pause=0):
    print(f'one drag step, {label}: medians from the page\'s message to its frame back on the '
          'page\'s thread (the recomputation, the scene as drawing commands with the status, the '
          'way there and back: messages, the transfer, the worker\'s turn), and the paint of '
          'such a frame to its pixels, ' +
          (f'after {warm} untimed steps' if warm else
           f'from a fresh worker, its first drag {pause} ms after its first picture' if pause else
           'from a fresh worker, dragged at once on its first picture') + ':')
    for name, setup, control, first, last in DRAGS:
        steps = browser.driver.execute_async_script(STEPS, setup, control, first, last, warm,
                                                    pause)
        back, apply, scene, way, paint = ([s[i] for s in steps] for i in range(5))
        median = statistics.median
        print(f'  {name:30} {control} {first}..{last}: {median(back):7.2f} ms '
              f'(recompute {median(apply):.2f}, scene {median(scene):.2f}, '
              f'way {median(way):.2f}), slowest {max(back):7.2f} ({len(steps)} steps); '
              f'paint {median(paint):.2f} ms')


def downloads(browser, setup):
    """The tables and the settings at the largest state: from the click to the last table in the
    page (the tables) or the file on disk (the settings), and the page's frames meanwhile."""
    browser.open(single_file_url() + '#' + '&'.join(['seed=1', *setup]))
    tables = []
    for _ in range(3):
        browser.js('delete document.documentElement.dataset.csvWritten;'
                   'window.benchAsked = performance.now()')
        browser.driver.find_element(By.ID, 'save-csv').click()
        browser.wait(lambda: browser.js('return document.documentElement.dataset.csvWritten'),
                     120, 'the tables')
        tables.append(float(browser.js('return document.documentElement.dataset.csvWritten'))
                      - browser.js('return benchAsked'))
    settings = []
    for _ in range(3):
        path = os.path.join(browser.downloads, 'tomoveil-settings.json')
        if os.path.exists(path):
            os.remove(path)
        started = time.monotonic()
        browser.driver.find_element(By.ID, 'save-settings').click()
        browser.wait(lambda: os.path.exists(path), 120, 'the settings')
        settings.append(time.monotonic() - started)
    print(f'downloads at the largest state: the CSV tables {statistics.median(tables):.0f} ms '
          f'(median of 3, click to the last table in the page, written in slices between which '
          f'drags go on), the settings JSON {statistics.median(settings) * 1000:.0f} ms (to the '
          f'file on disk)')
    print(f'a key step on the wavelength slider pressed just after the click, while the settings '
          f'are written: its frame back in {statistics.median(answered_while_saving(browser)):.0f} '
          f'ms (median of 3)')


def answered_while_saving(browser):
    """From a key on a slider, pressed just after Save settings, to its frame on the page."""
    browser.driver.find_element(By.XPATH, '//button[@role="tab"][text()="Pulse"]').click()
    slider = browser.driver.find_element(By.ID, 'control-wavelength')
    path = os.path.join(browser.downloads, 'tomoveil-settings.json')
    answers = []
    for _ in range(3):
        if os.path.exists(path):
            os.remove(path)
        browser.settle()
        browser.driver.find_element(By.ID, 'save-settings').click()
        frames = browser.frames()
        started = time.monotonic()
        slider.send_keys(Keys.ARROW_RIGHT)
        browser.wait(lambda: browser.frames() > frames, 120, 'the frame')
        answers.append((time.monotonic() - started) * 1000)
        browser.wait(lambda: os.path.exists(path), 120, 'the settings')
    return answers


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    os.environ['TOMOVEIL_WEB_BUILD'] = build
    size = os.path.getsize(os.path.join(build, 'tomoveil.html'))
    print(f'single file: {size / 1e6:.2f} MB ({size} bytes)')
    browser = Browser(width=1100, height=860)
    try:
        firsts = []
        for _ in range(5):
            browser.open(single_file_url() + '#seed=1')
            firsts.append(float(browser.js('return document.documentElement.dataset.firstPicture')))
        print(f'first picture after opening the file: median {statistics.median(firsts):.0f} ms '
              f'of {len(firsts)} loads')
        drag_steps(browser, 'the single file, WebAssembly on one thread (simd128)')
        # A person's first drag comes a while after the first picture, which the worker spends
        # warming up.
        drag_steps(browser, 'the single file, WebAssembly on one thread (simd128)', pause=500)
        # A drag goes on for many steps: the same once the JIT has compiled the hot code.
        drag_steps(browser, 'the single file, WebAssembly on one thread (simd128)', warm=200)
        # The page's own thread during a drag by keys at the largest state.
        name, setup, control = DRAGS[2][:3]
        browser.open(single_file_url() + '#' + '&'.join(['seed=1', *setup]))
        browser.js('''
            window.benchPaints = []; window.benchLongTasks = []; window.benchGap = 0;
            // The painter's thread: from a frame handed over to its answer, the picture drawn.
            const post = page.painter.postMessage.bind(page.painter);
            let handed = 0;
            page.painter.postMessage = (m, transfer) => {
              if (m.type === 'paint') handed = performance.now();
              post(m, transfer);
            };
            page.painter.addEventListener('message', e => {
              if (e.data.type === 'painted') benchPaints.push(performance.now() - handed);
            });
            // The page's own thread: the longest time between two of its animation frames.
            let last = performance.now();
            const frame = now => {
              benchGap = Math.max(benchGap, now - last);
              last = now;
              if (!window.benchStop) requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
            new PerformanceObserver(list => {
              for (const e of list.getEntries()) benchLongTasks.push(e.duration);
            }).observe({entryTypes: ['longtask']});''')
        browser.driver.find_element(By.XPATH, '//button[@role="tab"][text()="Pulse"]').click()
        slider = browser.driver.find_element(By.ID, 'control-' + control)
        started = time.monotonic()
        for _ in range(20):
            slider.send_keys(Keys.ARROW_RIGHT)
        keys = time.monotonic() - started
        browser.settle()
        paints = browser.js('return benchPaints')
        gap = browser.js('window.benchStop = true; return benchGap')
        long_tasks = browser.js('return benchLongTasks')
        print(f'20 key presses at the largest state ({keys * 1000:.0f} ms to type): the page\'s '
              f'frames at most {gap:.1f} ms apart; the painter\'s thread {len(paints)} paints, '
              f'median {statistics.median(paints):.2f} ms, longest {max(paints):.2f} ms (handed '
              f'over to drawn); long tasks (over 50 ms) reported: {len(long_tasks)}'
              + (f', longest {max(long_tasks):.0f} ms' if long_tasks else ''))
        downloads(browser, DRAGS[2][1])
        browser.open(single_file_url() + '#seed=1')
        b_scan_steps(browser, 'the single file, WebAssembly on one thread (simd128)')
    finally:
        browser.close()
    folder = os.path.join(build, 'page')
    if os.path.exists(os.path.join(folder, 'core-threads.js')):
        server = Server(folder, isolated=True)
        browser = Browser(width=1100, height=860)
        try:
            browser.open(server.url + '#seed=1')
            threads = browser.js('return document.documentElement.dataset.threads')
            drag_steps(browser, f'the folder served cross-origin isolated, {threads} threads')
            b_scan_steps(browser, f'the folder served cross-origin isolated, {threads} threads')
        finally:
            browser.close()
            server.close()


if __name__ == '__main__':
    main()
