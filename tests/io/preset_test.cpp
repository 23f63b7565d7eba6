// Settings read from text in memory, as a front end without files (the browser) reads them.
#include "io/preset.h"

#include <gtest/gtest.h>

TEST(Preset, ReadsLinesWithTheirSeedAndScan) {
  Preset preset;
  ASSERT_FALSE(ReadPreset("# lecture\nwavelength = 800\nseed=4294967295\nscan=1\n", preset));
  ASSERT_EQ(preset.assignments.size(), 1u);
  EXPECT_EQ(preset.assignments[0].line, 2);
  EXPECT_EQ(preset.assignments[0].assignment.value, 800);
  EXPECT_EQ(preset.seed, 4294967295u);
  EXPECT_TRUE(preset.scan);
}

// A seed reads the same in a file as on the command line: decimal digits and nothing else.
TEST(Preset, RefusesWhatTheCommandLineRefusesOnItsLine) {
  const struct {
    const char* text;
    PresetError error;
  } cases[] = {
      {"seed=3.0", {1, "seed takes a whole number from 0 to 4294967295"}},
      {"seed=1e3", {1, "seed takes a whole number from 0 to 4294967295"}},
      {"seed=+3", {1, "seed takes a whole number from 0 to 4294967295"}},
      {"seed=4294967296", {1, "seed takes a whole number from 0 to 4294967295"}},
      {"{\"seed\": 3.0}", {1, "seed takes a whole number from 0 to 4294967295"}},
      {"wavelength=800\nwavelenght=800",
       {2, "unknown control 'wavelenght' (did you mean 'wavelength'?)"}},
      {"{\"assignments\": [\n\"featureWidth=0\"]}",
       {2, "featureWidth takes a whole number from 1 to 100, not '0'"}},
  };
  for (const auto& c : cases) {
    Preset preset;
    preset.scan = true;
    const std::optional<PresetError> error = ReadPreset(c.text, preset);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.error.line) << c.text;
    EXPECT_EQ(error->message, c.error.message) << c.text;
    EXPECT_TRUE(preset.scan) << "a refused text changed the preset";
  }
}
