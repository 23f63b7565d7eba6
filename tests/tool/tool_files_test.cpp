// The tool's files in and out as a shell user meets them when something fails: a write that
// cannot finish is reported with status 1 and leaves the earlier file as it was, and a path that
// is not a file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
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

namespace {
// What the shell needs to run a command as a user other than root, when the tests run as root
// (who may write any file): the shell's refusals are then those an ordinary user meets.
std::string AsOrdinaryUser() {
  return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

// Runs a shell script in the folder, with $tool naming the tool; in a mount namespace of its
// own when asked (a user namespace maps us to root there), where it may mount a small tmpfs or
// hide /proc. nullopt where the system allows no such namespace.
std::optional<ToolRun> RunScript(const std::string& folder, const std::string& script,
                                 bool ownMounts) {
  std::ofstream(folder + "/script.sh") << "set -u\ntool='" TOMOVEIL_SIM "'\n" << script;
  const ToolRun run =
      RunCommand("cd " + folder + " && " +
                 (ownMounts ? "unshare --user --map-root-user --mount " : "") + "sh script.sh");
  if (run.status == 99) return std::nullopt;
  return run;
}
}  // namespace

// Writes land where a shell's `>` would put them, or are refused as it would refuse them.
TEST_F(ToolFiles, WritesGoWhereTheUserMeant) {
  std::filesystem::permissions(m_dir, std::filesystem::perms::all);
  std::filesystem::create_directory(Path("real"));
  std::filesystem::create_directory(Path("ro"));
  std::ofstream(Path("real/t.json")) << "old";
  std::ofstream(Path("kept.json")) << "kept";
  std::filesystem::permissions(Path("kept.json"), std::filesystem::perms(0444));
  std::filesystem::permissions(Path("ro"), std::filesystem::perms(0555));
  std::filesystem::create_symlink("real/t.json", Path("link.json"));
  std::filesystem::create_symlink("real/new.json", Path("dangling.json"));
  const std::string json = RunTool("--seed 1 --json -").out;
  // The links followed by the user who owns the files, the refusals met by an ordinary user.
  const struct {
    const char* name;
    std::string written;  // the file that must hold the JSON, or "" for a refusal
    std::string error;    // the message of a refusal
  } cases[] = {
      {"link.json", Path("real/t.json"), ""},
      {"dangling.json", Path("real/new.json"), ""},
      {"kept.json", "", Path("kept.json") + ": Permission denied"},
      {"ro/out.json", "",
       Path("ro/out.json") + ": cannot write into the folder '" + Path("ro") +
           "': Permission denied"},
  };
  // Root's ordinary user may find the tool in a folder it cannot enter.
  const bool refusalsRun = RunTool("--version", ".", AsOrdinaryUser()).status == 0;
  if (!refusalsRun) std::cout << "the tool cannot run as nobody here: its refusals go untested\n";
  for (const auto& c : cases) {
    if (c.written.empty() && !refusalsRun) continue;
    const ToolRun run =
        RunTool("--seed 1 --json " + Path(c.name), ".", c.written.empty() ? AsOrdinaryUser() : "");
    if (c.written.empty()) {
      EXPECT_EQ(run.status, 1) << c.name;
      EXPECT_EQ(run.err, "tomoveil-sim: " + c.error + "\n") << c.name;
    } else {
      EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
      EXPECT_TRUE(std::filesystem::is_symlink(Path(c.name))) << c.name << " is no longer a link";
      EXPECT_TRUE(ReadFile(c.written) == json) << c.written;
    }
  }
  EXPECT_EQ(ReadFile(Path("kept.json")), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.json", "kept.json", "link.json", "real",
                                               "real/new.json", "real/t.json", "ro"}));
}

