// tomoveil-sim: the simulation without the window. Starts from the defaults, applies control
// values in the order given, and writes the whole state as JSON.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/closest_name.h"
#include "sim/controls.h"
#include "tools/figure_options.h"
#include "tools/help_text.h"
#include "sim/link_rules.h"
#include "io/preset.h"
#include "sim/random.h"
#include "sim/simulation.h"
#include "io/state_json.h"
#include "version.h"

namespace {

struct Assignment {
  std::string name;
  std::string text;
  const Control* control;  // nullptr for the refractive index
  int value;
};

struct Options {
  std::vector<Assignment> assignments;
  std::optional<unsigned> seed;
  std::optional<unsigned> fileSeed;  // of the last --from file that names one
  bool scan = false;
  std::optional<std::string> jsonFile;
  bool help = false;
  bool version = false;
  FigureOptions figures;
};

std::optional<long long> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

std::vector<std::string> ControlNames() {
  std::vector<std::string> names = {RefractiveIndexControl().name};
  for (const Control& c : Controls()) names.push_back(c.name);
  return names;
}

// Reads NAME=VALUE into an assignment; returns an error text or "".
std::string ParseAssignment(const std::string& arg, Assignment& a) {
  const size_t eq = arg.find('=');
  a = {arg.substr(0, eq), arg.substr(eq + 1), nullptr, 0};
  if (a.name == RefractiveIndexControl().name) return "";
  a.control = FindControl(a.name);
  if (!a.control) return "unknown control '" + a.name + "'" + DidYouMean(a.name, ControlNames());
  const std::optional<long long> value = ParseInteger(a.text);
  if (!value || *value < a.control->minimum || *value > a.control->maximum) {
    return a.name + " takes a whole number from " + std::to_string(a.control->minimum) + " to " +
           std::to_string(a.control->maximum) + ", not '" + a.text + "'";
  }
  a.value = static_cast<int>(*value);
  return "";
}

std::string TakeSeed(Options& options, const std::string& value) {
  const std::optional<long long> seed = ParseInteger(value);
  if (!seed || *seed < 0 || *seed > 4294967295LL) {
    return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
  }
  options.seed = static_cast<unsigned>(*seed);
  return "";
}

// Applies one assignment as its control would; false when the refractive index text is
// refused, which changes nothing.
bool Apply(Simulation& sim, RecordingView& view, const Assignment& a) {
  if (!a.control) {
    if (sim.SetRefractiveIndex(a.text)) return true;
    std::cerr << "tomoveil-sim: refractive index '" << a.text << "' refused, kept "
              << sim.m_refractiveIndex << "\n";
    return false;
  }
  // The user moving a linked slider puts it where it is dropped, before any link moves it.
  static const std::map<std::string, LinkedSlider> linked = {
      {"imagingDepth", LinkedSlider::kImagingDepth},
      {"ccdElements", LinkedSlider::kCcdElements},
      {"ccdSpan", LinkedSlider::kCcdSpan},
      {"materialDepth", LinkedSlider::kMaterialDepth}};
  if (const auto it = linked.find(a.name); it != linked.end()) view.sliders[it->second] = a.value;
  (sim.*(a.control->apply))(a.value);
  return true;
}

// The first value of a JSON that its own assignments do not give, or nullptr.
const PresetValue* ContradictedValue(const std::vector<Assignment>& assignments,
                                     const std::vector<PresetValue>& values) {
  if (values.empty()) return nullptr;
  RecordingView view;
  Simulation sim(view);
  sim.Recompute();
  for (const Assignment& a : assignments) Apply(sim, view, a);
  for (const PresetValue& v : values) {
    const Control* c = FindControl(v.name);
    const bool same = c ? std::fabs(v.number) < 1e9 && RoundToSlider(v.number) == c->position(sim)
                        : v.number == sim.m_refractiveIndex;
    if (!same) return &v;
  }
  return nullptr;
}

// Reads a --from file; its settings take their place among the command line's.
std::string TakePreset(Options& options, const std::string& path) {
  Preset preset;
  if (std::string error = ReadPreset(path, preset); !error.empty()) return error;
  std::vector<Assignment> assignments;
  for (const PresetAssignment& line : preset.assignments) {
    Assignment a;
    if (std::string error = ParseAssignment(line.text, a); !error.empty()) {
      return path + ":" + std::to_string(line.line) + ": " + error;
    }
    assignments.push_back(a);
  }
  if (const PresetValue* v = ContradictedValue(assignments, preset.values)) {
    return path + ":" + std::to_string(v->line) + ": " + v->name +
           " differs from what the file's assignments give; change the assignments, or remove "
           "them to apply the values instead";
  }
  options.assignments.insert(options.assignments.end(), assignments.begin(), assignments.end());
  if (preset.seed) options.fileSeed = preset.seed;
  options.scan = options.scan || preset.scan;
  return "";
}

constexpr char kPng[] = "--png";
constexpr char kSvg[] = "--svg";
constexpr char kCsv[] = "--csv";
constexpr char kSize[] = "--size";
constexpr char kBackground[] = "--background";

template <const char* kName>
std::string TakeFigureOption(Options& options, const std::string& value) {
  return ParseFigureOption(kName, value, options.figures);
}

// A switch: the option sets its flag.
template <bool Options::*kFlag>
std::string TakeSwitch(Options& options, const std::string&) {
  options.*kFlag = true;
  return "";
}

// One option: how --help shows it and what it does to the options; take returns an error
// text or "".
struct Option {
  OptionText text;
  std::string (*take)(Options& options, const std::string& value);
};

const std::vector<Option>& OptionTable() {
  static const std::vector<Option> table = {
      {{nullptr, "--from", "FILE",
        "apply the settings saved in FILE, a JSON written by --json or lines of NAME=VALUE "
        "(also seed=N and scan=1; # starts a comment), in the order they were applied; NAME=VALUE "
        "after it on the command line then apply on top"},
       TakePreset},
      {{nullptr, "--seed", "N",
        "seed the measurement's noise with N (0 to 4294967295) instead of the calendar time; "
        "the JSON records the seed used"},
       TakeSeed},
      {{nullptr, "--scan", nullptr,
        "run the armed time-domain scan (octType=0) to its end after the assignments"},
       TakeSwitch<&Options::scan>},
      {{nullptr, "--json", "FILE",
        "write the whole state as one JSON object to FILE (- for standard output)"},
       [](Options& o, const std::string& value) {
         o.jsonFile = value;
         return std::string();
       }},
      {{nullptr, kPng, "FILE",
        "draw the three graphs as the window does into a PNG picture (no display needed)"},
       TakeFigureOption<kPng>},
      {{nullptr, kSvg, "FILE",
        "the same picture as SVG for print: the texts as text, the curves clipped to their "
        "graphs"},
       TakeFigureOption<kSvg>},
      {{nullptr, kSize, "WxH",
        "the size of the picture in pixels (default 724x753, the window's canvas at start-up)"},
       TakeFigureOption<kSize>},
      {{nullptr, kBackground, "black|white",
        "black as in the window (default), or white for print: black axes, the curves in "
        "darker teal, amber and purple"},
       TakeFigureOption<kBackground>},
      {{nullptr, kCsv, "DIR",
        "write the curves as the graphs draw them into DIR, a file per x grid: pulse.csv, "
        "spectra.csv, scatter_actual.csv, scatter_measured.csv; depths in microns, frequencies "
        "in THz, dB where the graph is in dB, empty where it has a gap"},
       TakeFigureOption<kCsv>},
      {{"-h", "--help", nullptr, "print this text and exit"}, TakeSwitch<&Options::help>},
      {{nullptr, "--version", nullptr, "print the version and exit"},
       TakeSwitch<&Options::version>},
  };
  return table;
}

const Option* FindOption(const std::string& arg) {
  for (const Option& option : OptionTable()) {
    if (arg == option.text.name || (option.text.shortName && arg == option.text.shortName)) {
      return &option;
    }
  }
  return nullptr;
}

std::string UnknownOption(const std::string& arg) {
  std::vector<std::string> names;
  for (const Option& option : OptionTable()) names.push_back(option.text.name);
  return "unknown option '" + arg + "'" + DidYouMean(arg, names);
}

// Reads the whole command line before anything is computed; returns an error text or "".
std::string ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.empty() || arg[0] != '-') {
      if (arg.find('=') == std::string::npos) return "unknown argument '" + arg + "'";
      Assignment a;
      if (std::string error = ParseAssignment(arg, a); !error.empty()) return error;
      options.assignments.push_back(a);
      continue;
    }
    // --name=value stands for --name value.
    std::optional<std::string> value;
    if (const size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const Option* option = FindOption(arg);
    if (!option) return UnknownOption(arg);
    if (!option->text.value && value) return arg + " takes no value";
    if (option->text.value && !value) {
      if (i + 1 == argc) return arg + " needs a value (" + option->text.value + ")";
      value = argv[++i];
    }
    if (std::string error = option->take(options, value.value_or("")); !error.empty()) {
      return error;
    }
  }
  return "";
}

