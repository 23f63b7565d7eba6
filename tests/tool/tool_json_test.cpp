// The tool's JSON read as a stranger would: every curve found through its x array and count,
// every value with a unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>

#include "io/json_reader.h"
#include "io/state_json.h"
#include "tests/tool/tool_run.h"
#include "version.h"

namespace {
using Type = JsonValue::Type;

// Each test runs the tool with --json -, parses what it prints and indexes the top object by key,
// so the checks can follow names from a curve to its x array, its count and its unit. The first
// test covers structure in four states, the second compares the units with the numbers. The maps
// hold pointers into the parsed document, so the document has to be kept in a variable for as long
// as they are used. If a key came twice, the later member would replace the earlier one.
std::map<std::string, const JsonValue*> Members(const JsonValue& object) {
  std::map<std::string, const JsonValue*> members;
  for (const auto& [key, value] : object.members) members[key] = &value;
  return members;
}
}  // namespace

TEST(ToolJson, EveryCurveNamesItsAxisCountAndLayoutAndEveryValueItsUnit) {
  for (const char* args :
       {"--seed 1", "spreadOver=1 --seed 1", "octType=0 --scan --seed 1", "octType=0 --seed 1"}) {
    const ToolRun run = RunTool(std::string(args) + " --json -");
    ASSERT_EQ(run.status, 0) << args;
    const JsonValue document = ParseJson(run.out, kStateJsonLimits);
    auto top = Members(document);
    EXPECT_EQ(top.at("version")->text, TOMOVEIL_VERSION);
    const auto units = Members(*top.at("units"));
    for (const auto& [key, value] : top) {
      // An array of texts would otherwise be asked for a unit by the type check that follows.
      if (key == "assignments") continue;  // texts NAME=VALUE, not quantities
      if (value->type == Type::kNumber || value->type == Type::kArray) {
        EXPECT_TRUE(units.count(key) && !units.at(key)->text.empty()) << key;
      }
    }
    const bool complete = top.at("measurementComplete")->boolean;
    // The last case in the list, time domain without --scan, is the one expected to be incomplete.
    // The comparison uses its exact text, so the two strings have to change together.
    EXPECT_EQ(complete, std::string(args) != "octType=0 --seed 1") << args;
    for (const auto& [name, curve] : top.at("curves")->members) {
      auto info = Members(curve);
      const size_t length = top.at(name)->numbers.size();
      const size_t xLength = top.at(info.at("x")->text)->numbers.size();
      // A prefix test, so the layout text may go on after the word "interleaved".
      const bool interleaved = info.at("layout")->text.rfind("interleaved", 0) == 0;
      EXPECT_EQ(interleaved, name == "scatter") << name;
      if (info.count("count")) {
        const double count = top.at(info.at("count")->text)->number;
        // An interleaved curve stores two numbers for each sample: a count of 100 needs 200
        // numbers in the curve but 100 in its x array.
        EXPECT_EQ(length, (interleaved ? 2 : 1) * count) << args << " " << name;
        EXPECT_EQ(xLength, count) << args << " " << name;
      } else if (info.at("valid")->boolean) {
        EXPECT_EQ(xLength, length) << args << " " << name;
      }
      // measureWindow carries a valid flag too, but it is exempt from having to follow the
      // completion of the measurement.
      if (info.count("valid") && name != "measureWindow") {
        EXPECT_EQ(info.at("valid")->boolean, complete) << name;
      }
    }
  }
}

