#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"

void ScatterSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                            double v, double g, double* out) {
  const double* r = material.scatter;
  for (int i = 0; i < spectrum.count; ++i) {
    double re = 0;
    double im = 0;
    for (int j = 0; j < material.count; ++j) {
      const double theta = spectrum.omega[i] * material.depth[j] / v;
      const SineCosine e = SinCos(theta);
      // Real and imaginary parts of r_j e^(i theta); both are needed because the squared magnitude
      // is taken only after the whole sum.
      re += (r[2 * j] * e.cos - r[2 * j + 1] * e.sin) * g;
      im += (r[2 * j + 1] * e.cos + r[2 * j] * e.sin) * g;
    }
    out[i] = (im * im + re * re) * spectrum.power[i];
  }
}

void InterferenceSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                 double zRef, double v, double a, double* out) {
  const double* r = material.scatter;
  for (int k = 0; k < spectrum.count; ++k) {
    double sum = 0;
    double weight = a;  // scatterer j carries a^(j+1)
    for (int j = 0; j < material.count; ++j) {
      const double theta = (zRef - material.depth[j]) * spectrum.omega[k] / v;
      const SineCosine e = SinCos(theta);
      sum += weight * (r[2 * j] * e.cos - r[2 * j + 1] * e.sin);
      weight *= a;
    }
    out[k] = 2 * spectrum.power[k] * sum;
  }
}

void TdInterferenceLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                           int jLo, int jHi, double zMirror, double v, double a, double* out) {
  const double* r = material.scatter;
  for (int k = 0; k < spectrum.count; ++k) {
    double sum = 0;
    // The power follows the scatterer's index in the material, not its place in the window: jLo =
    // 3 starts at a^3, then a^4. With jLo > jHi the loop is skipped and out[k] is zero times the
    // power.
    double weight = Pow(a, jLo);  // scatterer j carries a^j
    for (int j = jLo; j <= jHi; ++j) {
      const double theta = (zMirror - material.depth[j]) * spectrum.omega[k] / v;
      const SineCosine e = SinCos(theta);
      sum += weight * (r[2 * j] * e.cos - r[2 * j + 1] * e.sin);
      weight *= a;
    }
    out[k] = 2 * spectrum.power[k] * sum;
  }
}
