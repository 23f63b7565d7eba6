"""Reference model of the Tomoveil simulation, written independently of the C++ core.

Plain Python 3, standard library only. It follows the simulation's rules literally: the
sampling grid, the links, the pulse, the material, the spectral-domain measurement and the
time-domain scan. The transforms are plain DFTs (only the outputs that are used are formed).

Use:
    m = Model(seed=1)          # the constructor's Recompute
    m.apply("ccdElements", "182")
    m.run_scan()               # only does something in time-domain mode
    state = m.state()          # dict shaped like tomoveil-sim's JSON
"""

import cmath
import math

C_LIGHT = 3e8
NM_TO_RAD = 1.8849555921538757e18
THZ_TO_RAD = 6283185307179.586
TWO_PI = 6.283185307179586
PI = 3.141592653589793
DBL_MAX = 1.7976931348623157e308

# Slider ranges of the parameter panel, and the two-state controls.
SLIDERS = {
    "featureWidth": (1, 100),
    "featureSpacing": (3, 100),
    "featureStrength": (0, 100),
    "attenuation": (0, 200),
    "materialDepth": (100, 2000),
    "wavelength": (500, 2000),
    "bandwidth": (10, 400),
    "noiseLevel": (-100, 0),
    "imagingDepth": (100, 2000),
    "ccdElements": (50, 2000),
    "ccdSpan": (10, 800),
}
SWITCHES = ("showPulse", "showMaterial", "showMeasurement", "octType", "spreadOver",
            "dividePulse", "linkImagingDepth", "linkCcdElements", "linkCcdSpan")


