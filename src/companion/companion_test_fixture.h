// The companion's command line run in a scratch directory, for its tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "companion/companion.h"
#include "companion/file_io.h"
#include "core/test_fixture.h"
#include "testing/test_helpers.h"

namespace companion {

// Runs the companion's command line in a scratch directory holding the small
// fixture as game.wad.
class CompanionTest : public testing::Test {
 protected:
  void SetUp() override {
    wad = Path("game.wad");
    WriteFileAtomically(wad, core::testing_fixture::SmallWad());
  }

  std::string Path(const std::string& name) const { return directory.Path(name); }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tintor2-table");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    out.str("");
    err.str("");
    return RunCompanion(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  test_helpers::ScratchDirectory directory{"tintor2-table-test-"};
  std::string wad;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace companion
