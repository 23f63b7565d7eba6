"""The page's core against the native tool: the same assignments and seed give the same JSON,
every number of a curve within 1e-12 of the curve's largest magnitude, counts and texts equal;
the measured scatter compared as it was before its attenuation correction."""
import json
import math
import os
import subprocess
import unittest

from browser import Browser, BrowserTest, Server, build_folder, single_file_url

TOOL = os.environ.get('TOMOVEIL_SIM', 'build/tools/tomoveil-sim')


def largest(span):
    """The largest material and CCD array at a span."""
    return ['linkCcdSpan=0', 'ccdSpan=10', 'ccdElements=2000', f'ccdSpan={span}']


# Settings none of which the defaults reach: each link, both spreads, time domain with its scan,
# the refractive index, the limits' neighbourhood, a refused value in the middle.
SETTINGS = [
    ('defaults', 11, [], False),
    ('pulse and material', 3, ['wavelength=1310', 'bandwidth=55', 'featureWidth=12',
                               'featureSpacing=4', 'attenuation=120', 'refractiveIndex=1.38'], False),
    ('spread over frequency, divided', 99, ['spreadOver=1', 'dividePulse=1', 'noiseLevel=-20'], False),
    ('links off', 4242, ['linkCcdSpan=0', 'ccdSpan=400', 'linkCcdElements=0', 'ccdElements=1234',
                         'materialDepth=700'], False),
    ('time domain scanned', 5, ['octType=0', 'materialDepth=180', 'imagingDepth=150'], True),
    ('time domain unlinked', 6, ['linkImagingDepth=0', 'imagingDepth=400', 'octType=0',
                                 'featureStrength=20'], True),
    ('large', 8, ['materialDepth=2000', 'bandwidth=400', 'wavelength=500'], False),
    # The attenuation's correction (x1.7e10 at the deepest point) magnifies any last-bit
    # difference of the sines and exponentials under the sums into the measured scatter.
    ('deep and attenuated', 669950, ['featureSpacing=10', 'featureStrength=50', 'attenuation=56',
                                     'materialDepth=1858', 'wavelength=1358', 'bandwidth=70',
                                     'noiseLevel=-29', 'spreadOver=1'], False),
    # Deeper still (x5e21 over the unsampled spectrum, x1e19 over the resampled one): there a
    # last bit of the transforms' twiddle factors or of their SIMD rounding shows too.
    ('deeper, unsampled', 88145, ['featureWidth=54', 'featureSpacing=43', 'featureStrength=46',
                                  'attenuation=141', 'materialDepth=1540', 'wavelength=1178',
                                  'bandwidth=161', 'noiseLevel=-92', 'refractiveIndex=2.337',
                                  'spreadOver=1'], False),
    ('deeper, resampled', 29791, ['featureWidth=50', 'attenuation=82', 'materialDepth=1571',
                                  'bandwidth=52', 'noiseLevel=-57'], False),
    ('deeper, divided', 602327, ['featureWidth=13', 'featureSpacing=11', 'featureStrength=79',
                                 'attenuation=174', 'materialDepth=1691', 'wavelength=1699',
                                 'noiseLevel=-69', 'dividePulse=1'], False),
    ('spectrometer rolling off', 31, ['elementFill=80', 'spectrometerResolution=150',
                                      'materialDepth=900'], False),
    ('dispersed, compensated at 120 microns', 32, ['dispersion=2500', 'dispersionCompensation=120',
                                                   'spreadOver=0'], False),
    ('whole detector, both sides of a reference inside', 33,
     ['fullDetector=1', 'referenceDepth=120', 'negativeDelays=1', 'dispersion=1500',
      'dispersionCompensation=150'], False),
    ('shot noise', 33, ['noiseModel=1', 'sourcePower=20', 'referenceReflectivity=10'], False),
    ('shot noise scanned', 34, ['noiseModel=1', 'octType=0', 'materialDepth=150',
                                'exposureTime=500'], True),
    ('largest, span 797 (the chirp)', 1, largest(797), False),
    ('largest, span 300 (FFTW)', 1, largest(300), False),
]

# The measured scatter's attenuation correction divides point m by a^(2m), a the measurement's
# step gain: up to 1e21 at the deeper states and 1e108 at the largest, so a last bit of the
# transform (the C library's twiddle factors natively, the core's own in the page) grows with it,
# and the deepest points, the curve's peak after it, are the noisiest. The scatter is compared
# with the correction taken off again, at 1e-12 of its peak as every other curve.
def before_correction(state, gain):
    """The state with its measured scatter multiplied back by a^(2m) (both sides by the tool's
    gain, so the comparison sees only the scatter)."""
    undone = dict(state)
    undone['measuredScatter'] = [None if v is None else v * gain ** (2 * m)
                                 for m, v in enumerate(state['measuredScatter'])]
    return undone


