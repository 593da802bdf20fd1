// Raw, unbuffered byte access to the files of the current directory, with
// every refusal turned into the tool's error number. The open files form one
// registry, so every way out of a run can close them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using FileId = int;
inline constexpr FileId kNoFile = -1;

// kPatch writes and holds the file against every other writer until it is
// closed, taken without waiting: a second writer is refused before it writes
// anything, while readers may still open the file. kReadAndPatch also reads,
// so that a file is checked and written through one open.
enum class Access { kRead, kWrite, kReadWrite, kPatch, kReadAndPatch };

inline bool HoldsAgainstWriters(Access access) {
  return access == Access::kPatch || access == Access::kReadAndPatch;
}

// What an operation was, for mapping its refusal onto an error number.
enum class FileOperation { kOpen, kCreate, kRead, kWrite, kSeek };

struct OpenResult {
  FileId file = kNoFile;
  int errorNumber = 0;        // 0 when opened
  bool missing = false;       // refused because no such file exists
  bool accessDenied = false;  // refused for lack of access (worth asking for less)
  bool taken = false;         // a create refused because the name exists already
  bool busy = false;          // another program is writing the file (kPatch, kReadAndPatch)
};

struct TransferResult {
  size_t count = 0;
  int errorNumber = 0;
};

// The directory entry that a file name means here: the entry spelled exactly
// so, else the first entry in byte order that equals it ignoring ASCII case,
// else the name itself (for a file yet to be created). Deviation: DOS names
// had no case; on a case-sensitive file system the exact spelling wins.
std::string ResolveName(std::string_view name);

// True when the name can be opened for reading as a file now (a directory
// does not count). Never creates or changes anything.
bool CanOpenForReading(const std::string& name);

// Opens an existing file; never creates or truncates it. A name that is a
// link to nothing is refused, but not `missing`: it is there.
OpenResult OpenExisting(const std::string& name, Access access);
// Creates an empty file (it must not exist yet) and opens it for writing.
// Refused with `taken` set when the name exists already.
OpenResult CreateEmpty(const std::string& name);

// Whether the open file is a regular file on a disk: not a directory, a
// device (the null device, /dev/zero), a FIFO or a socket.
bool IsRegularDiskFile(FileId file);
// Whether `name` names the very file that is open as `file`, however it is
// named: links, another spelling, another path to the same file.
bool NamesSameFile(FileId file, const std::string& name);

void Close(FileId file);
void CloseAllFiles();

// The file's length, as the position of its end.
TransferResult MeasureLength(FileId file, uint64_t* length);
// Reads at the file's current position and moves it on.
TransferResult ReadNext(FileId file, uint8_t* buffer, size_t size);
// Reads up to `size` bytes at a zero-based offset; fewer only at the
// file's end. Where the position is left differs by platform, so a file is
// read either by ReadNext or by ReadAt, never by both.
TransferResult ReadAt(FileId file, uint64_t offset, uint8_t* buffer, size_t size);
// Writes all `size` bytes at a zero-based offset, or tells how many it wrote.
TransferResult WriteAt(FileId file, uint64_t offset, const uint8_t* bytes, size_t size);

// The error number for a refusal with the given system error code.
int ErrorNumberFor(int systemError, FileOperation operation);

}  // namespace platform
