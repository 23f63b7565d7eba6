// The companion tool, run as a teacher would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {
// The exit code, or -1 if the command did not exit normally, together with its standard output.
struct ToolRun {
  int status;
  std::string out;
};

// Runs the tool through the shell, so args are split and expanded as on a command line. Standard
// error is dropped to leave only the output, which is read to its end before pclose collects the
// status.
ToolRun RunTool(const std::string& args) {
  const std::string command = std::string(TOMOVEIL_SIM) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
}  // namespace

TEST(Tool, WritesTheDefaultStateAsJson) {
  const ToolRun run = RunTool("--seed 1 --json -");
  ASSERT_EQ(run.status, 0);
  for (const char* part :
       {"\"materialCount\":1538", "\"spectrumCount\":296", "\"ccdSpan\":178.57142857142864",
        "\"depthStep\":1.6250000000000001e-07", "\"ccdSpanEnabled\":false",
        "\"sliders\":{\n\"imagingDepth\":250,\n\"ccdElements\":296,\n\"ccdSpan\":179,"}) {
    // Matched as raw text, so number format, member order and line breaks count too.
    EXPECT_TRUE(Has(run.out, part)) << part;
  }
  EXPECT_EQ(run.out, RunTool("--json - --seed 1").out);
}

TEST(Tool, AppliesAssignmentsInOrderAndScansOnRequest) {
  // Setting linked elements works backwards: 182 / 2 = 91 cells of 1.68 microns give the depth
  // 152.88. It is stored a hair below that, so the way forward cuts 90.99 to 90 cells, which makes
  // 180 elements.
  const ToolRun linked = RunTool("ccdElements=182 --json -");
  EXPECT_TRUE(Has(linked.out, "\"materialDepth\":152.87999999999994"));
  EXPECT_TRUE(Has(linked.out, "\"ccdElements\":180"));
  const ToolRun armed = RunTool("octType=0 --json -");
  EXPECT_TRUE(Has(armed.out, "\"tdPoint\":0,"));
  const ToolRun scanned = RunTool("octType=0 --scan --seed 2 --json -");
  EXPECT_TRUE(Has(scanned.out, "\"tdPoint\":1538,"));
  EXPECT_TRUE(Has(scanned.out, "\"tdActive\":false"));
}

TEST(Tool, RefusesBadArgumentsWithStatusTwoAndNoOutput) {
  for (const char* args :
       {"featureWidth=0", "featureWidth=101", "featureWidth=5.5", "octType=2", "noSuchControl=1",
        "wavelength=", "--seed", "--seed -1", "--json", "--frobnicate", "m_wavelength=650"}) {
    const ToolRun run = RunTool(std::string(args) + " --json -");
    EXPECT_EQ(run.status, 2) << args;
    // Nothing may reach the output before all arguments are accepted.
    EXPECT_EQ(run.out, "") << args;
  }
}

TEST(Tool, RefusedRefractiveIndexIsIgnoredLikeTheTextField) {
  const ToolRun run = RunTool("refractiveIndex=abc --seed 1 --json -");
  EXPECT_EQ(run.status, 0);
  // Identical text also means that the ignored assignment leaves no trace in the document.
  EXPECT_EQ(run.out, RunTool("--seed 1 --json -").out);
  // Numbers are written with 17 significant digits, at which the double nearest 1.4 reads
  // 1.3999999999999999.
  EXPECT_TRUE(
      Has(RunTool("refractiveIndex=1.4 --json -").out, "\"refractiveIndex\":1.3999999999999999"));
}
