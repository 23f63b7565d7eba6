#include "io/state_json.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "io/json_writer.h"
#include "sim/controls.h"
#include "sim/readouts.h"
#include "sim/signal_processing.h"
#include "version.h"

namespace {

// How the window turns an array into a curve: its x array and count, how its samples are laid
// out, and the plotted values, so a reader can draw the same picture. A curve of no graph has
// a note in place of plotX.
struct CurveInfo {
  // The key of the array in the state's JSON that holds the samples.
  const char* name;
  // The key of the array with the matching x values.
  const char* x;
  // The key that holds the number of samples, or empty when no key does.
  const char* count;
  const char* layout;
  // Empty for a curve of no graph; plotX is then written as the note and plotY is left out.
  const char* graph;
  const char* plotX;
  const char* plotY;
  // The key of the flag that shows or hides the curve, or empty when there is none.
  const char* shownBy;
};

const char kReal[] = "real";
const char kInterleaved[] = "interleaved complex: re0,im0,re1,im1,... (2 x count values)";
const char kDepthMicrons[] = "1e6 * x, depth in microns";
// The axis is in rad/s, hence the 2 pi: 1.885e15 rad/s is about 300 THz.
const char kThz[] = "x / (2 pi 1e12), frequency in THz";
// The factor is 10 and not 20 because the spectra of pulse and scatter are powers already. The
// scatter curve holds complex amplitudes, so its own formula squares them first.
const char kMagnitudeDb[] = "10 * log10(|y|), dB";

// The entries fill CurveInfo by position. A key renamed in Keys needs the same change here, and
// WriteCurveInfo picks out three of these curves by name for their "valid" flag.
const CurveInfo kCurves[] = {
    {"pulse", "pulseAxis", "pulseCount", kReal, "Pulse", kDepthMicrons, "y, linear level",
     "showPulse"},
    {"pulseSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showPulse"},
    {"scatterSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showMaterial"},
    {"interferenceSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showMeasurement"},
    {"scatter", "materialAxis", "materialCount", kInterleaved, "Actual and measured scatter",
     kDepthMicrons, "10 * log10(re^2 + im^2), dB", "showMaterial"},
    {"measuredScatter", "measureAxis", "measureCount", kReal, "Actual and measured scatter",
     kDepthMicrons, kMagnitudeDb, "showMeasurement"},
    {"measureWindow", "measureWindowAxis", "", kReal, "",
     "the transform's input grid in rad/s: frequencyAxis when spreadOver is 1, else the even "
     "grid the CCD spectrum is resampled to; not drawn by the window",
     "", ""},
};

// The frequencies the measurement window weighs: the detector's own axis, or the even grid
// of four times as many points that the spectrum spread over wavelength is resampled to.
std::vector<double> MeasureWindowAxis(const Simulation& s) {
  const int length = static_cast<int>(s.m_measureWindow.size());
  // The sizes alone tell the two grids apart, so spreadOver is not consulted here.
  if (length == static_cast<int>(s.m_frequencyAxis.size())) return s.m_frequencyAxis;
  std::vector<double> axis(length);
  for (int i = 0; i < length; ++i) {
    axis[i] = EvenGridFrequency(i, length, s.m_centreFrequency, s.m_frequencyStep);
  }
  return axis;
}

void WriteCurveInfo(JsonWriter& json, bool measurementComplete, bool spectral) {
  // The entry in Keys ignores the name it is handed, so this literal is what reaches the JSON;
  // rename both together.
  json.Begin("curves");
  for (const CurveInfo& curve : kCurves) {
    json.Begin(curve.name);
    json.String("x", curve.x);
    // An empty text in the table means that the entry does not apply, and its key is then left out
    // rather than written as "".
    if (*curve.count) json.String("count", curve.count);
    json.String("layout", curve.layout);
    if (*curve.graph) {
      json.String("graph", curve.graph);
      json.String("plotX", curve.plotX);
      json.String("plotY", curve.plotY);
    } else {
      json.String("note", curve.plotX);
    }
    if (*curve.shownBy) json.String("shownBy", curve.shownBy);
    // A std::string, so that == below compares characters and not the addresses of two literals.
    const std::string name = curve.name;
    // Marks the arrays that do not hold a measurement of the present state.
    if (name == "measuredScatter" || name == "interferenceSpectrum") {
      json.Boolean("valid", measurementComplete);
    } else if (name == "measureWindow") {
      // Outside the spectral mode the samples may be left from an earlier measurement, and
      // measureWindowAxis is written empty, so they have no x values to go with.
      json.Boolean("valid", spectral);
    }
    json.End();
  }
  json.End();
}

// What one key of the object is, for the order of the "units" object: the state's quantities,
// its axes, its curves, what the window shows, the numbers its readouts quote, and the run that
// reached it.
enum class Part { kQuantity, kAxis, kCurve, kView, kReadout, kRun };

struct Key;

// What a key's value is written from, and every key written.
struct Source {
  const Simulation& s;
  const RecordingView& view;
  const RunRecord& record;
  const std::vector<Key>& keys;
};

// One key of the state's JSON: what it is, its unit ("1" for plain numbers and ratios, nullptr
// for flags, texts and objects without one), what its values mean where that needs words, and
// how its value is written.
struct Key {
  const char* name;
  Part part;
  const char* unit;
  const char* meaning;
  // Must write exactly one member of the object now open, closing whatever it begins; a missing
  // End would put all later keys inside the wrong object.
  std::function<void(JsonWriter& json, const char* name, const Source& from)> write;
};

// Makes the key of a double field. The member pointer names a field and not a particular state, so
// the table can be built once and then read from whichever Simulation the Source holds.
Key Number(const char* name, const char* unit, double Simulation::*field) {
  return {name, Part::kQuantity, unit, nullptr,
          [field](JsonWriter& json, const char* key, const Source& from) {
            json.Number(key, from.s.*field);
          }};
}

Key Integer(const char* name, const char* unit, int Simulation::*field) {
  return {name, Part::kQuantity, unit, nullptr,
          [field](JsonWriter& json, const char* key, const Source& from) {
            json.Integer(key, from.s.*field);
          }};
}

// A control's field, written as its type is; the table gives the field.
Key ControlKey(const Control& control, const char* unit, const char* meaning = nullptr) {
  const ControlField field = control.field;
  return {control.name, Part::kQuantity, unit, meaning,
          [field](JsonWriter& json, const char* key, const Source& from) {
            std::visit(
                [&](auto member) {
                  const auto value = from.s.*member;
                  if constexpr (std::is_same_v<decltype(value), const bool>) {
                    json.Boolean(key, value);
                  } else if constexpr (std::is_same_v<decltype(value), const int>) {
                    json.Integer(key, value);
                  } else {
                    json.Number(key, value);
                  }
                },
                field);
          }};
}

Key ControlKey(const char* name, const char* unit, const char* meaning = nullptr) {
  return ControlKey(*FindControl(name), unit, meaning);
}

// The part is a parameter here because axes and curves are written alike but listed apart in
// units.
Key Curve(const char* name, Part part, const char* unit, std::vector<double> Simulation::*field) {
  return {name, part, unit, nullptr,
          [field](JsonWriter& json, const char* key, const Source& from) {
            json.Array(key, from.s.*field);
          }};
}

// A number of the readouts, in the unit its line shows.
Key Readout(const char* name, const char* unit, const char* meaning,
            std::function<double(const Simulation&)> value) {
  return {name, Part::kReadout, unit, meaning,
          [value](JsonWriter& json, const char* key, const Source& from) {
            json.Number(key, value(from.s));
          }};
}

constexpr double kMicrons = 1e6;

// Serves both the measurementComplete key and the "valid" flags of two curves, so that they cannot
// disagree. It is the exact opposite of tdActive.
bool MeasurementComplete(const Source& from) {
  return !from.view.scanActive;
}

// Decides both whether measureWindowAxis has values and whether measureWindow is marked valid.
bool Spectral(const Source& from) {
  return from.s.m_octType == 1;
}

// Declared ahead because the two functions below walk the table that also contains them. They may
// call Keys only while a state is being written, when the table is complete; a call during its
// initialisation would enter the same static again, which is undefined.
const std::vector<Key>& Keys();

void WriteUnits(JsonWriter& json, const char* name, const Source& from) {
  json.Begin(name);
  for (const Part part :
       {Part::kQuantity, Part::kAxis, Part::kCurve, Part::kView, Part::kReadout, Part::kRun}) {
    for (const Key& key : from.keys) {
      if (key.part == part && key.unit) json.String(key.name, key.unit);
    }
  }
  json.End();
}

void WriteMeanings(JsonWriter& json, const char* name, const Source& from) {
  json.Begin(name);
  for (const Key& key : from.keys) {
    if (key.meaning) json.String(key.name, key.meaning);
  }
  json.End();
}

// Every key in the order written; other programs read them by name, so a new key goes after
// those it would otherwise move.
const std::vector<Key>& Keys() {
  using S = Simulation;
  static const std::vector<Key> keys = {
      {"version", Part::kRun, nullptr, nullptr,
       [](JsonWriter& json, const char* key, const Source&) {
         json.String(key, TOMOVEIL_VERSION);
       }},
      ControlKey("showPulse", nullptr),
      ControlKey("showMaterial", nullptr),
      ControlKey("showMeasurement", nullptr),
      ControlKey("octType", "selection",
                 "0 time-domain (\"Time\"), 1 spectral-domain (\"Spectral\")"),
      ControlKey("spreadOver", "selection",
                 "0 CCD elements evenly over wavelength (\"Length\"), 1 over frequency (\"Freq\")"),
      Integer("pulseCount", "samples", &S::m_pulseCount),
      Integer("materialCount", "samples", &S::m_materialCount),
      Integer("measureCount", "samples", &S::m_measureCount),
      Integer("spectrumCount", "samples", &S::m_spectrumCount),
      Integer("tdPoint", "depth points", &S::m_tdPoint),
      {"tdActive", Part::kView, nullptr, "a time-domain scan is armed and not finished",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Boolean(key, from.view.scanActive);
       }},
      Number("lightSpeed", "m/s", &S::m_lightSpeed),
      ControlKey("refractiveIndex", "1"),
      ControlKey("featureWidth", "um"),
      ControlKey("featureSpacing", "feature widths"),
      ControlKey("featureStrength", "dB"),
      ControlKey("attenuation", "dB/mm"),
      ControlKey("materialDepth", "um"),
      ControlKey("wavelength", "nm"),
      ControlKey("bandwidth", "nm"),
      ControlKey("noiseLevel", "dB"),
      ControlKey("imagingDepth", "um"),
      Integer("pulseSamples", "samples", &S::m_pulseSamples),
      ControlKey("ccdElements", "elements"),
      ControlKey("ccdSpan", "THz"),
      ControlKey("dividePulse", nullptr),
      Number("centreFrequency", "rad/s", &S::m_centreFrequency),
      Number("angularBandwidth", "rad/s", &S::m_angularBandwidth),
      Number("spectralWidth", "rad/s", &S::m_spectralWidth),
      Number("materialStepGain", "1 (amplitude factor per depthStep)", &S::m_materialStepGain),
      Number("measureStepGain", "1 (amplitude factor per measureStep)", &S::m_measureStepGain),
      Number("depthStep", "m", &S::m_depthStep),
      Number("frequencyStep", "rad/s", &S::m_frequencyStep),
      Number("pulseStep", "m", &S::m_pulseStep),
      Number("inverseFrequencyStep", "s/rad", &S::m_inverseFrequencyStep),
      Number("measureStep", "m", &S::m_measureStep),
      ControlKey("linkImagingDepth", nullptr),
      ControlKey("linkCcdElements", nullptr),
      ControlKey("linkCcdSpan", nullptr),
      Curve("materialAxis", Part::kAxis, "m", &S::m_materialAxis),
      Curve("measureAxis", Part::kAxis, "m", &S::m_measureAxis),
      Curve("pulseAxis", Part::kAxis, "m", &S::m_pulseAxis),
      Curve("frequencyAxis", Part::kAxis, "rad/s", &S::m_frequencyAxis),
      Curve("pulse", Part::kCurve, "1 (field amplitude)", &S::m_pulse),
      Curve("pulseSpectrum", Part::kCurve, "1 (power spectrum, peak 1)", &S::m_pulseSpectrum),
      Curve("scatter", Part::kCurve, "1 (complex amplitude)", &S::m_scatter),
      Curve("scatterSpectrum", Part::kCurve,
            "1 (power spectrum, in units of the pulseSpectrum peak)", &S::m_scatterSpectrum),
      Curve("interferenceSpectrum", Part::kCurve,
            "1 (detector signal, in units of the pulseSpectrum peak; a ratio to pulseSpectrum "
            "when dividePulse is 1)",
            &S::m_interferenceSpectrum),
      Curve("measuredScatter", Part::kCurve, "1 (intensity, a power)", &S::m_measuredScatter),
      Curve("measureWindow", Part::kCurve, "1", &S::m_measureWindow),
      {"sliders", Part::kView, "slider positions, in the units of their controls", nullptr,
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Begin(key);
         for (const auto& [name, slider] :
              {std::pair{"imagingDepth", LinkedSlider::kImagingDepth},
               std::pair{"ccdElements", LinkedSlider::kCcdElements},
               std::pair{"ccdSpan", LinkedSlider::kCcdSpan},
               std::pair{"materialDepth", LinkedSlider::kMaterialDepth}}) {
           json.Integer(name, from.view.sliders.at(slider));
         }
         json.End();
       }},
      {"ccdSpanEnabled", Part::kView, nullptr, nullptr,
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Boolean(key, from.view.spanEnabled);
       }},
      // The window of the last spectral measurement stays in the state in time-domain mode.
      {"measureWindowAxis", Part::kAxis, "rad/s", nullptr,
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Array(key, Spectral(from) ? MeasureWindowAxis(from.s) : std::vector<double>());
       }},
      {"measurementComplete", Part::kView, nullptr,
       "false while a time-domain scan has not run to its end: measuredScatter and "
       "interferenceSpectrum then hold zeros or a partial scan, not a measurement",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Boolean(key, MeasurementComplete(from));
       }},
      {"units", Part::kRun, nullptr, nullptr, WriteUnits},
      {"meanings", Part::kRun, nullptr, nullptr, WriteMeanings},
      {"curves", Part::kRun, nullptr, nullptr,
       [](JsonWriter& json, const char*, const Source& from) {
         WriteCurveInfo(json, MeasurementComplete(from), Spectral(from));
       }},
      {"assignments", Part::kRun, nullptr,
       "the NAME=VALUE settings applied to the defaults, in order",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Strings(key, from.record.assignments);
       }},
      {"seed", Part::kRun, "1", "the seed of the measurement's noise",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Integer(key, from.record.seed);
       }},
      {"scan", Part::kRun, nullptr, "the time-domain scan was run to its end (--scan)",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.Boolean(key, from.record.scan);
       }},
      {"limitNote", Part::kView, nullptr,
       "the work limits the last recomputation applied, as the window's status line shows "
       "them; empty when none was reached",
       [](JsonWriter& json, const char* key, const Source& from) {
         json.String(key, from.view.limitNote);
       }},
      Readout("axialResolution", "um",
              "the width at -3 dB of a lone point reflector's peak in measuredScatter, the "
              "reflector halfway down the measured depth",
              [](const S& s) { return AxialResolution(s) * kMicrons; }),
      Readout("bandwidthInUse", "nm",
              "the bandwidth the pulse has: bandwidth, or less where the angular band is held "
              "to centreFrequency / 2.1",
              BandwidthInUse),
      Readout("ccdElementsInUse", "elements", "the spectrometer's, shown in spectral-domain mode",
              [](const S& s) { return double(s.m_ccdElements); }),
      Readout("ccdSpanInUse", "THz", "the spectrometer's, shown in spectral-domain mode",
              [](const S& s) { return s.m_ccdSpan; }),
      Readout("materialDepthStep", "um", nullptr,
              [](const S& s) { return s.m_depthStep * kMicrons; }),
      Readout("measuredDepth", "um", "the depth of measuredScatter's last point",
              [](const S& s) { return MeasuredDepth(s) * kMicrons; }),
      Readout("measuredDepthStep", "um", nullptr,
              [](const S& s) { return s.m_measureStep * kMicrons; }),
      {"view", Part::kRun, nullptr,
       "how the graphs were shown: the legend, the readouts, the text size, the spectra over "
       "wavelength (spectraOverWavelength), the NAME=VALUE settings of the curves held for "
       "comparison (held, null for none) and each graph's range [xmin, xmax, ymin, ymax] in the "
       "units of its axis arrays and curves as plotted, [] while it follows its data",
       [](JsonWriter& json, const char* key, const Source& from) {
         WriteViewJson(json, key, from.record.view);
       }},
      Readout("rollOffDepth", "um",
              "the depth from the zero delay where the spectrometer's roll-off weakens a "
              "reflector's peak by 6 dB; 0 when elementFill and spectrometerResolution are 0",
              [](const S& s) { return RollOffDepth(s) * kMicrons; }),
      Readout("sensitivity", "dB",
              "with shot noise, the shot-noise-limited sensitivity: a reflector at zero delay this "
              "much weaker than a perfect mirror peaks at the noise floor; 0 when noiseModel is 0",
              Sensitivity),
      Readout("strongestFeatureSnr", "dB",
              "with shot noise, measuredScatter's highest point over the noise floor at its "
              "depth; 0 when noiseModel is 0",
              StrongestFeatureSnr),
  };
  return keys;
}

