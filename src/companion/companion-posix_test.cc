#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "companion/companion_test_fixture.h"

namespace companion {
namespace {

// A FIFO or a device is no input and no output: status 2, nothing waited
// for, nothing replaced.
TEST_F(CompanionTest, RefusesFifosAndDevicesWithStatus2) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"build", Path("fifo"), "--base", "0"},  // no writer: must not wait for one
           {"build", "/dev/zero", "--base", "0"},
           {"check", wad, "/dev/zero", "--base", "0"},
           {"build", wad, "--base", "0", "-o", Path("fifo")},
       }) {
    EXPECT_EQ(Run(arguments), kStatusBadInput) << testing::PrintToString(arguments);
    EXPECT_TRUE(err.str().starts_with("tintor2-table: ")) << err.str();
  }
  EXPECT_EQ(std::filesystem::status(Path("fifo")).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace companion
