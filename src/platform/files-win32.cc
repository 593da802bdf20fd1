#include <windows.h>
#include <winternl.h>

#include <optional>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/files.h"
#include "platform/name_choice.h"
#include "platform/open_files.h"
#include "platform/utf16-win32.h"

// The native positioned write; winternl.h leaves it out.
extern "C" NTSTATUS NTAPI NtWriteFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apcRoutine,
                                      PVOID apcContext, PIO_STATUS_BLOCK ioStatus, PVOID buffer,
                                      ULONG length, PLARGE_INTEGER byteOffset, PULONG key);

namespace platform {
namespace {

using namespace errors;

// Other programs may open the files as they please while the run holds them,
// as under DOS's compatibility sharing; their own sharing modes can refuse
// ours.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Deviation: a patching run lets readers in but no other writer, so that two
// writers cannot mix their records; a writer already there refuses the run.
constexpr DWORD kPatchShareMode = FILE_SHARE_READ;

FileId Register(HANDLE handle) {
  return TheOpenFiles().Add(reinterpret_cast<SystemHandle>(handle));
}

HANDLE HandleOf(FileId file) {
  std::optional<SystemHandle> handle = TheOpenFiles().HandleOf(file);
  return handle ? reinterpret_cast<HANDLE>(*handle) : INVALID_HANDLE_VALUE;
}

DWORD DesiredAccess(Access access) {
  switch (access) {
    case Access::kRead:
      return GENERIC_READ;
    case Access::kWrite:
    case Access::kPatch:
      return GENERIC_WRITE;
    case Access::kReadWrite:
    case Access::kReadAndPatch:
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

HANDLE OpenHandle(const std::string& name, DWORD access, DWORD disposition,
                  DWORD share = kShareMode) {
  return CreateFileW(win32::Utf16From(name).c_str(), access, share, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the directory lists an entry of that name, a link to nothing
// included.
bool EntryExists(const std::string& name) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(win32::Utf16From(name).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

}  // namespace

std::string ResolveName(std::string_view name) {
  // The file system matches names without case itself, but may hold several
  // spellings of one name (wine on a case-sensitive one): the choice is made
  // here, as on every platform.
  std::vector<std::string> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(L"*", &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      entries.push_back(win32::Utf8From(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return ChooseEntry(name, entries);
}

bool CanOpenForReading(const std::string& name) {
  HANDLE handle = OpenHandle(name, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

OpenResult OpenExisting(const std::string& name, Access access) {
  const DWORD share = HoldsAgainstWriters(access) ? kPatchShareMode : kShareMode;
  HANDLE handle = OpenHandle(name, DesiredAccess(access), OPEN_EXISTING, share);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    OpenResult refused = Refused(error, FileOperation::kOpen);
    refused.busy = HoldsAgainstWriters(access) && error == ERROR_SHARING_VIOLATION;
    // A link to nothing: creating the name would make its target.
    if (refused.missing && EntryExists(name)) refused.missing = false;
    return refused;
  }
  return OpenResult{.file = Register(handle)};
}

OpenResult CreateEmpty(const std::string& name) {
  // The name itself, never what a link there points to.
  HANDLE handle =
      CreateFileW(win32::Utf16From(name).c_str(), GENERIC_WRITE, kShareMode, nullptr, CREATE_NEW,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Refused(GetLastError(), FileOperation::kCreate);
  return OpenResult{.file = Register(handle)};
}

bool IsRegularDiskFile(FileId file) {
  HANDLE handle = HandleOf(file);
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool NamesSameFile(FileId file, const std::string& name) {
  // Opened for no access, so that neither a writer's share mode nor the
  // file's attributes refuse the look.
  HANDLE named = CreateFileW(win32::Utf16From(name).c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION open;
  BY_HANDLE_FILE_INFORMATION other;
  const bool same = GetFileInformationByHandle(HandleOf(file), &open) &&
                    GetFileInformationByHandle(named, &other) &&
                    open.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
                    open.nFileIndexHigh == other.nFileIndexHigh &&
                    open.nFileIndexLow == other.nFileIndexLow;
  CloseHandle(named);
  return same;
}

void Close(FileId file) {
  if (std::optional<SystemHandle> handle = TheOpenFiles().Remove(file)) {
    CloseHandle(reinterpret_cast<HANDLE>(*handle));
  }
}

void CloseAllFiles() {
  for (FileId file : TheOpenFiles().Ids()) Close(file);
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

TransferResult ReadAt(FileId file, uint64_t offset, uint8_t* buffer, size_t size) {
  HANDLE handle = HandleOf(file);
  size_t total = 0;
  while (total < size) {
    const uint64_t at = offset + total;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    if (!ReadFile(handle, buffer + total, static_cast<DWORD>(size - total), &got, &where)) {
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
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
    // One system call per write, positioned: WriteFile with an OVERLAPPED
    // offset would also queue a completion, a second round trip under wine.
    // A short write that reports success is retried: only a refusal, or a
    // write that takes nothing, tells that the disk is full.
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset + total);
    IO_STATUS_BLOCK status{};
    const NTSTATUS result =
        NtWriteFile(handle, nullptr, nullptr, nullptr, &status, const_cast<uint8_t*>(bytes + total),
                    static_cast<ULONG>(size - total), &at, nullptr);
    if (!NT_SUCCESS(result)) {
      const auto error = static_cast<int>(RtlNtStatusToDosError(result));
      return TransferResult{total, ErrorNumberFor(error, FileOperation::kWrite)};
    }
    if (status.Information == 0) return TransferResult{total, kDiskFull};
    total += status.Information;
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
