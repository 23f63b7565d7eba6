"""Compares tomoveil-sim with the reference model in oct_model.py on a table of parameter sets.

Usage: python3 compare_with_tool.py PATH/TO/tomoveil-sim [CASE-NAME...]

For every case: counts, flags and integer fields must be equal; scalar fields equal to the
last bit unless the case lists the field with an allowance in ulps; `sliders` equal; every
curve equal in length and within REL_TOL of its peak (the program's fast sums and FFTW agree
with the literal sums to about 1e-9 of the peak), the measured scatter before its attenuation
correction.
"""

import json
import math
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oct_model  # noqa: E402

REL_TOL = 1e-8

ARRAYS = ("materialAxis", "measureAxis", "pulseAxis", "frequencyAxis", "pulse",
          "pulseSpectrum", "scatter", "scatterSpectrum", "interferenceSpectrum",
          "measuredScatter", "measureWindow")
EXACT = ("showPulse", "showMaterial", "showMeasurement", "octType", "spreadOver",
         "pulseCount", "materialCount", "measureCount", "spectrumCount", "tdPoint",
         "tdActive", "featureSpacing", "pulseSamples", "ccdElements", "dividePulse",
         "linkImagingDepth", "linkCcdElements", "linkCcdSpan", "ccdSpanEnabled")
SCALARS = ("lightSpeed", "refractiveIndex", "featureWidth", "featureStrength", "attenuation",
           "materialDepth", "wavelength", "bandwidth", "noiseLevel", "imagingDepth",
           "ccdSpan", "centreFrequency", "angularBandwidth", "spectralWidth",
           "materialStepGain", "measureStepGain", "depthStep", "frequencyStep", "pulseStep",
           "inverseFrequencyStep", "measureStep")

# name, assignments in order, seed, run the scan, scalars allowed to differ by a few ulps.
CASES = [
    ("defaults", [], 1, False, {}),
    ("freq_spread", [("spreadOver", "1")], 7, False, {}),
    # The outer elements' pulse spectrum underflows to 0 here: the quotient needs the floor.
    ("divide_pulse_underflowed_spectrum",
     [("materialDepth", "100"), ("bandwidth", "10"), ("linkCcdSpan", "0"), ("ccdSpan", "400"),
      ("dividePulse", "1")], 3, False, {}),
    ("divide_pulse_freq_spread",
     [("materialDepth", "120"), ("dividePulse", "1"), ("spreadOver", "1")], 8, False, {}),
    ("span_link_off_set_span", [("linkCcdSpan", "0"), ("ccdSpan", "100")], 11, False, {}),
    ("element_slider_reverse_link", [("ccdElements", "182")], 5, False, {}),
    # Positions whose forward rule lands 2 below, one of them only with the left-to-right
    # evaluation of the rule; and the lowest position, which puts the depth below its slider.
    ("element_slider_reverse_link_191", [("ccdElements", "191")], 5, False, {}),
    ("element_slider_reverse_link_365", [("ccdElements", "365")], 5, False, {}),
    ("element_slider_reverse_link_50", [("ccdElements", "50")], 5, False, {}),
    ("element_slider_span_11",
     [("linkCcdSpan", "0"), ("ccdSpan", "11"), ("ccdElements", "76")], 5, False, {}),
    ("element_slider_odd_link_off",
     [("linkCcdElements", "0"), ("materialDepth", "130"), ("ccdElements", "77")],
     9, False, {}),
    ("imaging_depth_reverse_link",
     [("imagingDepth", "140"), ("bandwidth", "300"), ("spreadOver", "1")], 13, False, {}),
    ("time_domain_armed", [("materialDepth", "100"), ("bandwidth", "300"),
                           ("octType", "0")], 2, False, {}),
    ("time_domain_scan", [("materialDepth", "100"), ("bandwidth", "300"),
                          ("octType", "0")], 2, True, {}),
    ("time_domain_scan_imaging_unlinked",
     [("linkImagingDepth", "0"), ("imagingDepth", "110"), ("materialDepth", "100"),
      ("bandwidth", "300"), ("noiseLevel", "-20"), ("octType", "0")], 4, True, {}),
    ("refractive_index_1_4", [("materialDepth", "100"), ("refractiveIndex", "1.4")],
     17, False, {}),
    # Accepted texts first, then texts that the tool refuses on their own (status 2, nothing
    # written) and the model ignores, so that the index stays at 2.
    ("refractive_index_texts",
     [("materialDepth", "100"), ("refractiveIndex", "1,5"), ("refractiveIndex", " 2.0e0"),
      ("refractiveIndex", "0x1.8p0"),
      ("refractiveIndex", "1.4x"), ("refractiveIndex", "0"), ("refractiveIndex", "3.5"),
      ("refractiveIndex", "1e400"), ("refractiveIndex", "nan"), ("refractiveIndex", "inf"),
      ("refractiveIndex", "2.5 "), ("refractiveIndex", ""), ("refractiveIndex", "1_5"),
      ("refractiveIndex", "0.00999")], 17, False, {}),
    ("refractive_index_bounds_low", [("refractiveIndex", "0.01")], 1, False, {}),
    ("refractive_index_bounds_high", [("materialDepth", "100"), ("refractiveIndex", "3")],
     1, False, {}),
    ("noise_level", [("materialDepth", "100"), ("noiseLevel", "-10")], 23, False, {}),
    ("long_wavelength_narrow_band_min_elements",
     [("wavelength", "2000"), ("bandwidth", "10"), ("materialDepth", "100")], 1, False, {}),
    ("zero_first_frequency_length_spread",
     [("linkCcdSpan", "0"), ("linkCcdElements", "0"), ("materialDepth", "100"),
      ("wavelength", "1000"), ("ccdElements", "98"), ("ccdSpan", "600")], 1, False, {}),
    # A span wider than twice the centre frequency: negative frequencies at the low end.
    ("negative_frequencies_length_spread",
     [("linkCcdSpan", "0"), ("linkCcdElements", "0"), ("materialDepth", "100"),
      ("wavelength", "1000"), ("ccdElements", "98"), ("ccdSpan", "700")], 1, False, {}),
    ("attenuation_underflow",
     [("linkCcdSpan", "0"), ("linkCcdElements", "0"), ("materialDepth", "100"),
      ("attenuation", "200"), ("ccdSpan", "10"), ("ccdElements", "2000"),
      ("spreadOver", "1")], 1, False, {}),
]


