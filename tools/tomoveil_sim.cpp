// tomoveil-sim: the simulation without the window. Starts from the defaults, applies control
// values in the order given, and writes the whole state as JSON.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "json_writer.h"
#include "simulation.h"

namespace {

const char kUsage[] =
    "usage: tomoveil-sim [NAME=VALUE]... [--seed N] [--scan] [--json FILE|-] [--help]\n"
    "\n"
    "Starts from the default parameters, then applies each NAME=VALUE as the control of that\n"
    "name would (store, link, recompute), in the order given.\n"
    "  NAME=VALUE   a control: refractiveIndex=TEXT (as typed), a slider with an integer in its\n"
    "               range, or a check box, toggle or radio box with 0 or 1:\n"
    "%s"
    "  --seed N     seed the measurement's noise with N instead of the calendar time\n"
    "  --scan       run the armed time-domain scan to its end after the assignments\n"
    "  --json FILE  write the whole state as one JSON object to FILE (- for standard output)\n"
    "  --help       print this text\n";

// Stands in for the window: remembers what the program would show in its linked sliders.
class RecordingView : public SimulationView {
 public:
  void MoveSlider(LinkedSlider slider, int position) override { sliders[slider] = position; }
  void EnableSpanSlider(bool enabled) override { spanEnabled = enabled; }
  void RequestRepaint() override {}
  void SetScanActive(bool active) override { scanActive = active; }
  bool IsScanActive() const override { return scanActive; }

  std::map<LinkedSlider, int> sliders = {{LinkedSlider::kImagingDepth, 250},
                                         {LinkedSlider::kCcdElements, 500},
                                         {LinkedSlider::kCcdSpan, 100},
                                         {LinkedSlider::kMaterialDepth, 250}};
  bool spanEnabled = false;
  bool scanActive = false;
};

struct Assignment {
  std::string name;
  std::string text;
  const Control* control;  // nullptr for the refractive index
  int value;
};

struct Options {
  std::vector<Assignment> assignments;
  std::optional<unsigned> seed;
  bool scan = false;
  std::optional<std::string> jsonFile;
  bool help = false;
};

std::optional<long long> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

// Reads the whole command line before anything is computed; returns an error text or "".
std::string ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--scan") {
      options.scan = true;
    } else if (arg == "--seed" || arg == "--json") {
      if (i + 1 == argc) return arg + " needs a value";
      const std::string value = argv[++i];
      if (arg == "--json") {
        options.jsonFile = value;
        continue;
      }
      const std::optional<long long> seed = ParseInteger(value);
      if (!seed || *seed < 0 || *seed > 4294967295LL) {
        return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
      }
      options.seed = static_cast<unsigned>(*seed);
    } else if (const size_t eq = arg.find('='); eq != std::string::npos && arg[0] != '-') {
      Assignment a{arg.substr(0, eq), arg.substr(eq + 1), nullptr, 0};
      if (a.name != "refractiveIndex") {
        a.control = FindControl(a.name);
        if (!a.control) return "unknown control '" + a.name + "'";
        const std::optional<long long> value = ParseInteger(a.text);
        if (!value || *value < a.control->minimum || *value > a.control->maximum) {
          return a.name + " takes a whole number from " + std::to_string(a.control->minimum) +
                 " to " + std::to_string(a.control->maximum) + ", not '" + a.text + "'";
        }
        a.value = static_cast<int>(*value);
      }
      options.assignments.push_back(a);
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  return "";
}

std::string ControlList() {
  std::string list;
  for (const Control& c : Controls()) {
    list += "                 " + std::string(c.name) + " (" + std::to_string(c.minimum) + ".." +
            std::to_string(c.maximum) + ")\n";
  }
  return list;
}

void Apply(Simulation& sim, RecordingView& view, const Assignment& a) {
  if (!a.control) {
    if (!sim.SetRefractiveIndex(a.text)) {
      std::cerr << "tomoveil-sim: refractive index '" << a.text << "' refused, kept "
                << sim.m_refractiveIndex << "\n";
    }
    return;
  }
  // The user moving a linked slider puts it where it is dropped, before any link moves it.
  static const std::map<std::string, LinkedSlider> linked = {
      {"imagingDepth", LinkedSlider::kImagingDepth},
      {"ccdElements", LinkedSlider::kCcdElements},
      {"ccdSpan", LinkedSlider::kCcdSpan},
      {"materialDepth", LinkedSlider::kMaterialDepth}};
  if (const auto it = linked.find(a.name); it != linked.end()) view.sliders[it->second] = a.value;
  (sim.*(a.control->apply))(a.value);
}

