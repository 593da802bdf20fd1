// Names and text between the tool's UTF-8 strings and Windows' UTF-16, so
// that every name reaches the file system exactly as it was given, whatever
// the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Utf16From(std::string_view utf8);
std::string Utf8From(std::wstring_view utf16);

// How many leading bytes of `utf8` end on a whole character: a sequence cut
// at the end waits for its remaining bytes.
size_t WholeCharactersLength(std::string_view utf8);

}  // namespace platform::win32