def check_model():
    """The reference model against numbers worked out by hand from the model's formulas, so that
    a slip in the model is not mistaken for agreement or disagreement with the tool."""
    faults = []
    m = oct_model.Model(seed=1, full=False)
    expect = {"imagingDepth": 250.0, "ccdSpan": 178.57142857142864, "ccdElements": 296,
              "materialCount": 1538, "pulseSamples": 194, "spectrumCount": 296,
              "measureCount": 148, "depthStep": 1.625e-7,
              "centreFrequency": 2899931680236732.0,
              "angularBandwidth": 448798950512827.75, "measureStep": 1.6743243243243238e-6,
              "materialStepGain": 0.9992519397814372, "measureStepGain": 0.9923191015638018}
    for key, want in expect.items():
        if getattr(m, key) != want:
            faults.append("model default %s = %r, expected %r" % (key, getattr(m, key), want))
    if m.sliders["ccdSpan"] != 179:
        faults.append("model span slider %r, expected 179" % m.sliders["ccdSpan"])
    m.apply("ccdElements", "182")
    if (m.materialDepth, m.ccdElements) != (152.87999999999994, 180):
        faults.append("model element link at 182: depth %r, elements %r"
                      % (m.materialDepth, m.ccdElements))
    below = 0
    for pos in range(50, 2001):
        e = oct_model.Model(full=False)
        e.apply("ccdElements", str(pos))
        below += e.ccdElements == (pos // 2) * 2 - 2
    if below != 142:
        faults.append("model element link: %d positions end 2 below, expected 142" % below)
    p = oct_model.Model(full=False)
    p.update_pulse()
    if abs(p.pulse[97] - 0.0410738) > 1e-7 or p.pulse[96] != p.pulse[98]:
        faults.append("model pulse peak %r, neighbours %r %r" % tuple(p.pulse[96:99]))
    return faults


def ulps_apart(a, b):
    if a == b:
        return 0
    if not (math.isfinite(a) and math.isfinite(b)):
        return math.inf
    import struct

    def key(x):
        i = struct.unpack("<q", struct.pack("<d", x))[0]
        return i if i >= 0 else -(i & 0x7FFFFFFFFFFFFFFF)

    return abs(key(a) - key(b))


def run_tool(tool, assigns, seed, scan):
    cmd = [tool] + ["%s=%s" % kv for kv in assigns] + ["--seed", str(seed)]
    if scan:
        cmd.append("--scan")
    cmd += ["--json", "-"]
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         universal_newlines=True, timeout=120)
    if res.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(cmd), res.returncode, res.stderr))
    return json.loads(res.stdout)