// A set of tables that does not fit beside the old one on a small file system leaves the old set
// whole, and no part of the new one.
TEST_F(ToolFiles, ACsvExportThatCannotFinishLeavesTheEarlierSetWhole) {
  const std::optional<ToolRun> run = RunScript(m_dir, R"(
mkdir small && mount -t tmpfs -o size=200k none small || exit 99
"$tool" --seed 1 --csv small/csv || exit 2
cp -r small/csv old
head -c 80000 /dev/zero > small/filler
"$tool" --seed 1 wavelength=600 materialDepth=600 --csv small/csv
echo "status $?"
diff -rq old small/csv && echo "old set whole"
ls -A small/csv
)",
                                               true);
  if (!run) GTEST_SKIP() << "no mount namespace to mount a small tmpfs in";
  EXPECT_EQ(run->out,
            "status 1\nold set whole\n"
            "pulse.csv\nscatter_actual.csv\nscatter_measured.csv\nspectra.csv\n");
  EXPECT_TRUE(Has(run->err, "No space left on device")) << run->err;
}

// Ctrl+C, kill and a closed terminal at any moment of a write leave the old file or the new one
// and nothing else, whether the file system takes an unnamed file or /proc is missing and the
// write goes through a named one.
TEST_F(ToolFiles, AnInterruptedWriteLeavesNoPartFile) {
  const std::string state = "--seed 1 materialDepth=2000 bandwidth=400 wavelength=500";
  ASSERT_EQ(RunTool(state + " --json " + Path("new.json")).status, 0);
  ASSERT_EQ(RunTool("--seed 1 --json " + Path("out.json")).status, 0);
  const std::string before = ReadFile(Path("out.json"));
  const std::string after = ReadFile(Path("new.json"));
  std::filesystem::remove(Path("new.json"));
  // Delays from before the computation to after the write, a few milliseconds apart.
  const std::string loop =
      "for signal in INT TERM HUP; do for ms in $(seq 0 3 60); do\n"
      "  timeout -s $signal 0.0$(printf %02d $ms) \"$tool\" " +
      state + " --json out.json\ndone; done\n";
  for (const bool hideProc : {false, true}) {
    const std::optional<ToolRun> run = RunScript(
        m_dir, hideProc ? "mount -t tmpfs none /proc || exit 99\n" + loop : loop, hideProc);
    if (!run) {
      std::cout << "no mount namespace to hide /proc in: the named part files go untested\n";
      continue;
    }
    SCOPED_TRACE(hideProc ? "without /proc" : "with /proc");
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.json", "script.sh"}));
    const std::string left = ReadFile(Path("out.json"));
    EXPECT_TRUE(left == before || left == after) << left.size() << " bytes left";
  }
}

// --compare holds a preset's curves in the figures and tables: a column per held curve in files
// of their own, on the held state's grid; a bad file is refused with its line, writing nothing.
TEST_F(ToolFiles, CompareHoldsAPresetsCurvesInTheTablesAndRefusesABadOne) {
  std::ofstream(Path("narrow.txt")) << "# a narrower pulse\nbandwidth=50\n";
  const ToolRun run = RunTool("--seed 1 --compare " + Path("narrow.txt") + " --csv " +
                              Path("tables") + " --legend --svg " + Path("figure.svg"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pulse = ReadFile(Path("tables/pulse_held.csv"));
  EXPECT_EQ(pulse.substr(0, pulse.find('\n')), "depth_um,held_pulse_level_au");
  // The held pulse of 50 nm is twice as long as the present one of 100 nm.
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  EXPECT_EQ(lines(pulse) - 1, 2 * (lines(ReadFile(Path("tables/pulse.csv"))) - 1) + 2);
  EXPECT_NE(ReadFile(Path("figure.svg")).find("held: Bandwidth (nm) 50"), std::string::npos);

  std::ofstream(Path("bad.txt")) << "bandwidth=50\nbandwith=3\n";
  const ToolRun bad = RunTool("--compare " + Path("bad.txt") + " --svg " + Path("bad.svg"));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("bad.txt:2"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(Path("bad.svg")));
}
