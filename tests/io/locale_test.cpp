// With a locale that writes a decimal comma set, as the toolkit sets the user's for its own texts,
// every number the program writes or reads is what it is in the "C" locale. ctest runs this with
// LC_ALL=de_DE.UTF-8.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

#include "graph/plot_math.h"
#include "io/assignment.h"
#include "io/controls_help.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/refractive_index.h"

namespace {

// Everything that turns numbers into text or back, as one text.
std::string Outputs() {
  RecordingView view;
  Simulation sim(view);
  sim.SetMeasurementSeed(1);
  sim.Recompute();
  RunRecord record;
  for (const char* step : {"refractiveIndex=1.4", "refractiveIndex=1,25", "wavelength=800",
                           "refractiveIndex=0.01", "ccdElements=2000", "refractiveIndex=3"}) {
    EXPECT_EQ(ApplyAssignment(sim, view, step), "") << step;
    record.assignments.push_back(step);
  }
  std::ostringstream json;
  WriteStateJson(json, sim, view, record);
  std::string out = json.str() + ControlsHelpText() + view.limitNote + "\n";
  Preset preset;
  EXPECT_FALSE(ReadPreset(json.str(), preset));
  for (const PresetAssignment& a : preset.assignments) out += a.assignment.text + "\n";
  for (const double tick : AxisTicks(-0.75, 1.5)) out += TickText(tick, TickStep(2.25)) + " ";
  out += ShortestText(0.1) + " " + FixedText(2.5, 2) + " " + NumberText(1e-7, 6) + "\n";
  out += NumberText(*ParseDecimal("2.5")) + " " + NumberText(*ParseRefractiveIndex("1.4")) + "\n";
  return out;
}

}  // namespace

TEST(Locale, ADecimalCommaChangesNoNumberWrittenOrRead) {
  // The process starts in the "C" locale, whatever the environment says.
  const std::string inC = Outputs();
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr)
      << "the locale of LC_ALL is not installed (scripts/test.sh generates de_DE.UTF-8)";
  std::locale::global(std::locale(""));
  char text[8];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  ASSERT_STREQ(text, "1,5") << "the locale must write a decimal comma for this test to mean much";
  EXPECT_EQ(Outputs(), inC);
}
