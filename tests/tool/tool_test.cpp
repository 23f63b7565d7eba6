// The companion tool, run as a teacher would run it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "sim/controls.h"
#include "tests/tool/tool_run.h"
#include "version.h"

// The tests pass argument strings to the tool through a shell and judge its exit status, standard
// output and standard error, either against exact text or against a second run that should act the
// same. Where two runs of a state are compared, both fix the seed. The help test walks the table
// from Controls(), so a control added there needs a matching help entry. The locale test is the
// one that writes files, in a folder it makes and removes itself.
TEST(Tool, WritesTheDefaultStateAsJson) {
  const ToolRun run = RunTool("--seed 1 --json -");
  ASSERT_EQ(run.status, 0);
  // The state keeps the span at full precision while its slider holds the whole number 179. The
  // counts fit each other: 250 microns in steps of 0.1625 give 1538 whole steps.
  for (const char* part :
       {"\"materialCount\":1538", "\"spectrumCount\":296", "\"ccdSpan\":178.57142857142864",
        "\"depthStep\":1.6250000000000001e-07", "\"ccdSpanEnabled\":false",
        "\"sliders\":{\n\"imagingDepth\":250,\n\"ccdElements\":296,\n\"ccdSpan\":179,"}) {
    EXPECT_TRUE(Has(run.out, part)) << part;
  }
  // The order of the options makes no difference to the output.
  EXPECT_EQ(run.out, RunTool("--json - --seed 1").out);
}

TEST(Tool, AppliesAssignmentsInOrderAndScansOnRequest) {
  const ToolRun linked = RunTool("ccdElements=182 --json -");
  // The elements and the depth are linked: a request for 182 elements settles at 180 and moves the
  // material depth to about 152.88 microns.
  EXPECT_TRUE(Has(linked.out, "\"materialDepth\":152.87999999999994"));
  EXPECT_TRUE(Has(linked.out, "\"ccdElements\":180"));
  const ToolRun armed = RunTool("octType=0 --json -");
  EXPECT_TRUE(Has(armed.out, "\"tdPoint\":0,"));
  const ToolRun scanned = RunTool("octType=0 --scan --seed 2 --json -");
  // A finished scan stands at 1538, the default material count, and is no longer active; without
  // --scan the point stays at 0.
  EXPECT_TRUE(Has(scanned.out, "\"tdPoint\":1538,"));
  EXPECT_TRUE(Has(scanned.out, "\"tdActive\":false"));
}

TEST(Tool, RefusesBadArgumentsWithStatusTwoAndNoOutput) {
  for (const char* args :
       {"featureWidth=0", "featureWidth=101", "featureWidth=5.5", "octType=2", "noSuchControl=1",
        "wavelength=", "--seed", "--seed -1", "--json", "--frobnicate", "m_wavelength=650",
        "refractiveIndex=abc", "refractiveIndex=5", "refractiveIndex=-0"}) {
    const ToolRun run = RunTool(std::string(args) + " --json -");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
  }
}

TEST(Tool, ARefusedRefractiveIndexNamesTheRangeTheFieldTakes) {
  const ToolRun run = RunTool("refractiveIndex=abc --seed 1 --json -");
  EXPECT_EQ(run.err,
            "tomoveil-sim: refractive index 'abc' refused, not a number from 0.01 to 3\n"
            "(tomoveil-sim --help lists the controls)\n");
  EXPECT_TRUE(
      Has(RunTool("refractiveIndex=1,4 --json -").out, "\"refractiveIndex\":1.3999999999999999"));
}

