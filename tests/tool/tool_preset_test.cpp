// Saved settings read back with --from: the same state, byte for byte, and hostile files
// refused before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "io/json_reader.h"
#include "io/preset.h"
#include "sim/utf8.h"
#include "tests/tool/temporary_folder.h"
#include "tests/tool/tool_run.h"

namespace {

// The tests put settings files into a temporary folder, some saved by the tool and some written by
// hand, and run the tool on them with --from. An accepted file has to give the same bytes as the
// run that saved it or as the equivalent command line. A refused one has to give status 2 and
// nothing on standard output, and the malformed texts must also be named by path and line. Cases
// in a loop reuse the same file names, so each is judged before the next overwrites it.
class PresetFiles : public TemporaryFolder {
 protected:
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // caller starts the tool. Binary mode keeps line ends and zero bytes as given.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
};

}  // namespace

TEST_F(PresetFiles, AJsonReadBackAndWrittenAgainIsTheSameBytes) {
  for (const char* args :
       {"ccdElements=182 refractiveIndex=1.25 featureWidth=20 --seed 7",
        "wavelength=800 bandwidth=150",  // the calendar's seed, recorded and reapplied
        "octType=0 --scan --seed 2",
        "refractiveIndex=1,5 imagingDepth=300 linkCcdSpan=0 ccdSpan=90", "--seed 3"}) {
    ASSERT_EQ(RunTool(std::string(args) + " --json " + Path("first.json")).status, 0) << args;
    ASSERT_EQ(RunTool("--from " + Path("first.json") + " --json " + Path("second.json")).status, 0);
    const std::string first = ReadFile(Path("first.json"));
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(ReadFile(Path("second.json")), first) << args;
  }
}

// The largest JSON a state can have: spectral over "&Length" with the material grid and the
// CCD elements both held at their work limits.
// The spectra's axis travels with the view: --wavelength is recorded, and a file's
// view.spectraOverWavelength draws the figure --wavelength draws.
TEST_F(PresetFiles, TheSpectrasAxisIsPartOfTheView) {
  const std::string json = RunTool("--wavelength --seed 4 --json -").out;
  EXPECT_NE(json.find("\"spectraOverWavelength\":true"), std::string::npos) << json.substr(0, 400);
  Write("over.txt", "seed=4\nview.spectraOverWavelength=1\n");
  ASSERT_EQ(RunTool("--from " + Path("over.txt") + " --svg " + Path("from.svg")).status, 0);
  ASSERT_EQ(RunTool("--seed 4 --wavelength --svg " + Path("flag.svg")).status, 0);
  ASSERT_EQ(RunTool("--seed 4 --svg " + Path("frequency.svg")).status, 0);
  EXPECT_EQ(ReadFile(Path("from.svg")), ReadFile(Path("flag.svg")));
  EXPECT_NE(ReadFile(Path("from.svg")), ReadFile(Path("frequency.svg")));
}

// The curves --compare holds are recorded by their settings in the JSON's view, and --from holds
// them again: the same figure, the same JSON.
TEST_F(PresetFiles, HeldCurvesTravelByTheirSettings) {
  // The index as typed with a comma, recorded with the point.
  Write("compared.txt", "bandwidth=50\nrefractiveIndex=1,4\n");
  ASSERT_EQ(RunTool("wavelength=800 --seed 5 --compare " + Path("compared.txt") + " --json " +
                    Path("first.json") + " --svg " + Path("compare.svg"))
                .status,
            0);
  const std::string first = ReadFile(Path("first.json"));
  EXPECT_NE(first.find("\"held\":[\"bandwidth=50\",\"refractiveIndex=1.4\"]"), std::string::npos);
  ASSERT_EQ(RunTool("--from " + Path("first.json") + " --json " + Path("second.json") + " --svg " +
                    Path("from.svg"))
                .status,
            0);
  EXPECT_EQ(ReadFile(Path("second.json")), first);
  EXPECT_EQ(ReadFile(Path("from.svg")), ReadFile(Path("compare.svg")));
  ASSERT_EQ(RunTool("wavelength=800 --seed 5 --svg " + Path("alone.svg")).status, 0);
  EXPECT_NE(ReadFile(Path("alone.svg")), ReadFile(Path("compare.svg")));
}

