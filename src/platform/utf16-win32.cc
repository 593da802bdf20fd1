/*
 * Converts text between UTF-8 and UTF-16 through the Windows API, and finds where a chunk of UTF-8
 * can be cut without splitting its last character.
 */
#include "platform/utf16-win32.h"

#include <windows.h>

namespace platform::win32 {

std::wstring Utf16From(std::string_view utf8) {
  // The API reports a zero length as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // Without an output buffer the call only returns the length needed, which sizes the string for
  // the second call.
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring utf16(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length);
  return utf16;
}

std::string Utf8From(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

size_t WholeCharactersLength(std::string_view utf8) {
  // Looks back over at most three continuation bytes for the last lead byte.
  size_t back = 0;
  while (back < 3 && back < utf8.size() && (utf8[utf8.size() - 1 - back] & 0xC0) == 0x80) ++back;
  // Covers empty input and one to three bare continuation bytes, where no lead byte exists to
  // index.
  if (back == utf8.size()) return utf8.size();
  const auto lead = static_cast<unsigned char>(utf8[utf8.size() - 1 - back]);
  const size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // For "a\xCE", `back` is 0 and the lead needs 2 bytes, so 1 is returned and the lead is held
  // back.
  return back + 1 < needed ? utf8.size() - 1 - back : utf8.size();
}

}  // namespace platform::win32