TEST(Tool, PrintsItsVersionForPackagingAndHelp2man) {
  const ToolRun run = RunTool("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("tomoveil-sim ") + TOMOVEIL_VERSION + "\n");
  const ToolRun help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  // The usage line has to be the very start of the help, not just somewhere in it.
  EXPECT_EQ(help.out.rfind("Usage: tomoveil-sim ", 0), 0u);
  EXPECT_EQ(RunTool("-h").out, help.out);
}

// Each control's entry names it as the window labels it, with what its values mean.
TEST(Tool, HelpDescribesEveryControlAsTheWindowShowsIt) {
  const std::string help = RunTool("--help").out;
  for (const Control& c : Controls()) {
    // The line break, two spaces and equals sign tie the match to the start of an entry, so a
    // mention of the name inside another entry's text is not taken for it.
    const size_t start = help.find("\n  " + std::string(c.name) + "=");
    ASSERT_NE(start, std::string::npos) << c.name;
    // The entry ends where a line starts with something other than its indented text.
    size_t end = start + 1;
    // Each pass moves to the next line end and goes on while the line after it is indented by four
    // spaces or more. If the help ends first, end is npos and substr below takes the rest.
    do {
      end = help.find('\n', end + 1);
    } while (end != std::string::npos && help.compare(end + 1, 4, "    ") == 0);
    // The entry's words, joined again across its wrapped lines.
    std::istringstream words(help.substr(start, end - start));
    std::string entry;
    for (std::string word; words >> word;) entry += word + " ";
    EXPECT_TRUE(Has(entry, "\"" + std::string(c.label) + "\"")) << entry;
    EXPECT_TRUE(Has(entry, std::string(c.unit))) << entry;
    EXPECT_TRUE(Has(entry, "default ")) << entry;
    // What an entry must explain depends on the kind of control: both choices by their window text
    // for a radio box, the limits from the table for a slider, the fixed range for the text field,
    // and the meaning of 0 and 1 for what remains.
    if (c.kind == ControlKind::kRadioBox) {
      EXPECT_TRUE(Has(entry, "0 = \"" + ChoiceText(c.choices[0]) + "\"")) << entry;
      EXPECT_TRUE(Has(entry, "1 = \"" + ChoiceText(c.choices[1]) + "\"")) << entry;
    } else if (c.kind == ControlKind::kText) {
      EXPECT_TRUE(Has(entry, "a number from 0.01 to 3")) << entry;
    } else if (c.kind == ControlKind::kSlider) {
      EXPECT_TRUE(Has(entry, std::to_string(c.minimum) + " to " + std::to_string(c.maximum)))
          << entry;
    } else {
      EXPECT_TRUE(Has(entry, "0 = ") && Has(entry, "1 = ")) << entry;
    }
  }
  // These phrases are searched in the whole help with its line wraps removed, since a phrase may
  // be split across two lines. They cover wording that the table does not supply, such as a
  // default that a link changes at start-up.
  for (const char* part : {"octType=0|1 \"OCT type\" radio box: 0 = \"Time\"", "0 is time-domain",
                           "default 100, which its link makes 179 at start-up",
                           "Examples:", "--scan", "Exit status:"}) {
    std::istringstream words(help);
    std::string joined;
    for (std::string word; words >> word;) joined += word + " ";
    EXPECT_TRUE(Has(joined, part)) << part;
  }
}

TEST(Tool, SuggestsTheClosestNameForATypo) {
  // The typos differ in kind: wrong case, an added prefix, swapped letters, a shortened name and
  // misspelt options. The last is too far from every name, and a guess there would mislead.
  const struct {
    const char* args;
    const char* suggestion;  // "" for none
  } cases[] = {
      {"WAVELENGTH=700", "wavelength"},
      {"m_wavelength=650", "wavelength"},
      {"featureWidht=3", "featureWidth"},
      {"noise=-40", "noiseLevel"},
      {"refractiveindex=1.2", "refractiveIndex"},
      {"--jsn -", "--json"},
      {"--Seed 3", "--seed"},
      {"noSuchControl=1", ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(std::string(c.args) + " --json -");
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    if (*c.suggestion) {
      // The closing quote and question mark make the suggestion match to its end, so a longer name
      // would fail.
      EXPECT_TRUE(Has(run.err, std::string("did you mean '") + c.suggestion + "'?")) << run.err;
    } else {
      EXPECT_FALSE(Has(run.err, "did you mean")) << run.err;
    }
  }
}

TEST(Tool, WarnsAndMarksTheMeasurementWhenTheScanHasNotRun) {
  const ToolRun armed = RunTool("octType=0 --seed 1 --json -");
  // An armed scan that has not run is a warning, not an error: the state is still written, with
  // the gap told on standard error and marked in the JSON.
  EXPECT_EQ(armed.status, 0);
  EXPECT_TRUE(Has(armed.err, "the time-domain scan has not run")) << armed.err;
  EXPECT_TRUE(Has(armed.out, "\"measurementComplete\":false"));
  const ToolRun scanned = RunTool("octType=0 --scan --seed 1 --json -");
  EXPECT_EQ(scanned.err, "");
  EXPECT_TRUE(Has(scanned.out, "\"measurementComplete\":true"));
  // Standard error stays empty when the measurement is complete, so a script can take any text
  // there as a warning.
  EXPECT_EQ(RunTool("--seed 1 --json -").err, "");
}

TEST(Tool, SummaryPrintsSixSignificantDigitsWhileTheJsonKeepsEvery) {
  const ToolRun run = RunTool("--seed 1");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.out, "CCD elements 296, CCD span 178.571 THz, imaging depth 250 microns\n"))
      << run.out;
  EXPECT_TRUE(Has(RunTool("--seed 1 --json -").out, "\"ccdSpan\":178.57142857142864"));
}

// A German locale in the environment changes no byte the tool writes, and the refractive index
// reads a decimal comma as the window's field does.
TEST(Tool, WritesTheSameBytesUnderALocaleWithADecimalComma) {
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/tool_locale_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  for (const char* args : {"refractiveIndex=1,4 wavelength=900 --seed 1 --json - --svg f.svg",
                           "refractiveIndex=0.01 ccdElements=2000 refractiveIndex=3 --seed 2",
                           "refractiveIndex=x --help"}) {
    const ToolRun plain = RunTool(args, folder, "LC_ALL=C");
    // Read before the second run, which writes the same file name again in the first case. The
    // other cases write no SVG and leave the file as it is.
    const std::string svg = ReadFile(folder + "/f.svg");
    const ToolRun german = RunTool(args, folder, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(german.status, plain.status) << args;
    EXPECT_EQ(german.out, plain.out) << args;
    EXPECT_EQ(german.err, plain.err) << args;
    EXPECT_EQ(ReadFile(folder + "/f.svg"), svg) << args;
  }
  // The decimal comma is read without a locale setting from the test, and the JSON still prints a
  // point.
  EXPECT_TRUE(
      Has(RunTool("refractiveIndex=1,4 --json -").out, "\"refractiveIndex\":1.3999999999999999,"));
  ASSERT_EQ(std::system(("rm -rf " + folder).c_str()), 0);
}
