#include "io/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "sim/number_text.h"

std::string ReadTextFile(const std::string& path, long largest, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return path + ": cannot be read";
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return path + ": cannot be read";
  if (size > largest) {
    return path + ": larger than " + IntegerText(largest >> 20) +
           " MiB, more than any state tomoveil-sim writes";
  }
  file.seekg(0);
  text.assign(static_cast<size_t>(size), '\0');
  file.read(text.data(), size);
  if (!file) return path + ": cannot be read";
  return "";
}

namespace {
std::string Reason(const std::string& path) {
  return path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = write(fd, contents.data() + done, contents.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}
}  // namespace

std::string WriteFileWhole(const std::string& path, const std::string& contents) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string temporary = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Reason(path);
  // mkstemp makes the file private; a saved file gets the usual rights.
  const mode_t mask = umask(0);
  umask(mask);
  int error = 0;
  if (fchmod(fd, 0666 & ~mask) != 0 || !WriteAll(fd, contents) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (!error) return "";
  unlink(temporary.c_str());
  errno = error;
  return Reason(path);
}
