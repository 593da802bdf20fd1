/*
 * Checks that arguments leading to a pass give the matching settings, and that blank, help,
 * version and out-of-range ones such as 40000 give a failure instead.
 */
#include "core/tool_argument.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(SettingsForArgument, ReadsTheToolsCommandLine) {
  RunSettings wholeBody = SettingsForArgument("120 a").value();
  EXPECT_EQ(wholeBody.color, 120);
  EXPECT_EQ(wholeBody.wholeBody, 1);
  EXPECT_EQ(SettingsForArgument("R")->restore, 1);
  EXPECT_EQ(SettingsForArgument("C")->camouflage, 1);
}

TEST(SettingsForArgument, RefusesArgumentsThatPatchNothing) {
  for (const char* argument : {"", "  ", "?", "/?", "--version", "40000"}) {
    EXPECT_FALSE(SettingsForArgument(argument).ok()) << argument;
  }
}

}  // namespace
}  // namespace core
