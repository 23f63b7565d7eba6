// tomoveil-sim: the simulation without the window. Starts from the defaults, applies control
// values in the order given, and writes the whole state as JSON.
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "graph/gldraw_fonts.h"
#include "graph/held_settings.h"
#include "io/assignment.h"
#include "io/closest_name.h"
#include "io/file_access.h"
#include "io/lesson.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/random.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/translatable.h"
#include "tools/figure_language.h"
#include "tools/figure_options.h"
#include "tools/help_text.h"
#include "tools/tool_folder.h"
#include "version.h"

namespace {

struct Options {
  std::vector<Assignment> assignments;
  std::optional<unsigned> seed;
  std::optional<unsigned> fileSeed;  // of the last --from file that names one
  bool scan = false;
  std::optional<std::string> jsonFile;
  std::optional<std::string> compareFile;
  std::optional<std::vector<std::string>> heldSettings;  // of the last --from file's view
  bool help = false;
  bool version = false;
  FigureOptions figures;
};

// The range is that of 32 bits, up to 2^32 - 1. A refused value leaves the seed empty, and the
// error text ends the run.
std::string TakeSeed(Options& options, const std::string& value) {
  options.seed = ParseSeed(value);
  if (!options.seed) return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
  return "";
}

// The text of a --from file, or of the shipped lesson of that name where it reads as no file.
std::string ReadSettingsText(const std::string& path, std::string& text) {
  std::string error = ReadTextFile(path, kLargestPresetFile, text);
  // A lesson's name has neither a folder nor an extension.
  if (error.empty() || path.find_first_of("/.") != std::string::npos) return error;
  if (const ShippedLesson* lesson = FindShippedLesson(path)) {
    text = lesson->text;
    return "";
  }
  std::string names;
  for (const ShippedLesson& lesson : ShippedLessons())
    names += (names.empty() ? "" : ", ") + std::string(lesson.name);
  return Translate(N_("%s; nor is it a shipped lesson (%s)"), {error, names});
}

// Reads a --from file or lesson; its settings, and the view it shows the graphs in, take their
// place among the command line's.
std::string TakePreset(Options& options, const std::string& path) {
  std::string text;
  if (std::string error = ReadSettingsText(path, text); !error.empty()) return error;
  Preset preset;
  if (const std::optional<PresetError> error = ReadPreset(text, preset)) {
    return PresetErrorText(path, *error);
  }
  for (const PresetAssignment& a : preset.assignments) options.assignments.push_back(a.assignment);
  if (preset.seed) options.fileSeed = preset.seed;
  options.scan = options.scan || preset.scan;
  if (preset.view) {
    ShowView(*preset.view, options.figures.style, options.figures.views);
    options.heldSettings = preset.view->held;
  }
  return "";
}

constexpr char kPng[] = "--png";
constexpr char kSvg[] = "--svg";
constexpr char kCsv[] = "--csv";
constexpr char kSize[] = "--size";
constexpr char kBackground[] = "--background";
constexpr char kLegend[] = "--legend";
constexpr char kReadouts[] = "--readouts";
constexpr char kWavelength[] = "--wavelength";
constexpr char kScale[] = "--scale";
constexpr char kPixelRatio[] = "--pixel-ratio";

// An Option's take function is not told which option it serves, so the name is bound here at
// compile time and each row still holds a plain function pointer.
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
  // Taken before the rest, wherever it stands: the language their messages are written in.
  bool first = false;
};

