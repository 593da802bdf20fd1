// The platform's file tests run each in a fresh working directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "testing/test_helpers.h"

namespace platform {

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllFiles(); }
  static void Touch(const std::string& name, const std::string& contents = "") {
    std::ofstream(name, std::ios::binary) << contents;
  }

  test_helpers::ScratchWorkingDirectory directory_{"tintor2-files-"};
};

}  // namespace platform