std::vector<OptionText> OptionTexts() {
  std::vector<OptionText> texts;
  for (const Option& option : OptionTable()) texts.push_back(option.text);
  return texts;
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
    std::cout << HelpText(OptionTexts());
    return 0;
  }
  if (options.version) {
    std::cout << "tomoveil-sim " << TOMOVEIL_VERSION << "\n";
    return 0;
  }

  RunRecord record;
  // One seed for the whole run, so that the JSON can name it and --from can repeat it.
  record.seed = options.seed       ? *options.seed
                : options.fileSeed ? *options.fileSeed
                                   : CalendarSeed();
  record.scan = options.scan;
  RecordingView view;
  Simulation sim(view);
  sim.SetMeasurementSeed(record.seed);
  sim.Recompute();
  for (const Assignment& a : options.assignments) {
    if (Apply(sim, view, a)) record.assignments.push_back(a.name + "=" + a.text);
  }
  if (options.scan) sim.RunScanToEnd();
  if (!view.limitNote.empty()) std::cerr << "tomoveil-sim: " << view.limitNote << "\n";
  if (view.scanActive) {
    std::cerr << "tomoveil-sim: the time-domain scan has not run (add --scan); the measured "
                 "scatter holds no measurement\n";
  }

  const FigureOptions& figures = options.figures;
  if (!options.jsonFile) {
    if (!figures.pngFile && !figures.svgFile && !figures.csvFolder) PrintSummary(sim);
  } else if (*options.jsonFile == "-") {
    WriteStateJson(std::cout, sim, view, record);
  } else {
    std::ofstream file(*options.jsonFile);
    WriteStateJson(file, sim, view, record);
    if (!file) {
      std::cerr << "tomoveil-sim: cannot write '" << *options.jsonFile << "'\n";
      return 1;
    }
  }
  if (const std::string error = WriteFigures(figures, sim); !error.empty()) {
    std::cerr << "tomoveil-sim: " << error << "\n";
    return 1;
  }
  return 0;
}