// The largest JSON a state can have: spectral over "&Length" with the material grid and the
// CCD elements both held at their work limits.
TEST_F(PresetFiles, AJsonAtTheWorkLimitsReadsBackAsTheSameBytes) {
  // Order matters, as assignments are applied from left to right: the index is 0.01 while the
  // elements are set to 2000, and 3 by the time the span is set.
  const std::string args =
      "refractiveIndex=0.01 ccdElements=2000 refractiveIndex=3 linkCcdSpan=0 ccdSpan=800 --seed 3";
  ASSERT_EQ(RunTool(args + " --json " + Path("first.json")).status, 0);
  const ToolRun again = RunTool("--from " + Path("first.json") + " --json " + Path("second.json"));
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string first = ReadFile(Path("first.json"));
  // These checks show that the state really reaches both limits, without which the size check
  // would say little about the largest file. The comma after the number stops a longer number with
  // the same leading digits from matching.
  EXPECT_TRUE(Has(first, "\"materialCount\":" + std::to_string(kMostMaterialSamples) + ","));
  EXPECT_TRUE(Has(first, "\"spectrumCount\":" + std::to_string(kMostCcdElements) + ","));
  EXPECT_TRUE(Has(first, "\"spreadOver\":0,"));
  EXPECT_LE(first.size(), kLargestPresetFile);
  EXPECT_TRUE(ReadFile(Path("second.json")) == first);  // not printed: 60 MB
}

TEST_F(PresetFiles, PresetLinesActLikeTheCommandLineAndLaterSettingsWin) {
  // One file mixes both kinds of line end, a comment, a blank line and spaces around the name and
  // the equals sign; none of them may change the result.
  const std::string preset = Write(
      "lecture.txt", "# a lecture's setting\r\n\n  wavelength = 800\nbandwidth=150\r\nseed=1\n");
  const std::string direct = RunTool("wavelength=800 bandwidth=150 --seed 1 --json -").out;
  EXPECT_EQ(RunTool("--from " + preset + " --json -").out, direct);
  // The file says seed=1, so equal output shows that --seed 4 after --from replaces it.
  EXPECT_EQ(RunTool("--from " + preset + " featureWidth=30 --seed 4 --json -").out,
            RunTool("wavelength=800 bandwidth=150 featureWidth=30 --seed 4 --json -").out);
  // A JSON of values alone, as a person might write one, applies them in the panel's order.
  const std::string values = Write("values.json",
                                   "{\"octType\": 0, \"wavelength\": 800.4,\n"
                                   " \"linkCcdSpan\": false, \"seed\": 1}");
  // The file names octType first, while the command line it has to equal sets wavelength first.
  // 800.4 has to arrive as 800 and false as 0.
  EXPECT_EQ(RunTool("--from " + values + " --json -").out,
            RunTool("wavelength=800 octType=0 linkCcdSpan=0 --seed 1 --json -").out);
}

TEST_F(PresetFiles, RefusesMalformedFilesWithTheirLineAndWritesNothing) {
  const std::string saved = RunTool("--seed 1 --json -").out;
  // A value edited by hand that the recorded assignments contradict.
  std::string edited = saved;
  const size_t at = edited.find("\"wavelength\":650");
  edited.replace(at, 16, "\"wavelength\":900");
  const int editedLine = 1 + static_cast<int>(std::count(saved.begin(), saved.begin() + at, '\n'));
  const struct {
    const char* name;
    std::string text;
    int line;  // 0: the message names no line
  } cases[] = {
      {"empty", "", 1},
      {"blank", " \n\n", 1},
      {"truncated", saved.substr(0, saved.size() / 2), 0},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   11),
       1},
      {"latin1", "wavelength=800\n# caf\xe9\n", 2},
      {"huge exponent", "{\"seed\": 1e999}", 1},
      {"huge value", "{\n\"featureWidth\": 1e300}", 2},
      {"huge integer", "{\"assignments\": [\n\"featureWidth=99999999999999999999\"]}", 2},
      {"nan", "{\"featureWidth\": NaN}", 1},
      {"null control", "{\"featureWidth\": null}", 1},
      {"unknown key", "{\"seed\": 1,\n\"frobnicate\": 2}", 2},
      {"wrong type", "{\"assignments\": \"wavelength=800\"}", 1},
      {"numbers as assignments", "{\"assignments\": [800,\n150]}", 1},
      {"a number among assignments", "{\"assignments\": [\"wavelength=800\",\n150]}", 2},
      {"duplicate key", "{\"seed\": 1, \"seed\": 2}", 1},
      {"seed out of range", "{\"seed\": 4294967296}", 1},
      {"deeply nested", "{\"units\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       1},
      {"trailing text", "{}\n}", 2},
      {"leading zero", "{\"seed\": 01}", 1},
      {"lone surrogate", "{\"assignments\": [\"\\ud800\"]}", 1},
      {"not an object", "[1, 2]", 1},
      {"unknown control", "\nwavelenght=800\n", 2},
      {"out of range", "wavelength=99999\n", 1},
      {"refractive index refused", "wavelength=800\nrefractiveIndex=abc\n", 2},
      {"refractive index beyond its range", "{\"seed\": 1,\n\"refractiveIndex\": 5}", 2},
      {"refractive index of zero", "{\"refractiveIndex\": -0}", 1},
      {"refractive index among assignments", "{\"assignments\": [\n\"refractiveIndex=x\"]}", 2},
      {"no equals sign", "wavelength 800\n", 1},
      {"only comments", "# nothing\n", 1},
      {"edited value", edited, editedLine},
  };
  for (const auto& c : cases) {
    const std::string path = Write("preset", c.text);
    const ToolRun run = RunTool("--from " + path + " --json " + Path("out.json") + " --json -");
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_FALSE(std::ifstream(Path("out.json")).good()) << c.name;
    const std::string where = "tomoveil-sim: " + path + ":";
    EXPECT_EQ(run.err.rfind(where, 0), 0u) << c.name << ": " << run.err;
    if (c.line > 0) {
      EXPECT_EQ(run.err.rfind(where + std::to_string(c.line) + ": ", 0), 0u)
          << c.name << ": " << run.err;
    }
  }
  // A file larger than any state's JSON is refused by its size before it is read.
  const std::string size = std::to_string(kLargestPresetFile + 1);
  ASSERT_EQ(std::system(("truncate -s " + size + " " + Path("large.json")).c_str()), 0);
  const ToolRun large = RunTool("--from " + Path("large.json") + " --json -");
  EXPECT_EQ(large.status, 2);
  EXPECT_EQ(large.out, "");
  EXPECT_TRUE(Has(large.err, "larger than " + std::to_string(kLargestPresetFile >> 20) +
                                 " MiB, more than any state tomoveil-sim writes"))
      << large.err;
  EXPECT_EQ(RunTool("--from " + Path("missing") + " --json -").status, 2);
}