def refused_texts(tool, assigns):
    """Faults of the tool on the refractive index texts the model refuses: each of them alone
    must end the tool with status 2 and no output."""
    faults = []
    for name, text in assigns:
        if name != "refractiveIndex" or oct_model.parse_index_text(text) is not None:
            continue
        res = subprocess.run([tool, "%s=%s" % (name, text), "--json", "-"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        if res.returncode != 2 or res.stdout:
            faults.append("refractiveIndex=%r: status %d, %d bytes out"
                          % (text, res.returncode, len(res.stdout)))
    return faults


def run_model(assigns, seed, scan):
    m = oct_model.Model(seed=seed, full=False)
    for name, value in assigns:
        m.apply(name, value)
    if scan:
        m.run_scan()
    return m.state()


def as_float(x):
    return math.nan if x is None else float(x)


def compare(name, tool, ref, ulp_allow):
    faults = []
    for key in EXACT:
        if key not in tool:
            faults.append("%s: missing from the tool's JSON" % key)
        elif tool[key] != ref[key]:
            faults.append("%s: tool %r, reference %r" % (key, tool[key], ref[key]))
    for key in SCALARS:
        t, r = as_float(tool.get(key)), float(ref[key])
        d = ulps_apart(t, r)
        if d > ulp_allow.get(key, 0):
            faults.append("%s: tool %r, reference %r (%s ulps)" % (key, t, r, d))
    if tool.get("sliders") != ref["sliders"]:
        faults.append("sliders: tool %r, reference %r" % (tool.get("sliders"), ref["sliders"]))
    for key in ARRAYS:
        t = tool.get(key)
        r = ref[key]
        if t is None or len(t) != len(r):
            faults.append("%s: length tool %s, reference %d"
                          % (key, None if t is None else len(t), len(r)))
            continue
        # Saturated or non-finite entries must match exactly; the rest is compared relative
        # to the peak of the ordinary entries.
        tv = [as_float(a) for a in t]
        special = [i for i, (a, b) in enumerate(zip(tv, r))
                   if not (math.isfinite(a) and math.isfinite(b))
                   or a == oct_model.DBL_MAX or b == oct_model.DBL_MAX]
        # The JSON writes every non-finite value as null.
        bad = [i for i in special
               if not (tv[i] == r[i] or (t[i] is None and not math.isfinite(r[i])))]
        if bad:
            i = bad[0]
            faults.append("%s: %d saturated or non-finite entries differ, first [%d] "
                          "(tool %r, reference %r)" % (key, len(bad), i, t[i], r[i]))
            continue
        skip = set(special)
        if key == "measuredScatter":
            # Compared before its attenuation correction, which divides point m by a^(2m) and
            # so magnifies the deep points' last bits (the transform's twiddle factors come
            # from the C library): with it taken off again, at REL_TOL of that curve's peak.
            gain = float(tool["measureStepGain"])
            tv = [a * gain ** (2 * i) for i, a in enumerate(tv)]
            r = [b * gain ** (2 * i) for i, b in enumerate(r)]
        peak = max((abs(b) for i, b in enumerate(r) if i not in skip), default=0.0)
        worst, where = 0.0, -1
        for i, (a, b) in enumerate(zip(tv, r)):
            if i in skip:
                continue
            err = abs(a - b)
            if err > worst:
                worst, where = err, i
        limit = REL_TOL * peak if peak > 0 else 0.0
        if worst > limit:
            faults.append("%s: worst difference %.3g at [%d] (tool %r, reference %r), limit %.3g"
                          % (key, worst, where, t[where], r[where], limit))
    return faults


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    tool = sys.argv[1]
    wanted = set(sys.argv[2:])
    failed = 0
    model_faults = check_model()
    if model_faults:
        failed += 1
        print("FAIL reference model self-check")
        for f in model_faults:
            print("    " + f)
    for name, assigns, seed, scan, ulp_allow in CASES:
        if wanted and name not in wanted:
            continue
        start = time.time()
        faults = refused_texts(tool, assigns)
        accepted = [(n, t) for n, t in assigns
                    if n != "refractiveIndex" or oct_model.parse_index_text(t) is not None]
        tool_state = run_tool(tool, accepted, seed, scan)
        ref_state = run_model(assigns, seed, scan)
        faults += compare(name, tool_state, ref_state, ulp_allow)
        took = time.time() - start
        if faults:
            failed += 1
            print("FAIL %s (%.1f s)" % (name, took))
            for f in faults:
                print("    " + f)
        else:
            print("ok   %s (%.1f s)" % (name, took))
    print("%d case(s) failed" % failed if failed else "all cases agree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
