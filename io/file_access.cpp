#include "io/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string_view>

#include "io/quoted_text.h"
#include "sim/number_text.h"
#include "sim/translatable.h"

namespace {

constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

std::string Failed(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

// What a path is that is not a regular file.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return Translate(N_("is a directory"));
  if (S_ISFIFO(mode)) return Translate(N_("is a FIFO, not a file"));
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Translate(N_("is a device, not a file"));
  if (S_ISSOCK(mode)) return Translate(N_("is a socket, not a file"));
  return Translate(N_("is something else, not a file"));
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
int WriteThrough(int fd, const FileWriter& write) {
  DescriptorBuffer buffer(fd);
  std::ostream out(&buffer);
  write(out);
  out.flush();
  if (buffer.error() != 0) return buffer.error();
  return out ? 0 : EIO;
}

// Writes into a device or FIFO as it is: renaming over /dev/null would replace it.
std::string WriteInto(const std::string& path, const FileWriter& write) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failed(path, std::strerror(errno));
  int error = WriteThrough(fd.get(), write);
  const int closed = fd.Close();
  if (error == 0) error = closed;
  return error == 0 ? "" : Failed(path, std::strerror(error));
}

// The hidden names of files being written, which a signal that ends the program removes. Fixed
// slots of atomic pointers, so that the handler reads them without a lock.
constexpr int kMostPartFiles = 16;
std::atomic<const char*> g_partFiles[kMostPartFiles];

extern "C" void RemovePartFilesAndStop(int signal) {
  for (std::atomic<const char*>& part : g_partFiles) {
    if (const char* name = part.load()) ::unlink(name);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Installed on the first named part file, for the signals a person sends (Ctrl+C, kill, a
// closed terminal), unless the program handles or ignores them itself.
void RemovePartFilesOnSignals() {
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction current;
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction removal = {};
      removal.sa_handler = RemovePartFilesAndStop;
      sigemptyset(&removal.sa_mask);
      ::sigaction(signal, &removal, nullptr);
    }
    return true;
  }();
  (void)installed;
}

// The folder of a path with its slash, "" for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The file a path names once its symbolic links are followed, so that a link stays a link and
// the file it points to is replaced, as a shell's `>` does; a dangling link names the file it
// would make. 0 or the error.
int FollowLinks(std::string& path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    // A link rewritten meanwhile to a longer target is read again.
    if (static_cast<std::size_t>(length) == target.size()) continue;
    target.resize(static_cast<std::size_t>(length));
    path = target.rfind('/', 0) == 0 ? target : FolderOf(path) + target;
  }
  return ELOOP;
}

// Defined by a test alone, to stop the program where a finished file that replaces another has
// its hidden name and is not yet renamed, and kill it there.
extern "C" void TomoveilPartFileNamed() __attribute__((weak));

// The process of a hidden name of ours ("." NAME "." PID "-" N ".part") is gone: a kill that
// no handler sees (SIGKILL, a power cut) left it. True only for such a name beside name.
bool Stale(const std::string& hidden, const std::string& name) {
  const std::string start = "." + name.substr(0, 200) + ".";
  constexpr std::string_view kEnd = ".part";
  if (hidden.size() < start.size() + kEnd.size() || !hidden.starts_with(start) ||
      !hidden.ends_with(kEnd)) {
    return false;
  }
  const std::string_view tail =
      std::string_view(hidden).substr(start.size(), hidden.size() - start.size() - kEnd.size());
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
      !digits(tail.substr(dash + 1))) {
    return false;
  }
  const pid_t pid = static_cast<pid_t>(std::stol(std::string(tail.substr(0, dash))));
  return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes what killed writes of target left beside it, before it is written again.
void RemoveStaleParts(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (Stale(entry->d_name, name)) ::unlink((folder + entry->d_name).c_str());
  }
  ::closedir(entries);
}

