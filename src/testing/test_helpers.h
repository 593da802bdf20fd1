// Helpers shared by the unit tests: scratch directories, key builders and
// the names of table-driven cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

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
