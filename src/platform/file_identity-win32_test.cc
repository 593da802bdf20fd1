#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_identity.h"
#include "platform/files_test_fixture.h"
#include "platform/path_names.h"

namespace platform {
namespace {

using FileIdentityWin32Test = FilesTest;

// Windows rewrites a name before it reaches the file system: each of these
// spellings opens iwad.wad itself.
TEST_F(FileIdentityWin32Test, WindowsSpellingsOfOneName) {
  Touch("iwad.wad", "IWAD");
  const std::string absolute = NameOfPath(std::filesystem::absolute("iwad.wad"));
  for (const std::string& name :
       {std::string("IWAD.WAD"), std::string("iwad.wad."), std::string("iwad.wad "),
        std::string("iwad.wad. ."), std::string(".\\iwad.wad"), "\\\\?\\" + absolute,
        "\\\\.\\" + absolute}) {
    EXPECT_TRUE(NameOneFile(name, "iwad.wad")) << name;
  }
}

}  // namespace
}  // namespace platform
