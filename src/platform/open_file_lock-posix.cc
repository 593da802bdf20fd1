/*
 * Takes whole-file locks through fcntl where it offers open-file locks and through flock
 * elsewhere.
 */
#include "platform/open_file_lock-posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform::posix {

bool LockOpenFile(int fd, LockKind kind) {
#ifdef F_OFD_SETLK
  // The zeroed start and length cover everything from the first byte on, however far the file
  // grows.
  struct flock whole {};
  whole.l_type = kind == LockKind::kExclusive ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &whole) == 0;
#else
  // flock's locks also belong to the open file.
  return flock(fd, (kind == LockKind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#endif
}

bool LocksUnsupported(int systemError) {
  return systemError == ENOLCK || systemError == EINVAL || systemError == EOPNOTSUPP;
}

}  // namespace platform::posix
