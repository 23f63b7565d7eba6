// The file access every front end uses, on the cases the tool's own tests do not reach: the
// size limit, a missing file, a device that fails its writes, and a kill at the one moment a
// replacing file has a name of its own.
#include "io/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// In a child that is to be killed: where the file access's hook says it has come, before it
// waits there for the kill.
int g_reachedPipe = -1;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}

std::string Contents(const std::string& path) {
  std::string text;
  EXPECT_EQ(ReadTextFile(path, 1000, text), "");
  return text;
}

// Writes text to path in a child that is killed with SIGKILL if it reaches the hook; returns
// whether it did, and the child's process id.
std::pair<bool, pid_t> WriteInAChildKilledAtTheHook(const std::string& path,
                                                    const std::string& text,
                                                    std::set<std::string>& namesAtTheHook) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    g_reachedPipe = ends[1];
    _exit(WriteFileWhole(path, text).empty() ? 0 : 1);
  }
  close(ends[1]);
  char reached = 0;
  const bool atTheHook = read(ends[0], &reached, 1) == 1;
  close(ends[0]);
  if (atTheHook) {
    namesAtTheHook = Names(std::filesystem::path(path).parent_path());
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(atTheHook ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0, true);
  return {atTheHook, child};
}

bool UnnamedFilesWork(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

}  // namespace

extern "C" void TomoveilPartFileNamed() {
  if (g_reachedPipe < 0) return;
  const char reached = 1;
  if (write(g_reachedPipe, &reached, 1) == 1) pause();
}

TEST(FileAccess, ReadsAWholeFileUpToItsLimitAndRefusesOneLarger) {
  char path[] = "/tmp/file_access_XXXXXX";
  // mkstemp fills in the X's and creates the file; only the name is needed, so its descriptor is
  // closed at once.
  close(mkstemp(path));
  // The unnamed stream closes at the end of this statement, so all 3 MiB are in the file before it
  // is read.
  std::ofstream(path, std::ios::binary) << std::string(3 << 20, 'x');
  std::string text = "left over";
  EXPECT_EQ(ReadTextFile(path, 3 << 20, text), "");
  EXPECT_EQ(text.size(), 3u << 20);
  // One byte under the size is 3145727, which the message gives in whole MiB, rounded down to 2.
  EXPECT_EQ(ReadTextFile(path, (3 << 20) - 1, text),
            std::string(path) + ": larger than 2 MiB, more than any state tomoveil-sim writes");
  EXPECT_TRUE(text.empty());
  std::remove(path);
  EXPECT_EQ(ReadTextFile(path, 100, text), std::string(path) + ": No such file or directory");
}

TEST(FileAccess, WritesReplaceTheFileWholeAndAFailingDeviceIsReported) {
  const std::string folder = std::filesystem::temp_directory_path() / "file_access_write";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/out.txt";
  ASSERT_EQ(WriteFileWhole(path, std::string(200000, 'a')), "");
  // Much shorter than the first text, so any of it left behind would show.
  ASSERT_EQ(WriteFileWhole(path, "b"), "");
  std::string text;
  ASSERT_EQ(ReadTextFile(path, 1000, text), "");
  EXPECT_EQ(text, "b");
  // Only out.txt may remain, with no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  std::filesystem::remove_all(folder);

  // Linux's /dev/full opens normally but fails writes with ENOSPC.
  EXPECT_EQ(WriteFileWhole("/dev/full", "x"), "/dev/full: No space left on device");
  EXPECT_EQ(WriteFileWhole(folder + "/missing/out.txt", "x"),
            folder + "/missing/out.txt: No such file or directory");
}

// A kill that no handler sees, between the hidden name and the rename, leaves the old file whole
// and the hidden one behind; the next write of that file removes it, and only names of its own
// pattern whose process is gone.
TEST(FileAccess, TheNextWriteRemovesWhatAKilledOneLeft) {
  const std::string folder = std::filesystem::temp_directory_path() / "file_access_kill";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/out.json";
  ASSERT_EQ(WriteFileWhole(path, "old"), "");

  std::set<std::string> atTheHook;
  const auto [killed, pid] = WriteInAChildKilledAtTheHook(path, "new", atTheHook);
  ASSERT_TRUE(killed);
  const std::string left = ".out.json." + std::to_string(pid) + "-0.part";
  EXPECT_EQ(atTheHook, (std::set<std::string>{"out.json", left}));
  EXPECT_EQ(Names(folder), atTheHook);
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(Contents(folder + "/" + left), "new");

  const std::string gone = std::to_string(pid);
  const struct {
    std::string name;
    bool kept;
  } others[] = {
      {".out.json." + gone + "-3.part", false},
      {".out.json.1-0.part", true},  // init's, which runs
      {".other.json." + gone + "-0.part", true},
      {".out.json." + gone + "-0.part.old", true},
      {".out.json." + gone + ".part", true},
      {".out.json.x" + gone + "-0.part", true},
      {"out.json." + gone + "-0.part", true},
  };
  for (const auto& other : others) std::ofstream(folder + "/" + other.name) << "someone's";
  ASSERT_EQ(WriteFileWhole(path, "newer"), "");
  EXPECT_EQ(Contents(path), "newer");
  std::set<std::string> kept = {"out.json"};
  for (const auto& other : others) {
    if (other.kept) kept.insert(other.name);
  }
  EXPECT_EQ(Names(folder), kept);

  // A new file is linked into place in one step where the folder takes unnamed files: there is
  // no moment with a name of its own to be killed in.
  if (UnnamedFilesWork(folder)) {
    std::set<std::string> unused;
    EXPECT_FALSE(WriteInAChildKilledAtTheHook(folder + "/new.json", "first", unused).first);
    EXPECT_EQ(Contents(folder + "/new.json"), "first");
  }
  std::filesystem::remove_all(folder);
}
