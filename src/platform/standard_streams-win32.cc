#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <deque>
#include <initializer_list>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/standard_streams.h"
#include "platform/utf16-win32.h"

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

// UTF-8 text to a console as UTF-16, each whole character once its last
// byte arrives. A character device that is no console (the null device)
// refuses the console write and takes the bytes as they are.
class ConsoleTextBuffer : public std::streambuf {
 public:
  explicit ConsoleTextBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    pending_.append(bytes, static_cast<size_t>(count));
    const size_t whole = win32::WholeCharactersLength(pending_);
    const std::string_view text(pending_.data(), whole);
    if (!WriteToConsole(win32::Utf16From(text))) WriteBytes(text);
    pending_.erase(0, whole);
    return count;
  }

 private:
  bool WriteToConsole(const std::wstring& text) {
    for (size_t done = 0; done < text.size();) {
      DWORD put = 0;
      const auto size = static_cast<DWORD>(text.size() - done);
      if (!WriteConsoleW(console_, text.data() + done, size, &put, nullptr)) return done > 0;
      if (put == 0) break;
      done += put;
    }
    return true;
  }

  void WriteBytes(std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
      DWORD put = 0;
      const auto size = static_cast<DWORD>(bytes.size() - done);
      if (!WriteFile(console_, bytes.data() + done, size, &put, nullptr) || put == 0) break;
      done += put;
    }
  }

  HANDLE console_;
  std::string pending_;
};

void ShowTextOnConsole(std::ostream& stream, DWORD handleName) {
  // A console is a character device; files and pipes keep their bytes.
  HANDLE handle = GetStdHandle(handleName);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  if (GetFileType(handle) != FILE_TYPE_CHAR) return;
  // Never destroyed: the streams flush through them at exit, after every
  // static object made after them is gone.
  static auto& buffers = *new std::deque<ConsoleTextBuffer>;
  stream.flush();
  stream.rdbuf(&buffers.emplace_back(handle));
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
  ShowTextOnConsole(std::cout, STD_OUTPUT_HANDLE);
  ShowTextOnConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace platform
