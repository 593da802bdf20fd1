// A fresh working directory for each test of the file layer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"

namespace platform {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    original_ = fs::current_path();
    std::random_device random;
    do {
      directory_ = fs::temp_directory_path() / ("tintor2-files-" + std::to_string(random()));
    } while (!fs::create_directory(directory_));
    fs::current_path(directory_);
  }
  void TearDown() override {
    CloseAllFiles();
    std::filesystem::current_path(original_);
    std::filesystem::remove_all(directory_);
  }
  static void Touch(const std::string& name, const std::string& contents = "") {
    std::ofstream(name, std::ios::binary) << contents;
  }

  std::filesystem::path original_;
  std::filesystem::path directory_;
};

}  // namespace platform
