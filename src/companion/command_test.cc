#include "companion/command.h"

#include <gtest/gtest.h>

#include "companion/companion_test_fixture.h"

namespace companion {
namespace {

// Every row of the table is a command of the command line, listed in the
// program's help and reached by its name.
TEST_F(CompanionTest, EveryCommandOfTheTableIsOnTheCommandLine) {
  ASSERT_EQ(Run({"--help"}), kStatusSuccess);
  const std::string help = out.str();
  for (const Command& command : Commands()) {
    const std::string name(command.name);
    EXPECT_NE(help.find(name), std::string::npos) << name;
    ASSERT_EQ(Run({name, "--help"}), kStatusSuccess) << name;
    EXPECT_EQ(out.str().rfind(std::string(command.description) + "\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("Usage: tintor2-table " + name), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace companion
