#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "platform/standard_streams.h"

namespace platform {
namespace {

// No handle at all, or one that no longer names an open object.
bool IsClosed(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return true;
  return GetFileType(handle) == FILE_TYPE_UNKNOWN && GetLastError() == ERROR_INVALID_HANDLE;
}

HANDLE OpenNullDevice() {
  return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool OpenClosedStandardStreamsOnNullDevice() {
  for (DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    if (!IsClosed(GetStdHandle(stream))) continue;
    HANDLE null = OpenNullDevice();
    if (null == INVALID_HANDLE_VALUE || !SetStdHandle(stream, null)) return false;
  }
  return true;
}

void UseBinaryStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace platform
