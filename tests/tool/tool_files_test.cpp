// The tool's files in and out as a shell user meets them when something fails: a write that
// cannot finish is reported with status 1 and leaves the earlier file as it was, and a path that
// is not a file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tool/temporary_folder.h"
#include "tests/tool/tool_run.h"

namespace {

class ToolFiles : public TemporaryFolder {
 protected:
  // Every name in the folder and its subfolders, so that a file left beside an output shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir)) {
      names.push_back(entry.path().lexically_relative(m_dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(ToolFiles, AFullStandardOutputIsReported) {
  for (const char* args : {"--seed 1 --json -", "--seed 1", "--help"}) {
    const ToolRun run = RunTool(std::string(args) + " >/dev/full");
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.err, "tomoveil-sim: standard output: No space left on device\n") << args;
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

// What the tool could not write back as valid JSON, or would read as something else, is refused
// at its line, and nothing is written.
TEST_F(ToolFiles, SettingsThatCannotBeReadBackAreRefusedAtTheirLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"seed\": 1,\n\"assignments\": [\"wavelength=800\\u0000 anything\"]}",
       "2: a control character in 'wavelength=800\\u0000 anything'"},
      {"{\"assignments\": [\n\"refractiveIndex=1.5\\ud800\"]}",
       "2: a high surrogate without its low half"},
      {"{\"assignments\": [\"refractiveIndex=1.5\\udc00\"]}",
       "1: a lone low surrogate in \\u escapes"},
      {"wavelength=800\nrefractiveIndex=1.5\xff\n", "2: binary data, not UTF-8 text"},
      // A surrogate and an overlong '/' written as UTF-8 bytes.
      {"wavelength=800\n# \xed\xa0\x80\n", "2: binary data, not UTF-8 text"},
      {"# \xc0\xaf\nwavelength=800\n", "1: binary data, not UTF-8 text"},
      {"{\"wavelength\": 800,\n\"seed\": null}",
       "2: seed takes a whole number from 0 to 4294967295"},
      {"{\"assignments\": [\"wavelength=800\",\n\"refractiveIndex\"]}",
       "2: expected NAME=VALUE, found 'refractiveIndex'"},
  };
  for (const auto& c : cases) {
    const std::string path = Path("settings");
    std::ofstream(path, std::ios::binary) << c.text;
    const ToolRun run = RunTool("--from " + path + " --json " + Path("out.json"));
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.err, "tomoveil-sim: " + path + ":" + c.error +
                           "\n(tomoveil-sim --help lists the controls)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.json")));
  }
}

// Input of a size far beyond anything the tool writes costs a look at its size, not minutes:
// a 20 MB control name is refused by its length before any name is compared with it, and a JSON
// of 400,000 distinct keys is read in one pass (the timeout only catches a reader gone
// quadratic, which took over ten minutes on it).
TEST_F(ToolFiles, HugeNamesAndObjectsAreRefusedWithoutWorkBeyondTheirSize) {
  const std::string name = Path("name");
  std::ofstream(name) << "wavelength=800\n" << std::string(20 << 20, 'w') << "=1\n";
  ToolRun run = RunTool("--from " + name, ".", "timeout 120");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Has(run.err, name + ":2: NAME=VALUE longer than 256 bytes: 'www"))
      << run.err.substr(0, 200);
  EXPECT_LT(run.err.size(), 300u);

  const std::string keys = Path("keys.json");
  {
    std::ofstream out(keys);
    out << "{\"units\": {";
    for (int i = 0; i < 400000; ++i) out << (i ? ",\n" : "") << "\"k" << i << "\": 1";
    out << "}, \"seed\": 1, \"units\": {}}";
  }
  run = RunTool("--from " + keys, ".", "timeout 120");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Has(run.err, keys + ":400000: the key 'units' appears twice")) << run.err;
}
