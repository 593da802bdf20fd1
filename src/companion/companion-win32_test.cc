#include <gtest/gtest.h>

#include <filesystem>

#include "companion/companion_test_fixture.h"
#include "core/test_fixture.h"
#include "platform/path_names.h"

namespace companion {
namespace {

// Windows opens each of these names as iwad.wad itself: as an output they
// would replace the --palette file.
TEST_F(CompanionTest, RefusesWindowsSpellingsOfAnInputAsItsOutput) {
  const std::string iwad = Path("iwad.wad");
  WriteFileAtomically(iwad, core::testing_fixture::SmallWad());
  const std::string absolute =
      platform::NameOfPath(std::filesystem::absolute(platform::PathOfName(iwad)));
  for (const std::string& output :
       {Path("IWAD.WAD"), iwad + ".", iwad + " ", iwad + ". .", "\\\\?\\" + absolute}) {
    EXPECT_EQ(Run({"export", wad, "--base", "0", "--map", "red", "--palette", iwad, "-o", output}),
              kStatusBadInput)
        << output;
    EXPECT_EQ(err.str(),
              "tintor2-table: refusing to write over " + iwad + ", the file being read\n")
        << output;
    EXPECT_EQ(core::ReadFileBytes(iwad).value(), core::testing_fixture::SmallWad()) << output;
  }
}

}  // namespace
}  // namespace companion