const std::vector<Option>& OptionTable() {
  static const std::vector<Option> table = {
      {{nullptr, "--from", "FILE",
        "apply the settings saved in FILE, a JSON written by --json or lines of NAME=VALUE "
        "(also seed=N and scan=1; # starts a comment), in the order they were applied; NAME=VALUE "
        "after it on the command line then apply on top. FILE may be a lesson (its lesson.NAME "
        "lines are its texts), or the name of a shipped lesson, such as axial-resolution"},
       TakePreset},
      {{nullptr, "--compare", "FILE",
        "hold the curves of the settings in FILE (as --from reads them) in the pictures and "
        "tables: drawn dimmer beneath this run's, named in the legend by the settings that "
        "differ, and in the tables as files of their own (pulse_held.csv ...)"},
       [](Options& o, const std::string& value) {
         o.compareFile = value;
         return std::string();
       }},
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
      {{nullptr, kLegend, nullptr, "name the curves in their colours in a legend in each graph"},
       TakeFigureOption<kLegend>},
      {{nullptr, kReadouts, nullptr,
        "write the numbers a lecture uses into the graphs: the bandwidth in use, the CCD "
        "elements and span in use, the axial resolution, the depth step, the measured depth "
        "and its step (the JSON holds them whether drawn or not)"},
       TakeFigureOption<kReadouts>},
      {{nullptr, kWavelength, nullptr,
        "draw the spectra against wavelength in nm, as View > Spectra over Wavelength does, in "
        "place of frequency in THz (the CSV tables keep THz)"},
       TakeFigureOption<kWavelength>},
      {{nullptr, kScale, "1|1.5|2",
        "the graphs' text and lines this many times their usual size, for a projector "
        "(default 1)"},
       TakeFigureOption<kScale>},
      {{nullptr, kPixelRatio, "N",
        "draw the picture as a screen of N device pixels to a pixel shows it (1 to 4, default "
        "1): N times as many pixels each way, its text and lines N times as thick"},
       TakeFigureOption<kPixelRatio>},
      {{nullptr, "--lang", "LANG",
        "the figures' words (titles, axis names, legend, readouts) in LANG: cs, de, es, fr, id, "
        "it, ja, ko, nl, pl, pt_BR, ru, tr, uk, vi or zh_CN, as the window shows them in that "
        "language (default en), and the messages about settings and files too; the tool's other "
        "messages stay English"},
       [](Options&, const std::string& value) { return UseFigureLanguage(value); },
       true},
      {{nullptr, kCsv, "DIR",
        "write the curves as the graphs draw them into DIR, a file per x grid: pulse.csv, "
        "spectra.csv, scatter_actual.csv, scatter_measured.csv, and with bScan=1 b_scan.csv (a "
        "row per line and depth); depths in microns, frequencies in THz, dB where the graph is "
        "in dB, empty where it has a gap"},
       TakeFigureOption<kCsv>},
      {{"-h", "--help", nullptr, "print this text and exit"}, TakeSwitch<&Options::help>},
      {{nullptr, "--version", nullptr, "print the version and exit"},
       TakeSwitch<&Options::version>},
  };
  return table;
}

// Matches whole names only; abbreviations are not accepted. The short name is tested first because
// comparing a string with nullptr is undefined.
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
  const std::string closest = ClosestName(arg, names);
  if (closest.empty()) return "unknown option '" + arg + "'";
  return "unknown option '" + arg + "' (did you mean '" + closest + "'?)";
}

// Reads the whole command line before anything is computed; returns an error text or "".
std::string ParseOptions(int argc, char** argv, Options& options) {
  // Each option with its value, or no option for NAME=VALUE, in the order given.
  std::vector<std::pair<const Option*, std::string>> given;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.empty() || arg[0] != '-') {
      if (arg.find('=') == std::string::npos) return "unknown argument '" + arg + "'";
      given.emplace_back(nullptr, arg);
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
    given.emplace_back(option, value.value_or(""));
  }
  for (const bool first : {true, false}) {
    for (const auto& [option, value] : given) {
      if ((option && option->first) != first) continue;
      if (!option) {
        Assignment a;
        if (std::string error = ParseAssignment(value, a); !error.empty()) return error;
        options.assignments.push_back(a);
      } else if (std::string error = option->take(options, value); !error.empty()) {
        return error;
      }
    }
  }
  return "";
}

std::vector<OptionText> OptionTexts() {
  std::vector<OptionText> texts;
  for (const Option& option : OptionTable()) texts.push_back(option.text);
  return texts;
}

std::string Summary(const Simulation& s) {
  // What a person reads: six significant digits; the JSON and CSV keep every digit.
  return "material samples M = " + IntegerText(s.m_materialCount) +
         ", spectrum samples N = " + IntegerText(s.m_spectrumCount) +
         ", depth points K = " + IntegerText(s.m_measureCount) + "\nCCD elements " +
         IntegerText(s.m_ccdElements) + ", CCD span " + NumberText(s.m_ccdSpan, 6) +
         " THz, imaging depth " + NumberText(s.m_imagingDepth, 6) +
         " microns\n(--json - writes every value and curve)\n";
}

