// Helpers shared by the unit tests: scratch directories, key builders and
// the names of table-driven cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "platform/keyboard_keys.h"

namespace test_helpers {

// A new empty directory under the system's temporary directory, removed with
// all it holds when the object goes.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix = "tintor2-test-") {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no scratch directory could be made");
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of an entry in the directory.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A scratch directory that is the current directory while it exists.
class ScratchWorkingDirectory : public ScratchDirectory {
 public:
  explicit ScratchWorkingDirectory(const std::string& prefix = "tintor2-test-")
      : ScratchDirectory(prefix), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path());
  }
  ~ScratchWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

// The key of an ordinary character.
inline platform::Key Char(char c) {
  return platform::Key{static_cast<uint8_t>(c), 0};
}

// A special key: character 0 and the PC scan code.
inline platform::Key Special(uint8_t scanCode) {
  return platform::Key{0, scanCode};
}

// The name of a case whose text is its identity (keys pressed, bytes read):
// runs of letters and digits as they are, every other byte as a word, all
// joined by '_', so that the name is readable, holds only what a test name
// may hold, and stays the same from build to build. Cases name themselves by
// a PrintTo that writes this, and their suite by testing::PrintToStringParamName.
inline std::string ByteWord(unsigned char byte) {
  static constexpr std::string_view kPunctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  static const char* const kPunctuationWords[] = {
      "sp",       "bang",   "quote",    "hash",      "dollar",   "percent", "amp",
      "apos",     "lparen", "rparen",   "star",      "plus",     "comma",   "minus",
      "dot",      "slash",  "colon",    "semi",      "lt",       "eq",      "gt",
      "query",    "at",     "lbracket", "backslash", "rbracket", "caret",   "underscore",
      "backtick", "lbrace", "bar",      "rbrace",    "tilde"};
  static_assert(std::size(kPunctuationWords) == kPunctuation.size());
  static constexpr char kHex[] = "0123456789ABCDEF";
  switch (byte) {
    case 0x00:
      return "NUL";
    case 0x08:
      return "BS";
    case 0x09:
      return "TAB";
    case 0x0A:
      return "LF";
    case 0x0D:
      return "CR";
    case 0x1B:
      return "ESC";
    case 0x7F:
      return "DEL";
    default:
      break;
  }
  if (byte < 0x20) return std::string("ctrl") + static_cast<char>('@' + byte);
  const size_t punctuation = kPunctuation.find(static_cast<char>(byte));
  if (punctuation != std::string_view::npos) return kPunctuationWords[punctuation];
  return std::string("x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// Adds `text` to a case name as words (see ByteWord).
inline void AppendTextWords(std::string& name, std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (!name.empty()) name += '_';
    if (!platform::IsAsciiAlphanumeric(text[at])) {
      name += ByteWord(static_cast<unsigned char>(text[at++]));
      continue;
    }
    while (at < text.size() && platform::IsAsciiAlphanumeric(text[at])) name += text[at++];
  }
}

// A case name made of `text`'s words; "empty" for no text.
inline std::string TextCaseName(std::string_view text) {
  std::string name;
  AppendTextWords(name, text);
  return name.empty() ? "empty" : name;
}

// Names the cases of a parameterised test after their `what` text; every
// character a test name cannot hold becomes '_'.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.what;
    for (char& c : name) {
      if (!platform::IsAsciiAlphanumeric(c)) c = '_';
    }
    return name;
  }
};

}  // namespace test_helpers
