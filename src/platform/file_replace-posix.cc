#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_replace.h"
#include "platform/open_file_lock-posix.h"
#include "platform/temporary_name.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr int kNameAttempts = 100;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file's name while it has one, where a signal handler can see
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

// While it lives, INT, TERM, HUP and QUIT remove a named temporary file
// before they end the process (an unnamed one goes with the process); a
// signal the process ignores stays ignored.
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

// The temporary file's lock, taken without waiting, lasts exactly as long as
// the writer's descriptor. A file system without such locks still takes the
// file, and its stale files are then left alone.
bool LockAsWriter(int fd) {
  return posix::LockOpenFile(fd, posix::LockKind::kExclusive) || posix::LocksUnsupported(errno);
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `name` still names the open file.
bool StillNamed(int fd, const std::string& name) {
  struct stat open;
  struct stat named;
  return fstat(fd, &open) == 0 && lstat(name.c_str(), &named) == 0 && SameFile(open, named);
}

// The temporary file being written: unnamed until it is complete, where the
// file system allows, else named from the start and locked.
struct Temporary {
  int fd = -1;
  bool named = false;
  std::string name;
};

// An unnamed file in the target's directory: a kill at any moment before it
// is complete leaves nothing. Refused (-1, errno kept) where the file system
// or the system does not make such files.
int CreateUnnamed(const std::string& path, mode_t mode) {
#ifdef O_TMPFILE
  std::string directory = DirectoryOf(path);
  return open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
  (void)path;
  (void)mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

bool UnnamedFilesRefused(int systemError) {
  return systemError == EOPNOTSUPP || systemError == EISDIR || systemError == EINVAL;
}

// A named file, created and locked with its name in `pendingTemporary`. A
// later run's clean-up may remove the name between the create and the lock:
// the name is then taken again under the next attempt.
bool CreateNamedAndLock(const std::string& name, mode_t mode, int& fd) {
  SignalsHeld held;
  fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  pendingTemporary = name.c_str();
  if (LockAsWriter(fd) && StillNamed(fd, name)) return true;
  close(fd);
  fd = -1;
  pendingTemporary = nullptr;
  errno = EEXIST;
  return false;
}

// The name an unnamed file gets once complete, through its /proc entry (or,
// without /proc, its descriptor itself where the process may do that).
bool LinkName(int fd, const std::string& name) {
  char procEntry[64];
  std::snprintf(procEntry, sizeof procEntry, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, procEntry, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
#ifdef AT_EMPTY_PATH
  if (errno == ENOENT) return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
#endif
  return false;
}

bool LinkWatched(int fd, const std::string& name) {
  SignalsHeld held;
  if (!LinkName(fd, name)) return false;
  pendingTemporary = name.c_str();
  return true;
}

// Gives the temporary file its name: at its creation when named, else once
// complete. False with errno set when no free name was found.
template <typename NameIt>
bool TakeFreeName(const std::string& path, std::string& name, NameIt nameIt) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = TemporaryNameBeside(path, "/", static_cast<uint64_t>(getpid()), attempt);
    if (nameIt(name)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool CreateTemporary(const std::string& path, mode_t mode, Temporary& temporary) {
  temporary.fd = CreateUnnamed(path, mode);
  if (temporary.fd >= 0) {
    // Locked from the start, so that its name, once given, is never taken
    // for a stale one.
    if (LockAsWriter(temporary.fd)) return true;
    close(temporary.fd);
    temporary.fd = -1;
    return false;
  }
  if (!UnnamedFilesRefused(errno)) return false;
  temporary.named = true;
  return TakeFreeName(path, temporary.name, [&](const std::string& name) {
    return CreateNamedAndLock(name, mode, temporary.fd);
  });
}

bool NameComplete(Temporary& temporary, const std::string& path) {
  if (temporary.named) return true;
  temporary.named = TakeFreeName(path, temporary.name, [&](const std::string& name) {
    return LinkWatched(temporary.fd, name);
  });
  return temporary.named;
}

// Ends the temporary file after a failure: its name, if it has one, goes.
void Discard(Temporary& temporary) {
  close(temporary.fd);
  if (temporary.named) RemoveWatched(temporary.name);
}

// A temporary file of `path` left by a writer that is gone: its name matches
// and no one holds its lock. A live writer's lock refuses the clean-up's own,
// and without locks nothing is judged stale.
bool IsStale(const std::string& name) {
  int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool stale = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
               posix::LockOpenFile(fd, posix::LockKind::kShared) && StillNamed(fd, name);
  if (stale) unlink(name.c_str());
  close(fd);
  return stale;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string part = DirectoryPartOf(path, "/");
  std::vector<std::string> matching;
  if (DIR* directory = opendir(part.empty() ? "." : part.c_str())) {
    while (dirent* entry = readdir(directory)) {
      if (IsTemporaryNameOf(entry->d_name, path, "/")) matching.push_back(part + entry->d_name);
    }
    closedir(directory);
  }
  for (const std::string& name : matching) IsStale(name);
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
  RemoveStaleTemporaries(path);
  // Created with the target's mode from the start, so that a private file's
  // new contents are never open to others, not even for a moment.
  const mode_t mode = targetExists ? (target.st_mode & 07777) : kNewFileMode;
  TemporaryFileWatch watch;
  Temporary temporary;
  if (!CreateTemporary(path, mode, temporary)) return std::strerror(errno);
  DescriptorSink sink(temporary.fd);
  try {
    writeContents(sink);
  } catch (...) {
    Discard(temporary);
    throw;
  }
  bool written =
      sink.error() == 0 && KeepMode(temporary.fd, targetExists, mode) && fsync(temporary.fd) == 0;
  int writeError = sink.error() != 0 ? sink.error() : errno;
  // Named only now that it is complete, and renamed over the target at once;
  // the lock is held until the rename is done.
  if (written && !(NameComplete(temporary, path) && RenameWatched(temporary.name, path))) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    Discard(temporary);
    return std::strerror(writeError);
  }
  // The contents reached the disk at the sync; the close only ends the lock.
  close(temporary.fd);
  SyncDirectory(DirectoryOf(path));
  return "";
}

}  // namespace platform
