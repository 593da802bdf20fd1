// The lock a writer holds on a file, shared by the files a run patches and
// the temporary files of a replacement. It belongs to the open file itself:
// no other open or close of the same file in this process drops it, and it
// goes when the descriptor is closed, however the process ends. Windows holds
// a file by its share mode instead.
#pragma once

namespace platform::posix {

enum class LockKind { kShared, kExclusive };

// Locks the whole file without waiting. False with errno set when refused:
// EAGAIN or EACCES while another open file holds a lock that excludes it, or
// an error that `LocksUnsupported` recognises.
bool LockOpenFile(int fd, LockKind kind);

// Whether a refused lock says that the file system has no such locks (some
// network mounts), rather than that someone holds the file.
bool LocksUnsupported(int systemError);

}  // namespace platform::posix
