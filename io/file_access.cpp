#include "io/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "sim/number_text.h"

namespace {

constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

std::string Failed(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

// What a path is that is neither a regular file nor a directory.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Closes a descriptor when it goes, for the paths that fail before the checked close.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // Closes it now; 0 or the error. Linux closes the descriptor even when close reports EINTR.
  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int m_fd;
};

// Reads to the end of the descriptor, at most limit bytes; 0, an errno, or EFBIG beyond it.
int ReadAll(int fd, std::size_t limit, std::string& text) {
  char chunk[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (static_cast<std::size_t>(n) > limit - text.size()) return EFBIG;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string ReadLimited(int fd, const std::string& path, long largest, std::string& text) {
  const int error = ReadAll(fd, static_cast<std::size_t>(largest), text);
  if (error == 0) return "";
  text.clear();
  return error == EFBIG ? TooLargeFileError(path, largest) : Failed(path, std::strerror(error));
}

// Writes all of data through short writes and interrupted calls; 0 or the error.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// A stream over a descriptor that keeps the first error; the stream fails from then on.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
  int error() const { return m_error; }

 protected:
  int_type overflow(int_type c) override {
    if (Drain() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() == 0 ? 0 : -1; }

 private:
  int Drain() {
    if (m_error == 0) m_error = WriteAll(m_fd, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_error;
  }

  int m_fd;
  int m_error = 0;
  char m_buffer[1 << 16];
};

// Everything the writer puts, whole on the descriptor; 0 or the error.
int WriteThrough(int fd, const std::function<void(std::ostream& out)>& write) {
  DescriptorBuffer buffer(fd);
  std::ostream out(&buffer);
  write(out);
  out.flush();
  if (buffer.error() != 0) return buffer.error();
  return out ? 0 : EIO;
}

// Removes the file beside the final name unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
  ~TemporaryFile() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // 0 or the error of the rename.
  int RenameTo(const std::string& path) {
    if (::rename(m_path.c_str(), path.c_str()) != 0) return errno;
    m_path.clear();
    return 0;
  }

 private:
  std::string m_path;
};

// A new file in the folder of path, hidden and named after it, open for writing; -1 on failure.
int CreateBeside(const std::string& path, mode_t mode, std::string& name) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // Short enough for any file system's name limit with the suffix.
  const std::string base = path.substr(folder.size()).substr(0, 200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           ".part";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes into a device or FIFO as it is: renaming over /dev/null would replace it.
std::string WriteInto(const std::string& path,
                      const std::function<void(std::ostream& out)>& write) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failed(path, std::strerror(errno));
  int error = WriteThrough(fd.get(), write);
  const int closed = fd.Close();
  if (error == 0) error = closed;
  return error == 0 ? "" : Failed(path, std::strerror(error));
}

}  // namespace

std::string TooLargeFileError(const std::string& path, long largest) {
  return Failed(path, "larger than " + IntegerText(largest >> 20) +
                          " MiB, more than any state tomoveil-sim writes");
}

std::string ReadTextFile(const std::string& path, long largest, std::string& text) {
  text.clear();
  if (path == kStandardStream) return ReadLimited(STDIN_FILENO, kStandardInput, largest, text);
  // Not blocking, so that a FIFO without a writer is refused below instead of waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failed(path, std::strerror(errno));
  struct stat status;
  if (::fstat(fd.get(), &status) != 0) return Failed(path, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return Failed(path, "is a directory");
  if (!S_ISREG(status.st_mode))
    return Failed(path, "is " + KindOf(status.st_mode) + ", not a file");
  if (status.st_size > largest) return TooLargeFileError(path, largest);
  text.reserve(static_cast<std::size_t>(status.st_size));
  return ReadLimited(fd.get(), path, largest, text);
}

std::string WriteFileWhole(const std::string& path,
                           const std::function<void(std::ostream& out)>& write) {
  if (path == kStandardStream) {
    // What was printed before comes first.
    if (std::string error = FinishStandardOutput(); !error.empty()) return error;
    const int error = WriteThrough(STDOUT_FILENO, write);
    return error == 0 ? "" : Failed(kStandardOutput, std::strerror(error));
  }
  if (path.empty()) return Failed(path, std::strerror(ENOENT));
  struct stat status;
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) return Failed(path, "is a directory");
  if (exists && !S_ISREG(status.st_mode)) return WriteInto(path, write);

  // A file rewritten keeps its permissions as far as the umask allows; a new one gets those the
  // umask leaves.
  std::string name;
  Descriptor fd(CreateBeside(path, exists ? status.st_mode & 07777 : 0666, name));
  if (fd.get() < 0) return Failed(path, std::strerror(errno));
  TemporaryFile temporary(name);
  int error = WriteThrough(fd.get(), write);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  const int closed = fd.Close();
  if (error == 0) error = closed;
  if (error == 0) error = temporary.RenameTo(path);
  return error == 0 ? "" : Failed(path, std::strerror(error));
}

std::string WriteFileWhole(const std::string& path, const std::string& contents) {
  return WriteFileWhole(path, [&contents](std::ostream& out) {
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  });
}

std::string FinishStandardOutput() {
  std::cout.flush();
  if (std::fflush(stdout) != 0) return Failed(kStandardOutput, std::strerror(errno));
  if (std::ferror(stdout) || !std::cout) return Failed(kStandardOutput, "a write failed");
  return "";
}