// A bad character or font in the bitmap text ends the tool with this message.
void WriteBitmapTextError(const char* message, int line) {
  std::fprintf(stderr, "tomoveil-sim: %s (gldraw line %d)\n", message, line);
  std::fflush(stderr);
}

// The status of a run whose outputs are written: 0, or 1 with the message of a failed write.
int Finish(const std::string& error) {
  // An empty text means success, so the result of a writer can be passed in as it is.
  if (error.empty()) return 0;
  std::cerr << "tomoveil-sim: " << error << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails with its message, as any other failed write does,
  // instead of ending the tool with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  SetBitmapTextErrorHandler(WriteBitmapTextError);
  SetToolPath(argv[0]);
  Options options;
  if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::cerr << "tomoveil-sim: " << error << "\n(tomoveil-sim --help lists the controls)\n";
    return 2;
  }
  if (options.help || options.version) {
    // Written as the JSON is, so that a failed write names its reason.
    return Finish(WriteFileWhole(kStandardStream, options.help ? HelpText(OptionTexts())
                                                               : "tomoveil-sim " TOMOVEIL_VERSION
                                                                 "\n"));
  }

  RunRecord record;
  // One seed for the whole run, so that the JSON can name it and --from can repeat it.
  record.seed = options.seed       ? *options.seed
                : options.fileSeed ? *options.fileSeed
                                   : CalendarSeed();
  record.scan = options.scan;
  record.view = ViewOf(options.figures.style, options.figures.views);
  record.view.spectraOverWavelength |= options.figures.overWavelength;
  RecordingView view;
  Simulation sim(view);
  sim.SetMeasurementSeed(record.seed);
  sim.Recompute();
  std::string refused;
  sim.ApplyTogether([&] {
    for (const Assignment& a : options.assignments) {
      refused = ApplyAssignment(sim, view, a);
      if (!refused.empty()) return;
      record.assignments.push_back(a.name + "=" + a.text);
    }
  });
  // Every value was checked as it was read; one the state still refuses ends the run as those do.
  if (!refused.empty()) {
    std::cerr << "tomoveil-sim: " << refused << "\n";
    return 2;
  }
  if (options.scan) sim.RunScanToEnd();
  sim.RunBScanToEnd();
  if (!view.limitNote.empty()) std::cerr << "tomoveil-sim: " << view.limitNote << "\n";
  if (view.scanActive) {
    std::cerr << "tomoveil-sim: the time-domain scan has not run (add --scan); the measured "
                 "scatter holds no measurement\n";
  }

  // The state to compare with, computed as --from would, on this run's seed unless it names one;
  // else the curves a --from file's view holds, on this run's seed.
  std::optional<HeldCurves> held;
  if (options.compareFile) {
    Options compared;
    if (const std::string error = TakePreset(compared, *options.compareFile); !error.empty()) {
      std::cerr << "tomoveil-sim: " << error << "\n";
      return 2;
    }
    std::vector<std::string> settings;
    for (const Assignment& a : compared.assignments) settings.push_back(a.name + "=" + a.text);
    held = HoldSettings(settings, compared.fileSeed ? *compared.fileSeed : record.seed);
  } else if (options.heldSettings) {
    held = HoldSettings(*options.heldSettings, record.seed);
  }
  if (held) {
    options.figures.style.held = &*held;
    record.view.held = held->settings;
  }

  const FigureOptions& figures = options.figures;
  if (!options.jsonFile) {
    if (!figures.pngFile && !figures.svgFile && !figures.csvFolder) {
      if (const std::string error = WriteFileWhole(kStandardStream, Summary(sim)); !error.empty()) {
        return Finish(error);
      }
    }
  } else {
    const std::string error = WriteFileWhole(
        *options.jsonFile, [&](std::ostream& out) { WriteStateJson(out, sim, view, record); });
    if (!error.empty()) return Finish(error);
  }
  if (const std::string error = WriteFigures(figures, sim); !error.empty()) return Finish(error);
  return Finish(FinishStandardOutput());
}