# Keys whose values are texts, flags or counts: equal, not close.
EXACT = {'version', 'assignments', 'seed', 'scan', 'limitNote', 'units', 'meanings', 'curves',
         'sliders', 'pulseCount', 'materialCount', 'measureCount', 'spectrumCount', 'tdPoint',
         'tdActive', 'octType', 'spreadOver', 'featureSpacing', 'pulseSamples', 'ccdElements',
         'ccdSpanEnabled', 'measurementComplete', 'showPulse', 'showMaterial',
         'showMeasurement', 'dividePulse', 'linkImagingDepth', 'linkCcdElements', 'linkCcdSpan'}


def native_json(seed, assignments, scan):
    command = [TOOL, '--seed', str(seed), '--json', '-', *assignments] + (['--scan'] if scan else [])
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def page_json(browser, seed, assignments):
    """The page's worker, started as the page starts it, reset to the setting and asked for the
    tool's JSON once its scan (if any) has run."""
    return json.loads(browser.driver.execute_async_script('''
        const [seed, assignments, done] = arguments;
        const source = document.getElementById('worker-source');
        const worker = source ? new Worker(URL.createObjectURL(new Blob([source.textContent])))
                              : new Worker('worker.js');
        worker.onmessage = async e => {
          const m = e.data;
          if (m.type === 'frame' && !m.status.scanActive && !worker.asked) {
            worker.asked = true;
            worker.postMessage({type: 'download', what: 'settings', seq: 2});
          } else if (m.type === 'file') {
            worker.terminate();
            done(new TextDecoder().decode(new Uint8Array(await new Blob(m.parts).arrayBuffer())));
          }
        };
        worker.postMessage({type: 'reset', seed, assignments, seq: 1});
    ''', seed, assignments))


def differences(native, web, path=''):
    """What differs, each curve within 1e-12 of its peak."""
    out = []
    if isinstance(native, dict):
        if set(native) != set(web):
            return [f'{path}: keys differ: {sorted(set(native) ^ set(web))}']
        for key in native:
            exact = key in EXACT and not path
            sub = native[key], web[key]
            if exact:
                if sub[0] != sub[1]:
                    out.append(f'{key}: {sub[0]!r} != {sub[1]!r}'[:300])
            else:
                out += differences(*sub, path=path + '.' + key if path else key)
        return out
    if isinstance(native, list):
        if len(native) != len(web):
            return [f'{path}: {len(native)} values, page {len(web)}']
        numbers = [abs(v) for v in native if isinstance(v, (int, float)) and math.isfinite(v)]
        peak = max(numbers, default=0)
        for i, (a, b) in enumerate(zip(native, web)):
            if (a is None) != (b is None) or (a is not None and abs(a - b) > 1e-12 * peak):
                out.append(f'{path}[{i}]: {a!r} != {b!r} (peak {peak})')
                break
        return out
    if isinstance(native, (int, float)) and isinstance(web, (int, float)):
        if abs(native - web) > 1e-12 * abs(native):
            out.append(f'{path}: {native!r} != {web!r}')
        return out
    if native != web:
        out.append(f'{path}: {native!r} != {web!r}')
    return out


def compared(native, web):
    """What differs between the tool's state and the page's, the measured scatter before its
    correction."""
    gain = native['measureStepGain']
    return differences(before_correction(native, gain), before_correction(web, gain))


class NumbersTest(BrowserTest):
    def setUp(self):
        self.browser.open(single_file_url())

    def test_json_matches_native_tool(self):
        for name, seed, assignments, scan in SETTINGS:
            with self.subTest(name):
                native = native_json(seed, assignments, scan)
                web = page_json(self.browser, seed, assignments)
                self.assertEqual(compared(native, web), [])


class ThreadsTest(unittest.TestCase):
    """The threaded core, in the folder served cross-origin isolated, gives the same JSON as the
    single file, which a file:// address never isolates and so computes on one thread."""

    def test_same_numbers_with_threads(self):
        if not os.path.exists(os.path.join(build_folder(), 'page', 'core-threads.js')):
            self.skipTest('no threaded core built (scripts/build-web.sh --threads)')
        server = Server(os.path.join(build_folder(), 'page'), isolated=True)
        browser = Browser()
        threads = lambda: int(browser.js('return document.documentElement.dataset.threads'))
        try:
            browser.open(single_file_url() + '#seed=1')
            self.assertEqual(threads(), 1)
            one = {name: page_json(browser, seed, assignments)
                   for name, seed, assignments, _ in SETTINGS}
            browser.open(server.url + '#seed=1')
            self.assertGreater(threads(), 1)
            for name, seed, assignments, scan in SETTINGS:
                with self.subTest(name):
                    threaded = page_json(browser, seed, assignments)
                    self.assertEqual(threaded, one[name])
                    self.assertEqual(compared(native_json(seed, assignments, scan), threaded), [])
        finally:
            browser.close()
            server.close()


if __name__ == '__main__':
    unittest.main()