// A file being written beside its final name: unnamed where the file system allows it, so that
// nothing is left of it however the program ends, else under a hidden name that the signal
// handler and the destructor remove. Commit puts it in place of the target.
class PartFile {
 public:
  PartFile() = default;
  ~PartFile() {
    if (m_fd >= 0) ::close(m_fd);
    Forget();
    if (!m_name.empty()) ::unlink(m_name.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Opens it for writing in the folder of target; 0 or the error.
  int Open(const std::string& target, mode_t mode) {
    m_target = target;
    const std::string folder = FolderOf(target);
    // Linking an unnamed file into place goes through its /proc/self/fd entry.
    if (::access("/proc/self/fd", X_OK) == 0) {
      m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      if (m_fd >= 0) return 0;
      // Other errors (no permission, a full disk) are the folder's, and would be the same below.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = HiddenName(attempt);
      // Named before it exists, so that no signal finds it unrecorded.
      Remember(name);
      m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (m_fd >= 0) return 0;
      // Not ours to remove: another writer's, or nothing.
      Forget();
      m_name.clear();
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int fd() const { return m_fd; }

  // Closes a named file; an unnamed one stays open until it is linked into place. 0 or the
  // error.
  int Finish() { return m_name.empty() ? 0 : Close(); }

  // Puts the finished file in place of the target; 0 or the error. An unnamed file becomes a
  // new target in one step, a link; since a link never replaces a file, one that replaces the
  // target takes a hidden name first and is renamed over it at once, a moment in which only a
  // kill no handler sees leaves it behind, for the next write to remove.
  int Commit() {
    if (m_name.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return Close();
      if (errno != EEXIST) return errno;
      if (const int error = LinkHidden(self); error != 0) return error;
      if (const int error = Close(); error != 0) return error;
    }
    if (TomoveilPartFileNamed) TomoveilPartFileNamed();
    if (::rename(m_name.c_str(), m_target.c_str()) != 0) return errno;
    Forget();
    m_name.clear();
    return 0;
  }

 private:
  // Hidden and named after the target, short enough for any file system's name limit.
  std::string HiddenName(int attempt) const {
    const std::string folder = FolderOf(m_target);
    return folder + "." + m_target.substr(folder.size()).substr(0, 200) + "." +
           std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
  }

  // Gives the unnamed file a hidden name beside the target; 0 or the error.
  int LinkHidden(const std::string& self) {
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
      Remember(HiddenName(attempt));
      error = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_name.c_str(), AT_SYMLINK_FOLLOW) == 0
                  ? 0
                  : errno;
      if (error != 0) {
        Forget();
        m_name.clear();
      }
    }
    return error;
  }

  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    // Linux closes the descriptor even when close reports EINTR.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  }

  void Remember(const std::string& name) {
    m_name = name;
    RemovePartFilesOnSignals();
    for (int slot = 0; slot < kMostPartFiles; ++slot) {
      const char* empty = nullptr;
      if (g_partFiles[slot].compare_exchange_strong(empty, m_name.c_str())) {
        m_slot = slot;
        return;
      }
    }
  }

  void Forget() {
    if (m_slot >= 0) g_partFiles[m_slot].store(nullptr);
    m_slot = -1;
  }

  std::string m_target;
  std::string m_name;  // "" while unnamed
  int m_fd = -1;
  int m_slot = -1;
};

// Why no file could be made beside target: the folder is named where it is the cause.
std::string NotCreated(const std::string& path, const std::string& target, int error) {
  if (error != EACCES && error != EPERM && error != EROFS)
    return Failed(path, std::strerror(error));
  const std::string folder = FolderOf(target);
  const std::string name = folder.empty() ? "." : folder.substr(0, folder.size() - 1);
  return Failed(
      path, Translate(N_("cannot write into the folder %s"), {Quoted(name.empty() ? "/" : name)}) +
                ": " + std::strerror(error));
}

// One file of a set, written whole beside its target and ready to be renamed into place, or
// already written into a device as it is.
struct Prepared {
  std::string path;  // as given, for messages
  std::unique_ptr<PartFile> part;
};

// Writes the file beside its final name; "" or "path: reason".
std::string Prepare(const std::string& path, const FileWriter& write, Prepared& prepared) {
  prepared.path = path;
  if (path.empty()) return Failed(path, std::strerror(ENOENT));
  std::string target = path;
  if (const int error = FollowLinks(target); error != 0) return Failed(path, std::strerror(error));
  struct stat status;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) return Failed(path, KindOf(status.st_mode));
  if (exists && !S_ISREG(status.st_mode)) return WriteInto(path, write);
  // As the shell's `>` would open it: the effective user's right to write this very file.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return Failed(path, std::strerror(errno));
  }

  // A file rewritten keeps its permissions as far as the umask allows; a new one gets those the
  // umask leaves.
  RemoveStaleParts(target);
  prepared.part = std::make_unique<PartFile>();
  PartFile& part = *prepared.part;
  if (const int error = part.Open(target, exists ? status.st_mode & 07777 : 0666); error != 0) {
    return NotCreated(path, target, error);
  }
  int error = WriteThrough(part.fd(), write);
  if (error == 0 && ::fsync(part.fd()) != 0) error = errno;
  const int finished = part.Finish();
  if (error == 0) error = finished;
  return error == 0 ? "" : Failed(path, std::strerror(error));
}
}  // namespace

std::string TooLargeFileError(const std::string& path, long largest) {
  return Failed(path, Translate(N_("larger than %s MiB, more than any state tomoveil-sim writes"),
                                {IntegerText(largest >> 20)}));
}

std::string ReadTextFile(const std::string& path, long largest, std::string& text) {
  text.clear();
  if (path == kStandardStream) return ReadLimited(STDIN_FILENO, kStandardInput, largest, text);
  // Not blocking, so that a FIFO without a writer is refused below instead of waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failed(path, std::strerror(errno));
  struct stat status;
  if (::fstat(fd.get(), &status) != 0) return Failed(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Failed(path, KindOf(status.st_mode));
  if (status.st_size > largest) return TooLargeFileError(path, largest);
  text.reserve(static_cast<std::size_t>(status.st_size));
  return ReadLimited(fd.get(), path, largest, text);
}

std::string WriteFileWhole(const std::string& path, const FileWriter& write) {
  if (path == kStandardStream) {
    // What was printed before comes first.
    if (std::string error = FinishStandardOutput(); !error.empty()) return error;
    const int error = WriteThrough(STDOUT_FILENO, write);
    return error == 0 ? "" : Failed(kStandardOutput, std::strerror(error));
  }
  return WriteFilesWhole({{path, write}});
}

std::string WriteFilesWhole(const std::vector<FileToWrite>& files) {
  std::vector<Prepared> prepared(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string error = Prepare(files[i].first, files[i].second, prepared[i]); !error.empty()) {
      return error;
    }
  }
  for (Prepared& file : prepared) {
    if (!file.part) continue;
    if (const int error = file.part->Commit(); error != 0) {
      return Failed(file.path, std::strerror(error));
    }
  }
  return "";
}

std::string NotAFile(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
  return Failed(path, KindOf(status.st_mode));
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
