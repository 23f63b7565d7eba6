// The file access every front end uses, on the cases the tool's own tests do not reach: the
// size limit, a missing file, and a device that fails its writes.
#include "io/file_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
