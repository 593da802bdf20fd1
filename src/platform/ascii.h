// Character rules on plain ASCII, the same in every locale: digits, letter
// case, and the blanks and spaces that typed text is cut at.
#pragma once

#include <string_view>

namespace platform {

// a to z as A to Z; every other byte as it is.
constexpr char ToAsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// 0 to 9.
constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// 0 to 9, A to Z and a to z.
constexpr bool IsAsciiAlphanumeric(char c) {
  return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether two texts are the same when ASCII letter case is ignored.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToAsciiUpper(a[i]) != ToAsciiUpper(b[i])) return false;
  }
  return true;
}

// Spaces, tabs and line feeds: what answers and numbers skip between parts.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// The text without the spaces at its end; other blanks there stay.
constexpr std::string_view WithoutTrailingSpaces(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace platform