void WriteJson(std::ostream& out, const Simulation& s, const RecordingView& view) {
  JsonWriter json(out);
  json.Boolean("showPulse", s.m_showPulse);
  json.Boolean("showMaterial", s.m_showMaterial);
  json.Boolean("showMeasurement", s.m_showMeasurement);
  json.Integer("octType", s.m_octType);
  json.Integer("spreadOver", s.m_spreadOver);
  json.Integer("pulseCount", s.m_pulseCount);
  json.Integer("materialCount", s.m_materialCount);
  json.Integer("measureCount", s.m_measureCount);
  json.Integer("spectrumCount", s.m_spectrumCount);
  json.Integer("tdPoint", s.m_tdPoint);
  json.Boolean("tdActive", view.scanActive);
  json.Number("lightSpeed", s.m_lightSpeed);
  json.Number("refractiveIndex", s.m_refractiveIndex);
  json.Number("featureWidth", s.m_featureWidth);
  json.Integer("featureSpacing", s.m_featureSpacing);
  json.Number("featureStrength", s.m_featureStrength);
  json.Number("attenuation", s.m_attenuation);
  json.Number("materialDepth", s.m_materialDepth);
  json.Number("wavelength", s.m_wavelength);
  json.Number("bandwidth", s.m_bandwidth);
  json.Number("noiseLevel", s.m_noiseLevel);
  json.Number("imagingDepth", s.m_imagingDepth);
  json.Integer("pulseSamples", s.m_pulseSamples);
  json.Integer("ccdElements", s.m_ccdElements);
  json.Number("ccdSpan", s.m_ccdSpan);
  json.Boolean("dividePulse", s.m_dividePulse);
  json.Number("centreFrequency", s.m_centreFrequency);
  json.Number("angularBandwidth", s.m_angularBandwidth);
  json.Number("spectralWidth", s.m_spectralWidth);
  json.Number("materialStepGain", s.m_materialStepGain);
  json.Number("measureStepGain", s.m_measureStepGain);
  json.Number("depthStep", s.m_depthStep);
  json.Number("frequencyStep", s.m_frequencyStep);
  json.Number("pulseStep", s.m_pulseStep);
  json.Number("inverseFrequencyStep", s.m_inverseFrequencyStep);
  json.Number("measureStep", s.m_measureStep);
  json.Boolean("linkImagingDepth", s.m_linkImagingDepth);
  json.Boolean("linkCcdElements", s.m_linkCcdElements);
  json.Boolean("linkCcdSpan", s.m_linkCcdSpan);
  json.Array("materialAxis", s.m_materialAxis);
  json.Array("measureAxis", s.m_measureAxis);
  json.Array("pulseAxis", s.m_pulseAxis);
  json.Array("frequencyAxis", s.m_frequencyAxis);
  json.Array("pulse", s.m_pulse);
  json.Array("pulseSpectrum", s.m_pulseSpectrum);
  json.Array("scatter", s.m_scatter);
  json.Array("scatterSpectrum", s.m_scatterSpectrum);
  json.Array("interferenceSpectrum", s.m_interferenceSpectrum);
  json.Array("measuredScatter", s.m_measuredScatter);
  json.Array("measureWindow", s.m_measureWindow);
  json.Begin("sliders");
  json.Integer("imagingDepth", view.sliders.at(LinkedSlider::kImagingDepth));
  json.Integer("ccdElements", view.sliders.at(LinkedSlider::kCcdElements));
  json.Integer("ccdSpan", view.sliders.at(LinkedSlider::kCcdSpan));
  json.Integer("materialDepth", view.sliders.at(LinkedSlider::kMaterialDepth));
  json.End();
  json.Boolean("ccdSpanEnabled", view.spanEnabled);
}

void PrintSummary(const Simulation& s) {
  std::printf("material samples M = %d, spectrum samples N = %d, depth points K = %d\n",
              s.m_materialCount, s.m_spectrumCount, s.m_measureCount);
  std::printf("CCD elements %d, CCD span %.17g THz, imaging depth %.17g microns\n", s.m_ccdElements,
              s.m_ccdSpan, s.m_imagingDepth);
  std::printf("(--json - writes every value and curve)\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::cerr << "tomoveil-sim: " << error << "\n(tomoveil-sim --help lists the controls)\n";
    return 2;
  }
  if (options.help) {
    std::printf(kUsage, ControlList().c_str());
    return 0;
  }

  RecordingView view;
  Simulation sim(view);
  sim.SetMeasurementSeed(options.seed);
  sim.Recompute();
  for (const Assignment& a : options.assignments) Apply(sim, view, a);
  if (options.scan) sim.RunScanToEnd();

  if (!options.jsonFile) {
    PrintSummary(sim);
  } else if (*options.jsonFile == "-") {
    WriteJson(std::cout, sim, view);
  } else {
    std::ofstream file(*options.jsonFile);
    WriteJson(file, sim, view);
    if (!file) {
      std::cerr << "tomoveil-sim: cannot write '" << *options.jsonFile << "'\n";
      return 1;
    }
  }
  return 0;
}