// Each unit the JSON names, checked against the numbers it stands beside: a length in m against
// the control's microns, a frequency in rad/s against its THz, a gain as an amplitude factor,
// and the spectra as powers (a student who takes 20 log10 of a power doubles the dB).
TEST(ToolJson, EveryUnitIsWhatTheNumbersAre) {
  // The second state frees the CCD span from its link and sets spreadOver=1, which the check of
  // the frequency axis against ccdSpan below depends on.
  for (const char* args : {"refractiveIndex=1.4 attenuation=80 --seed 1",
                           "spreadOver=1 linkCcdSpan=0 ccdSpan=300 --seed 1"}) {
    const JsonValue document =
        ParseJson(RunTool(std::string(args) + " --json -").out, kStateJsonLimits);
    auto top = Members(document);
    auto units = Members(*top.at("units"));
    auto number = [&](const char* key) { return top.at(key)->number; };
    // The written return type keeps this a reference into the document; plain deduction would copy
    // the whole array at each call.
    auto array = [&](const char* key) -> const std::vector<double>& {
      return top.at(key)->numbers;
    };
    auto unit = [&](const char* key) { return units.at(key)->text; };
    SCOPED_TRACE(args);

    EXPECT_EQ(unit("materialDepth"), "um");
    EXPECT_EQ(unit("materialAxis"), "m");
    EXPECT_EQ(unit("depthStep"), "m");
    const std::vector<double>& depth = array("materialAxis");
    // Microns become metres: a depth of 250 um is 2.5e-4 m. The axis is made of whole steps, so
    // its end is allowed to miss the depth by two of them.
    EXPECT_NEAR(depth.back(), number("materialDepth") * 1e-6, 2 * number("depthStep"));
    EXPECT_DOUBLE_EQ(depth[1] - depth[0], number("depthStep"));
    EXPECT_EQ(unit("measureStep"), "m");
    const std::vector<double>& measured = array("measureAxis");
    EXPECT_NEAR(measured[1] - measured[0], number("measureStep"), 1e-9 * number("measureStep"));
    EXPECT_EQ(unit("pulseStep"), "m");
    EXPECT_NEAR(array("pulseAxis")[1] - array("pulseAxis")[0], number("pulseStep"), 1e-20);

    EXPECT_EQ(unit("lightSpeed"), "m/s");
    // The speed is the one inside the material, from a vacuum speed rounded to 3e8: an index of
    // 1.4 gives about 2.143e8 m/s.
    EXPECT_DOUBLE_EQ(number("lightSpeed"), 3e8 / number("refractiveIndex"));
    EXPECT_EQ(unit("centreFrequency"), "rad/s");
    // The vacuum speed belongs here, not lightSpeed. A wavelength of 650 nm gives about 2.9e15
    // rad/s, so the tolerance of 1e3 is tiny.
    EXPECT_NEAR(number("centreFrequency"), 2 * M_PI * 3e8 / (number("wavelength") * 1e-9), 1e3);
    EXPECT_EQ(unit("frequencyAxis"), "rad/s");
    EXPECT_EQ(unit("ccdSpan"), "THz");
    if (number("spreadOver") == 1) {
      const std::vector<double>& omega = array("frequencyAxis");
      // Dividing by 2 pi x 1e12 turns rad/s into THz; a missing 2 pi would make a span of 300 THz
      // come out as about 1885.
      EXPECT_NEAR((omega.back() - omega.front()) / (2 * M_PI * 1e12), number("ccdSpan"), 1e-6);
    }

    // One material step weakens the amplitude by attenuation x step in dB, over 20.
    EXPECT_EQ(unit("attenuation"), "dB/mm");
    EXPECT_NE(unit("materialStepGain").find("amplitude"), std::string::npos);
    // The factor 1e3 turns the step from metres into millimetres. At 80 dB/mm a step of 1e-7 m
    // loses 0.008 dB.
    EXPECT_NEAR(20 * std::log10(number("materialStepGain")),
                -number("attenuation") * number("depthStep") * 1e3, 1e-12);

    // The pulse spectrum is the power of the pulse's field spectrum, peak 1: |F(omega)|^2 of the
    // pulse curve, not |F|.
    EXPECT_NE(unit("pulse").find("amplitude"), std::string::npos);
    EXPECT_NE(unit("pulseSpectrum").find("power"), std::string::npos);
    EXPECT_NE(unit("scatterSpectrum").find("power"), std::string::npos);
    const std::vector<double>& pulse = array("pulse");
    const std::vector<double>& z = array("pulseAxis");
    const std::vector<double>& omega = array("frequencyAxis");
    const std::vector<double>& power = array("pulseSpectrum");
    std::vector<double> fieldPower(omega.size());
    for (size_t k = 0; k < omega.size(); ++k) {
      std::complex<double> sum = 0;
      for (size_t i = 0; i < pulse.size(); ++i) {
        // A Fourier sum written out directly, as an independent check. Position divided by the
        // speed in the material gives time, so the phase is omega times that time. The sample step
        // is left out because dividing by the peak cancels it.
        sum += pulse[i] * std::exp(std::complex<double>(0, omega[k] * z[i] / number("lightSpeed")));
      }
      // std::norm is the squared magnitude: 3+4i gives 25, not 5.
      fieldPower[k] = std::norm(sum);
    }
    const double peak = *std::max_element(fieldPower.begin(), fieldPower.end());
    EXPECT_NEAR(*std::max_element(power.begin(), power.end()), 1, 1e-3);
    // About 17 places along the axis are enough: 296 points are stepped by 18. The axis needs at
    // least 16 points for the stride to be above zero.
    for (size_t k = 0; k < omega.size(); k += omega.size() / 16) {
      EXPECT_NEAR(power[k], fieldPower[k] / peak, 0.02) << "at omega " << omega[k];
    }
  }
}
