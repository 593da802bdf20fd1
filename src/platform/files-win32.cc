#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/files.h"

namespace platform {
namespace {

using namespace errors;

// Other programs may open the files as they please while the run holds them,
// as under DOS's compatibility sharing; their own sharing modes can refuse
// ours.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The registry of open files: small numbers for the handles.
struct OpenFile {
  FileId id;
  HANDLE handle;
};
std::vector<OpenFile>& OpenFiles() {
  static std::vector<OpenFile> files;
  return files;
}

FileId Register(HANDLE handle) {
  static FileId nextId = 0;
  OpenFiles().push_back(OpenFile{nextId, handle});
  return nextId++;
}

HANDLE HandleOf(FileId file) {
  for (const OpenFile& open : OpenFiles()) {
    if (open.id == file) return open.handle;
  }
  return INVALID_HANDLE_VALUE;
}

DWORD DesiredAccess(Access access) {
  switch (access) {
    case Access::kRead:
      return GENERIC_READ;
    case Access::kWrite:
      return GENERIC_WRITE;
    case Access::kReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

OpenResult Refused(DWORD systemError, FileOperation operation) {
  OpenResult result;
  result.errorNumber = ErrorNumberFor(static_cast<int>(systemError), operation);
  result.missing = systemError == ERROR_FILE_NOT_FOUND;
  result.accessDenied = systemError == ERROR_ACCESS_DENIED || systemError == ERROR_WRITE_PROTECT ||
                        systemError == ERROR_SHARING_VIOLATION;
  result.taken = systemError == ERROR_FILE_EXISTS || systemError == ERROR_ALREADY_EXISTS;
  return result;
}

HANDLE OpenHandle(const std::string& name, DWORD access, DWORD disposition) {
  return CreateFileA(name.c_str(), access, kShareMode, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

std::string ResolveName(std::string_view name) {
  // The file system matches names without case itself.
  return std::string(name);
}

bool CanOpenForReading(const std::string& name) {
  HANDLE handle = OpenHandle(name, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

OpenResult OpenExisting(const std::string& name, Access access) {
  HANDLE handle = OpenHandle(name, DesiredAccess(access), OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return Refused(GetLastError(), FileOperation::kOpen);
  return OpenResult{.file = Register(handle)};
}

OpenResult CreateEmpty(const std::string& name) {
  HANDLE handle = OpenHandle(name, GENERIC_WRITE, CREATE_NEW);
  if (handle == INVALID_HANDLE_VALUE) return Refused(GetLastError(), FileOperation::kCreate);
  return OpenResult{.file = Register(handle)};
}

void Close(FileId file) {
  auto& open = OpenFiles();
  auto found = std::find_if(open.begin(), open.end(),
                            [file](const OpenFile& entry) { return entry.id == file; });
  if (found == open.end()) return;
  HANDLE handle = found->handle;
  open.erase(found);
  CloseHandle(handle);
}

void CloseAllFiles() {
  auto open = OpenFiles();
  for (const OpenFile& entry : open) Close(entry.id);
}

TransferResult MeasureLength(FileId file, uint64_t* length) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(HandleOf(file), &size)) {
    return TransferResult{0,
                          ErrorNumberFor(static_cast<int>(GetLastError()), FileOperation::kSeek)};
  }
  *length = static_cast<uint64_t>(size.QuadPart);
  return TransferResult{};
}

TransferResult ReadNext(FileId file, uint8_t* buffer, size_t size) {
  HANDLE handle = HandleOf(file);
  size_t total = 0;
  while (total < size) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer + total, static_cast<DWORD>(size - total), &got, nullptr)) {
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) break;
      return TransferResult{total, ErrorNumberFor(static_cast<int>(error), FileOperation::kRead)};
    }
    if (got == 0) break;
    total += got;
  }
  return TransferResult{total, 0};
}

TransferResult WriteAt(FileId file, uint64_t offset, const uint8_t* bytes, size_t size) {
  HANDLE handle = HandleOf(file);
  size_t total = 0;
  while (total < size) {
    // A short write that reports success is retried: only a refusal, or a
    // write that takes nothing, tells that the disk is full.
    const uint64_t at = offset + total;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD put = 0;
    if (!WriteFile(handle, bytes + total, static_cast<DWORD>(size - total), &put, &where)) {
      return TransferResult{
          total, ErrorNumberFor(static_cast<int>(GetLastError()), FileOperation::kWrite)};
    }
    if (put == 0) return TransferResult{total, kDiskFull};
    total += put;
  }
  return TransferResult{total, 0};
}

// Deviation: this host's refusals, mapped onto the nearest error numbers.
int ErrorNumberFor(int systemError, FileOperation operation) {
  switch (static_cast<DWORD>(systemError)) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return kPermissionDenied;
    case ERROR_FILE_NOT_FOUND:
      // A create that finds no file to make is missing its directory.
      return operation == FileOperation::kCreate ? kPathNotFound : kPathFileAccess;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
      return kPathNotFound;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return operation == FileOperation::kCreate ? kTooManyFiles : kDiskFull;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return kDeviceIoError;
    default:
      return kPathFileAccess;
  }
}

}  // namespace platform
