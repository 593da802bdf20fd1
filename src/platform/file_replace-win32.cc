#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_replace.h"
#include "platform/temporary_name.h"
#include "platform/utf16-win32.h"

namespace platform {
namespace {

constexpr int kNameAttempts = 100;
constexpr std::string_view kSeparators = "/\\:";

// The system's own text for an error code, without its closing period.
std::string Reason(DWORD error) {
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  if (reason.empty()) reason = "system error " + std::to_string(error);
  return reason;
}

// A temporary file of `path` left by a writer that is gone: a live writer's
// handle shares no deletion, so only a file no one holds is removed.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string part = DirectoryPartOf(path, kSeparators);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(win32::Utf16From(part + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> matching;
  do {
    constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((found.dwFileAttributes & kNotAFile) == 0 &&
        IsTemporaryNameOf(win32::Utf8From(found.cFileName), path, kSeparators)) {
      matching.push_back(win32::Utf16From(part + win32::Utf8From(found.cFileName)));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::wstring& name : matching) DeleteFileW(name.c_str());
}

HANDLE CreateTemporary(const std::string& path, std::wstring& temporary) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary =
        win32::Utf16From(TemporaryNameBeside(path, kSeparators, GetCurrentProcessId(), attempt));
    // Shared with no one, deletion included, so that a later run's clean-up
    // leaves it alone while it is written.
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   nullptr)) {
      return false;
    }
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

// Remembers the first failed write and drops the rest, so that the writer
// runs to its end and the failure is told once.
class HandleSink final : public ByteSink {
 public:
  explicit HandleSink(HANDLE handle) : handle_(handle) {}
  void Write(std::span<const uint8_t> bytes) override {
    if (error_ == 0 && !WriteAll(handle_, bytes)) error_ = GetLastError();
  }
  DWORD error() const { return error_; }

 private:
  HANDLE handle_;
  DWORD error_ = 0;
};

// Why `path` must not be replaced: a directory or a device stands there.
std::string RefusalOf(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return "it is a directory";
  }
  HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "";
  bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return disk ? "" : "not a regular file";
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  return ReplaceFileContents(path, [bytes](ByteSink& sink) { sink.Write(bytes); });
}

std::string ReplaceFileContents(const std::string& path, const WriteContents& writeContents) {
  const std::wstring target = win32::Utf16From(path);
  if (std::string refusal = RefusalOf(target); !refusal.empty()) return refusal;
  RemoveStaleTemporaries(path);
  std::wstring temporary;
  HANDLE handle = CreateTemporary(path, temporary);
  if (handle == INVALID_HANDLE_VALUE) return Reason(GetLastError());
  HandleSink sink(handle);
  try {
    writeContents(sink);
  } catch (...) {
    CloseHandle(handle);
    DeleteFileW(temporary.c_str());
    throw;
  }
  bool written = sink.error() == 0 && FlushFileBuffers(handle);
  DWORD error = sink.error() != 0 ? sink.error() : GetLastError();
  CloseHandle(handle);
  if (written && !MoveFileExW(temporary.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    error = GetLastError();
  }
  if (!written) {
    DeleteFileW(temporary.c_str());
    return Reason(error);
  }
  return "";
}

}  // namespace platform
