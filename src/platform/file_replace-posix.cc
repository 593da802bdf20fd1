#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_replace.h"
#include "platform/temporary_name.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr int kNameAttempts = 100;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file that exists right now, where a signal handler can see
// it: a signal that ends the process removes it first.
const char* volatile pendingTemporary = nullptr;
struct sigaction previousActions[NSIG];

void RemoveTemporaryAndEnd(int signalNumber) {
  if (const char* name = pendingTemporary) unlink(name);
  // The signal is blocked while this runs: raised again, it takes its
  // earlier course (the usual end of the process) once this returns.
  sigaction(signalNumber, &previousActions[signalNumber], nullptr);
  raise(signalNumber);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
  return set;
}

// Holds the ending signals back for its lifetime, so that the temporary
// file and its name in `pendingTemporary` come and go together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// While it lives, INT, TERM and HUP remove the temporary file before they
// end the process; a signal the process ignores stays ignored.
class TemporaryFileWatch {
 public:
  TemporaryFileWatch() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_mask = EndingSignals();
    for (int signalNumber : kEndingSignals) {
      struct sigaction& previous = previousActions[signalNumber];
      sigaction(signalNumber, nullptr, &previous);
      if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
    }
  }
  ~TemporaryFileWatch() {
    SignalsHeld held;
    pendingTemporary = nullptr;
    for (int signalNumber : kEndingSignals) {
      sigaction(signalNumber, &previousActions[signalNumber], nullptr);
    }
  }
  TemporaryFileWatch(const TemporaryFileWatch&) = delete;
  TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;
};

// The temporary file comes and goes with its name in `pendingTemporary`.
int CreateWatched(const std::string& name, mode_t mode) {
  SignalsHeld held;
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd >= 0) pendingTemporary = name.c_str();
  return fd;
}

// Renames or removes the temporary file; either way its name is gone.
bool RenameWatched(const std::string& name, const std::string& path) {
  SignalsHeld held;
  pendingTemporary = nullptr;
  return rename(name.c_str(), path.c_str()) == 0;
}

void RemoveWatched(const std::string& name) {
  SignalsHeld held;
  pendingTemporary = nullptr;
  unlink(name.c_str());
}

int CreateTemporary(const std::string& path, mode_t mode, std::string& temporary) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = TemporaryNameBeside(path, "/", static_cast<uint64_t>(getpid()), attempt);
    int fd = CreateWatched(temporary, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Remembers the first failed write and drops the rest, so that the writer
// runs to its end and the failure is told once.
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void Write(std::span<const uint8_t> bytes) override {
    if (error_ == 0 && !WriteAll(fd_, bytes)) error_ = errno;
  }
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// The umask may have narrowed the mode the file was created with; the
// target's own mode is what the new contents keep.
bool KeepMode(int fd, bool targetExists, mode_t targetMode) {
  return !targetExists || fchmod(fd, targetMode) == 0;
}

// The rename itself is durable only once the directory is; a file system
// that cannot sync a directory has still renamed the file.
void SyncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  return ReplaceFileContents(path, [bytes](ByteSink& sink) { sink.Write(bytes); });
}

std::string ReplaceFileContents(const std::string& path, const WriteContents& writeContents) {
  // A rename would put a file in the place of a device or FIFO (of
  // /dev/null, when run as root) instead of writing to it.
  struct stat target;
  const bool targetExists = stat(path.c_str(), &target) == 0;
  if (targetExists && !S_ISREG(target.st_mode)) {
    return S_ISDIR(target.st_mode) ? "it is a directory" : "not a regular file";
  }
  // Created with the target's mode from the start, so that a private file's
  // new contents are never open to others, not even for a moment.
  const mode_t mode = targetExists ? (target.st_mode & 07777) : kNewFileMode;
  TemporaryFileWatch watch;
  std::string temporary;
  int fd = CreateTemporary(path, mode, temporary);
  if (fd < 0) return std::strerror(errno);
  DescriptorSink sink(fd);
  try {
    writeContents(sink);
  } catch (...) {
    close(fd);
    RemoveWatched(temporary);
    throw;
  }
  bool written = sink.error() == 0 && KeepMode(fd, targetExists, mode) && fsync(fd) == 0;
  int writeError = sink.error() != 0 ? sink.error() : errno;
  if (close(fd) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (written && !RenameWatched(temporary, path)) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    RemoveWatched(temporary);
    return std::strerror(writeError);
  }
  SyncDirectory(DirectoryOf(path));
  return "";
}

}  // namespace platform