// The keys above, then every control they do not name, after them so that nothing moves: a
// control added to the table is written with its own unit (a selection's, or "1" for a plain
// number; a switch has none).
std::vector<Key> AllKeys() {
  std::vector<Key> keys = Keys();
  for (const Control& control : Controls()) {
    const auto named = [&control](const Key& key) { return key.name == std::string(control.name); };
    if (std::any_of(Keys().begin(), Keys().end(), named)) continue;
    const char* unit = std::holds_alternative<bool Simulation::*>(control.field) ? nullptr
                       : control.kind == ControlKind::kRadioBox                  ? "selection"
                       : *control.unit                                           ? control.unit
                                                                                 : "1";
    keys.push_back(ControlKey(control, unit));
  }
  return keys;
}

void WriteKeys(JsonWriter& json, const Simulation& s, const RecordingView& view,
               const RunRecord& record) {
  const std::vector<Key> keys = AllKeys();
  const Source from{s, view, record, keys};
  for (const Key& key : keys) key.write(json, key.name, from);
}

}  // namespace

void WriteStateJson(std::ostream& out, const Simulation& s, const RecordingView& view,
                    const RunRecord& record) {
  JsonWriter json(out);
  WriteKeys(json, s, view, record);
}

StateJsonParts::StateJsonParts(const Simulation& s, const RecordingView& view,
                               const RunRecord& record) {
  std::ostringstream text;
  {
    JsonWriter json(text, [&](const std::vector<double>& values) {
      m_pieces.push_back({text.str(), values, true});
      m_all += static_cast<long>(values.size());
      text.str("");
    });
    WriteKeys(json, s, view, record);
  }
  m_pieces.push_back({text.str(), {}, false});
}

bool StateJsonParts::Write(std::string& out, long numbers) {
  for (; m_piece < m_pieces.size(); ++m_piece) {
    Piece& piece = m_pieces[m_piece];
    if (!m_textWritten) {
      out += piece.text;
      if (piece.array) out += '[';
      m_textWritten = true;
    }
    for (; m_number < piece.numbers.size() && numbers > 0; ++m_number, --numbers, ++m_done) {
      if (m_number > 0) out += ',';
      out += JsonNumberText(piece.numbers[m_number]);
    }
    if (m_number < piece.numbers.size()) return false;
    if (piece.array) out += ']';
    // The copy goes once written: the file in the front end's hands is the only one then.
    std::vector<double>().swap(piece.numbers);
    m_number = 0;
    m_textWritten = false;
  }
  return true;
}

double StateJsonParts::Progress() const {
  if (m_piece == m_pieces.size()) return 1;
  return m_all == 0 ? 0 : static_cast<double>(m_done) / static_cast<double>(m_all);
}

std::vector<std::string> ReadoutKeys() {
  std::vector<std::string> names;
  for (const Key& key : Keys()) {
    if (key.part == Part::kReadout) names.push_back(key.name);
  }
  return names;
}