class Random:
    """The program's one generator: a 32-bit linear congruential state, values 0..32767."""

    def __init__(self):
        self.state = 1

    def seed(self, s):
        self.state = s & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def hann_window(n):
    w = [0.0] * n
    for i in range(n // 2):
        w[i] = (1.0 - math.cos((i + 1) * 6.283185307179586 / (n + 1))) * 0.5
    if n % 2 == 1:
        i = (n - 1) // 2
        w[i] = (1.0 - math.cos((i + 1) * 6.283185307179586 / (n + 1))) * 0.5
    for i in range(n // 2, n):
        if n % 2 == 1 and i == (n - 1) // 2:
            continue
        w[i] = w[n - 1 - i]
    return w


def backward_dft(x, outputs):
    """X_m = sum_i x_i e^(+2 pi i m i / L) for m < outputs; x is a list of complex."""
    n = len(x)
    tw = [complex(math.cos(TWO_PI * q / n), math.sin(TWO_PI * q / n)) for q in range(n)]
    out = []
    for m in range(outputs):
        acc = 0j
        q = 0
        for xi in x:
            acc += xi * tw[q]
            q += m
            if q >= n:
                q -= n
        out.append(acc)
    return out


def parse_index_text(text):
    """The refractive index text as the field reads it in full: decimal, leading blanks allowed,
    one decimal comma read as the point."""
    import re
    s = text.lstrip(" \t\n\v\f\r")
    if s.count(",") == 1 and "." not in s:
        s = s.replace(",", ".")
    if not re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", s):
        return None
    value = float(s)
    if not (0.01 <= value <= 3.0):
        return None
    return value


class Model:
    def __init__(self, seed=0, full=True):
        # Parameters, switches and links at their defaults.
        self.showPulse = True
        self.showMaterial = True
        self.showMeasurement = True
        self.octType = 1
        self.spreadOver = 0
        self.refractiveIndex = 1.0
        self.featureWidth = 5.0
        self.featureSpacing = 10
        self.featureStrength = 60.0
        self.attenuation = 40.0
        self.materialDepth = 250.0
        self.wavelength = 650.0
        self.bandwidth = 100.0
        self.noiseLevel = -60.0
        self.imagingDepth = 250.0
        self.pulseSamples = 200
        self.ccdElements = 500
        self.ccdSpan = 100.0
        self.dividePulse = False
        self.linkImagingDepth = True
        self.linkCcdElements = True
        self.linkCcdSpan = True
        self.inverseFrequencyStep = 0.0
        self.pulseCount = self.materialCount = self.measureCount = self.spectrumCount = 0
        self.tdPoint = 0
        self.tdActive = False
        self.measureWindow = []
        self.windowLength = 0
        # Slider positions at creation: the rounded defaults.
        self.sliders = {"imagingDepth": 250, "ccdElements": 500, "ccdSpan": 100,
                        "materialDepth": 250}
        self.ccdSpanEnabled = not self.linkCcdSpan
        self.rng = Random()
        self.measure_seed = seed
        # When 'full' is off, intermediate recomputes run only the grid step: the later steps
        # write nothing but curves that the next recompute replaces.
        self.full = full
        self.dirty = True
        self.recompute()

    # ---- controls -------------------------------------------------------------------------

    def apply(self, name, text):
        if name == "refractiveIndex":
            value = parse_index_text(text)
            if value is None:
                return False
            self.refractiveIndex = value
            self.recompute()
            return True
        value = int(text)
        if name in ("showPulse", "showMaterial", "showMeasurement"):
            setattr(self, name, value != 0)
            return True
        if name in ("octType", "spreadOver"):
            setattr(self, name, value)
        elif name in ("dividePulse", "linkImagingDepth", "linkCcdElements"):
            setattr(self, name, value != 0)
        elif name == "linkCcdSpan":
            self.linkCcdSpan = value != 0
            self.ccdSpanEnabled = not self.linkCcdSpan
        elif name == "featureSpacing":
            self.featureSpacing = value
        elif name == "ccdElements":
            self.sliders["ccdElements"] = value
            self.ccdElements = (value // 2) * 2 if value >= 0 else -((-value) // 2) * 2
            if self.linkCcdElements:
                self.materialDepth = (self.ccdElements * 3e8) / (
                    self.ccdSpan * 2 * 1e6 * self.refractiveIndex)
                self.sliders["materialDepth"] = int(math.floor(self.materialDepth + 0.5))
        elif name == "imagingDepth":
            self.sliders["imagingDepth"] = value
            self.imagingDepth = float(value)
            if self.linkImagingDepth:
                self.materialDepth = self.imagingDepth
                self.sliders["materialDepth"] = int(math.floor(self.materialDepth + 0.5))
        else:
            if name in self.sliders:
                self.sliders[name] = value
            setattr(self, name, float(value))
        self.recompute()
        return True

    def recompute(self):
        self.update_sampling()
        if self.full:
            self.update_pulse()
            self.update_scatter()
            self.update_measurement()
        else:
            if self.octType == 1:
                self.windowLength = self.spectrumCount * (4 if self.spreadOver == 0 else 1)
            self.dirty = True

    def finish(self):
        """Run the later steps once for the current parameters (after fast recomputes)."""
        if not self.full and self.dirty:
            self.update_pulse()
            self.update_scatter()
            self.update_measurement()
            self.dirty = False

    # ---- sampling grid ----------------------------------------------------------------------

    def update_sampling(self):
        lam = self.wavelength
        dlam = self.bandwidth
        n = self.refractiveIndex
        D = self.materialDepth
        w0 = NM_TO_RAD / lam
        dw = (1 / (lam - dlam * 0.5) - 1 / (dlam * 0.5 + lam)) * NM_TO_RAD
        if dw * 2.1 > w0:
            dw = w0 / 2.1
        self.centreFrequency = w0
        self.angularBandwidth = dw
        self.spectralWidth = (math.sqrt(2) * dw) / (2 * math.sqrt(2 * math.log(2)))
        v = 3e8 / n
        self.lightSpeed = v
        dz = lam / ((n * 4) * 1e9)
        self.depthStep = dz
        M = int(math.floor(D * 1e-6 / dz + 0.5))
        self.materialCount = M
        P = int(2 * math.floor(lam * 15 / dlam))
        self.pulseSamples = P
        if self.linkImagingDepth:
            self.imagingDepth = D
            self.sliders["imagingDepth"] = int(math.floor(self.imagingDepth + 0.5))
        if self.linkCcdSpan:
            self.ccdSpan = dw * 2.5 / THZ_TO_RAD
            self.sliders["ccdSpan"] = int(math.floor(self.ccdSpan + 0.5))
        if self.linkCcdElements:
            e = 2 * int(math.floor(self.ccdSpan * 2 * 1e6 * D / v * 0.5))
            if e < 2:
                e = 2
            self.ccdElements = e
            self.sliders["ccdElements"] = e
        if self.octType == 0:
            N = P
            step = dw * 3 / (N - 1)
            dzm = dz
            K = int(math.floor(self.imagingDepth * 1e-6 / dz + 0.5))
        else:
            N = self.ccdElements
            step = self.ccdSpan * 6.283185307179586 * 1e12 / (N - 1)
            dzm = v * 6.283185307179586 / (N * step)
            K = int((N - 1) / 2) + 1
        self.spectrumCount = N
        self.frequencyStep = step
        self.measureStep = dzm
        self.measureCount = K
        A = self.attenuation * -1000
        self.materialStepGain = 10 ** (A * dz / 20)
        self.measureStepGain = 10 ** (A * dzm / 20)
        half = (N - 1) * 0.5
        axis = [(i - half) * step + w0 for i in range(N)]
        if self.octType == 1 and self.spreadOver == 0 and axis[0] != 0.0:
            inv = (1 / axis[0] - 1 / axis[N - 1]) / (N - 1)
            self.inverseFrequencyStep = inv
            first = 1 / axis[0]
            for i in range(1, N):
                axis[i] = 1 / (first - i * inv)
        self.frequencyAxis = axis
        self.materialAxis = [j * dz for j in range(M)]
        self.measureAxis = [k * dzm for k in range(K)]

    # ---- pulse ------------------------------------------------------------------------------

    def update_pulse(self):
        P = self.pulseSamples
        dz = self.depthStep
        v = self.lightSpeed
        w0 = self.centreFrequency
        sigma = self.spectralWidth
        self.pulseCount = P
        self.pulseStep = dz
        h = int(P / 2)
        dW = (v * 6.283185307179586) / (P * dz)
        self.pulseAxis = [(i - h) * self.pulseStep for i in range(P)]
        w = hann_window(P)
        buf = []
        for i in range(P):
            x = (i - h) * dW / sigma
            buf.append(complex(math.exp(-x * x) * w[i], 0.0))
        B = backward_dft(buf, h)
        pulse = [0.0] * P
        for i in range(h):
            k = i + h
            th = (w0 - h * dW) * self.pulseAxis[k] / v
            pulse[k] = (math.cos(th) * B[i].real - math.sin(th) * B[i].imag) / P
            pulse[h - i] = pulse[h + i]
        self.pulse = pulse
        self.pulseSpectrum = [math.exp(-((wi - w0) / sigma) * ((wi - w0) / sigma)) ** 2
                              for wi in self.frequencyAxis]

    # ---- material ---------------------------------------------------------------------------

    def update_scatter(self):
        M = self.materialCount
        dz = self.depthStep
        self.rng.seed(0)
        A = 10 ** (self.featureStrength / 20)
        re = [0.0] * M
        im = [0.0] * M
        for j in range(M):
            u = self.rng.next()
            phi = (u / 32767.0) * 2 * 3.141592653589793
            re[j] = math.cos(phi) / A
            im[j] = math.sin(phi) / A
        W = self.featureWidth
        S = self.featureSpacing
        for j in range(M):
            b = int(math.floor(j * dz * 1e6 / W))
            if b % S == 2:
                re[j] *= A
                im[j] *= A
        self.scatterRe = re
        self.scatterIm = im
        v = self.lightSpeed
        g = self.materialStepGain
        z = self.materialAxis
        power = []
        for wi, Pi in zip(self.frequencyAxis, self.pulseSpectrum):
            sr = 0.0
            si = 0.0
            for zj, a, b in zip(z, re, im):
                th = wi * zj / v
                c = math.cos(th)
                s = math.sin(th)
                sr += (a * c - b * s) * g
                si += (b * c + a * s) * g
            power.append((si * si + sr * sr) * Pi)
        self.scatterSpectrum = power

    # ---- measurement ------------------------------------------------------------------------

    def update_measurement(self):
        self.tdActive = False
        N = self.spectrumCount
        K = self.measureCount
        self.interferenceSpectrum = [0.0] * N
        self.measuredScatter = [0.0] * K
        self.rng.seed(self.measure_seed)
        if self.octType == 0:
            self.tdPoint = 0
            self.tdActive = True
            return
        M = self.materialCount
        v = self.lightSpeed
        a_s = self.materialStepGain
        zref = self.measureAxis[0]
        z = self.materialAxis
        re, im = self.scatterRe, self.scatterIm
        I = []
        for wk, Sk in zip(self.frequencyAxis, self.pulseSpectrum):
            acc = 0.0
            wt = a_s
            for zj, a, b in zip(z, re, im):
                th = (zref - zj) * wk / v
                acc += wt * (a * math.cos(th) - b * math.sin(th))
                wt *= a_s
            I.append(2 * Sk * acc)
        amp = 10 ** (self.noiseLevel / 20)
        for k in range(N):
            r = self.rng.next()
            I[k] += (r / 32767) * amp
            if self.dividePulse:
                I[k] /= max(self.pulseSpectrum[k], 1e-100)
        self.interferenceSpectrum = I
        om = self.frequencyAxis
        if self.spreadOver == 1:
            L = N
            x = list(I)
        else:
            L = 4 * N
            w0 = self.centreFrequency
            dW = self.frequencyStep
            x = [0.0] * L
            s = 0
            for i in range(L):
                if i == 0 or i == L - 1:
                    x[i] = I[s]
                    continue
                gi = w0 + (i - (L - 1) / 2) * dW / 4
                while s < N - 1 and gi > om[s]:
                    s += 1
                sp = 1 if s == 0 else s
                t = (gi - om[sp - 1]) / (om[sp] - om[sp - 1])
                x[i] = (1 - t) * I[sp - 1] + t * I[sp]
        w = hann_window(L)
        self.measureWindow = w
        self.windowLength = L
        X = backward_dft([complex(wi * xi, 0.0) for wi, xi in zip(w, x)], K)
        D = [(Xm.imag / L) * (Xm.imag / L) + (Xm.real / L) * (Xm.real / L) for Xm in X]
        a_d = self.measureStepGain
        gain = 1.0
        for m in range(1, K):
            gain *= a_d
            q = D[m] / (gain * gain) if gain * gain != 0.0 else (
                math.inf if D[m] != 0.0 else math.nan)
            if math.isnan(q):
                q = 0.0
            elif math.isinf(q):
                q = DBL_MAX
            D[m] = q
        self.measuredScatter = D

    def measure_td_point(self):
        c = self.tdPoint
        h = self.pulseCount // 2
        M = self.materialCount
        N = self.spectrumCount
        K = self.measureCount
        jlo = max(c - h, 0)
        jhi = min(c + h, M - 1)
        v = self.lightSpeed
        a_s = self.materialStepGain
        zc = self.measureAxis[c]
        z = self.materialAxis
        re, im = self.scatterRe, self.scatterIm
        I = []
        for wk, Sk in zip(self.frequencyAxis, self.pulseSpectrum):
            acc = 0.0
            wt = a_s ** jlo
            for j in range(jlo, jhi + 1):
                th = (zc - z[j]) * wk / v
                acc += wt * (re[j] * math.cos(th) - im[j] * math.sin(th))
                wt *= a_s
            I.append(2 * Sk * acc)
        self.interferenceSpectrum = I
        mean = sum(I) / N
        d = mean * mean
        d += (self.rng.next() / 32767) * 10 ** (self.noiseLevel / 10)
        d /= self.measureStepGain ** (2 * c)
        self.measuredScatter[c] = d
        self.tdPoint += 1
        if self.tdPoint == K:
            wts = [math.sin((q + 1) * math.pi / 6) for q in range(5)]
            total = sum(wts)
            wts = [x / total for x in wts]
            D = self.measuredScatter

            def idx(p):
                a = abs(p)
                return a if a < K else 2 * K - a - 1

            self.measuredScatter = [sum(wts[q] * D[idx(i + q - 2)] for q in range(5))
                                    for i in range(K)]
            self.tdActive = False

    def run_scan(self):
        self.finish()
        while self.tdActive:
            self.measure_td_point()

    # ---- output -----------------------------------------------------------------------------

    def state(self):
        self.finish()
        scatter = []
        for a, b in zip(self.scatterRe, self.scatterIm):
            scatter += [a, b]
        names = ["showPulse", "showMaterial", "showMeasurement", "octType", "spreadOver",
                 "pulseCount", "materialCount", "measureCount", "spectrumCount", "tdPoint",
                 "tdActive", "lightSpeed", "refractiveIndex", "featureWidth",
                 "featureSpacing", "featureStrength", "attenuation", "materialDepth",
                 "wavelength", "bandwidth", "noiseLevel", "imagingDepth", "pulseSamples",
                 "ccdElements", "ccdSpan", "dividePulse", "centreFrequency",
                 "angularBandwidth", "spectralWidth", "materialStepGain", "measureStepGain",
                 "depthStep", "frequencyStep", "pulseStep", "inverseFrequencyStep",
                 "measureStep", "linkImagingDepth", "linkCcdElements", "linkCcdSpan",
                 "materialAxis", "measureAxis", "pulseAxis", "frequencyAxis", "pulse",
                 "pulseSpectrum", "scatterSpectrum", "interferenceSpectrum",
                 "measuredScatter", "measureWindow", "ccdSpanEnabled"]
        out = {k: getattr(self, k) for k in names}
        if not self.full and self.windowLength != len(self.measureWindow):
            out["measureWindow"] = hann_window(self.windowLength)
        out["scatter"] = scatter
        out["sliders"] = dict(self.sliders)
        return out
