// The tool's files in and out as a shell user meets them when something fails: a write that
// cannot finish is reported with status 1 and leaves the earlier file as it was, and a path that
// is not a file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sim/tool_run.h"

namespace {

class ToolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tool_files_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  // Every name in the folder and its subfolders, so that a file left beside an output shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir)) {
      names.push_back(entry.path().lexically_relative(m_dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string m_dir;
};

}  // namespace

TEST_F(ToolFiles, AFullStandardOutputIsReported) {
  for (const char* args : {"--seed 1 --json -", "--seed 1", "--help"}) {
    const ToolRun run = RunTool(std::string(args) + " >/dev/full");
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_TRUE(Has(run.err, "standard output: ")) << args << ": " << run.err;
  }
}

// Each output is written once, then rewritten to another state under a file-size limit one byte
// short of the new file: the run fails with the reason and the first file stays, byte for byte.
TEST_F(ToolFiles, AWriteCutShortLeavesTheEarlierFileAndNothingElse) {
  struct Output {
    const char* option;
    const char* file;  // the one to check, inside the output
  };
  std::vector<Output> outputs = {{"--json", "out.json"}, {"--svg", "out.svg"}, {"--csv", "csv"}};
#ifdef TOMOVEIL_PNG
  outputs.push_back({"--png", "out.png"});
#endif
  for (const Output& output : outputs) {
    const bool folder = std::string(output.option) == "--csv";
    const std::string target = Path(output.file);
    // The first file of the folder, which the limit cuts short.
    const std::string checked = folder ? target + "/pulse.csv" : target;
    const std::string option = std::string(output.option) + " " + target;
    ASSERT_EQ(RunTool("--seed 1 wavelength=800 " + option).status, 0) << option;
    const std::string before = ReadFile(checked);
    const std::vector<std::string> names = Names();

    // The size the new file would have, from a run without the limit into another place.
    const std::string sized = Path("sized");
    ASSERT_EQ(RunTool("--seed 1 " + std::string(output.option) + " " + sized).status, 0);
    const long size =
        static_cast<long>(std::filesystem::file_size(folder ? sized + "/pulse.csv" : sized));
    std::filesystem::remove_all(sized);

    const ToolRun run =
        RunTool("--seed 1 " + option, ".", "prlimit --fsize=" + std::to_string(size - 1));
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_TRUE(Has(run.err, "File too large")) << option << ": " << run.err;
    EXPECT_EQ(ReadFile(checked), before) << option;
    EXPECT_EQ(Names(), names) << option;
  }
  // A first write cut short leaves no file at all.
  const ToolRun run = RunTool("--seed 1 --json " + Path("new.json"), ".", "prlimit --fsize=1000");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("new.json")));
}

// A directory, a FIFO with no writer and a device are refused at once, with what they are;
// standard input is read as a file would be, and a device or FIFO given as output is written into.
TEST_F(ToolFiles, OnlyRegularFilesAndStandardInputAreRead) {
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {{m_dir, ": is a directory"},
                 {fifo, ": is a FIFO, not a file"},
                 {"/dev/zero", ": is a device, not a file"}};
  for (const auto& c : refused) {
    // The FIFO would block a reader that waits for a writer; the timeout only catches that.
    const ToolRun run =
        RunTool("--from " + c.path + " --json " + Path("x.json"), ".", "timeout 60");
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_EQ(run.err, "tomoveil-sim: " + c.path + c.reason +
                           "\n(tomoveil-sim --help lists the controls)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("x.json")));
  }
  const ToolRun piped = RunTool("--from - --seed 3 --json -", ".", "printf 'wavelength=800\\n' |");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(Has(piped.out, "\"wavelength=800\""));
  EXPECT_EQ(piped.out, RunTool("--seed 3 wavelength=800 --json -").out);
  EXPECT_EQ(RunTool("--seed 3 --json /dev/null").status, 0);
  EXPECT_TRUE(std::filesystem::exists("/dev/null") &&
              !std::filesystem::is_regular_file("/dev/null"));
}