// The files of the table every reader of settings shares (the page's test reads it too), each
// refused with its line and message.
TEST_F(PresetFiles, RefusesTheSharedTableOfHostileFilesWithItsMessages) {
  const JsonValue table =
      ParseJson(ReadFile(TOMOVEIL_REFUSED_SETTINGS), {8, 100000, 100000, 100000});
  const auto member = [](const JsonValue& object, const std::string& key) -> const JsonValue& {
    for (const JsonMember& m : object.members)
      if (m.first == key) return m.second;
    throw std::runtime_error("no " + key);
  };
  const std::vector<JsonValue>& cases = member(table, "cases").items;
  ASSERT_GE(cases.size(), 10u);
  for (const JsonValue& c : cases) {
    // Each character up to U+00FF is one byte of the file.
    const std::string& written = member(c, "bytes").text;
    std::string bytes;
    for (size_t i = 0; i < written.size();) {
      const size_t length = Utf8Length(written, i);
      bytes.push_back(static_cast<char>(Utf8Code(written, i, length)));
      i += length;
    }
    const std::string name = member(c, "name").text;
    Write("case.txt", bytes);
    const ToolRun run = RunTool("--from case.txt --json " + Path("out.json"), Path(""));
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "tomoveil-sim: case.txt:" + member(c, "line").text + ": " + member(c, "message").text)
        << name;
    EXPECT_FALSE(std::ifstream(Path("out.json")).good()) << name;
  }
}

// The worked examples of --help run as printed, one after the other, in an empty folder.
TEST_F(PresetFiles, TheHelpsExamplesRunAsPrinted) {
  std::istringstream help(RunTool("--help").out);
  int examples = 0;
  for (std::string line; std::getline(help, line);) {
    const std::string prompt = "  $ tomoveil-sim ";
    if (line.rfind(prompt, 0) != 0) continue;
    // Counted before the PNG examples are skipped, so the total below is the same in builds with
    // and without PNG.
    ++examples;
#ifndef TOMOVEIL_PNG
    if (Has(line, "--png")) continue;
#endif
    // The prompt and program name are cut off because RunTool supplies the program itself. Every
    // example runs in the same folder, so a later one can read what an earlier one wrote.
    const ToolRun run = RunTool(line.substr(prompt.size()), m_dir);
    EXPECT_EQ(run.status, 0) << line << "\n" << run.err;
    EXPECT_EQ(run.err, "") << line;
  }
  // If the prompt's format changed, the loop would match nothing and pass without running an
  // example; the count catches that.
  EXPECT_EQ(examples, 4);
  EXPECT_TRUE(std::ifstream(Path("curves/spectra.csv")).good());
  EXPECT_TRUE(std::ifstream(Path("scan.svg")).good());
}
