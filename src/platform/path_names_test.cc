/*
 * Sends names through a path and back, then through a real file in a scratch directory.
 */
#include "platform/path_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/test_helpers.h"

namespace platform {
namespace {

TEST(PathNames, ANameOutsideAsciiNamesTheSameFileBothWays) {
  test_helpers::ScratchDirectory scratch("file-names");
  for (std::string name : {"\xCE\xA9mega.wad", "\xE6\x97\xA5\xE6\x9C\xAC.wad", "plain.wad"}) {
    const std::filesystem::path path = PathOfName(name);
    EXPECT_EQ(NameOfPath(path), name);
    EXPECT_EQ(NameOfPath(path.filename()), name);
    std::ofstream(scratch.path() / path) << "x";
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.path() / path)) << name;
    // Each round removes its own file, so the first entry listed is this round's, and its name is
    // compared as the file system gives it back.
    EXPECT_EQ(NameOfPath(std::filesystem::directory_iterator(scratch.path())->path().filename()),
              name);
    std::filesystem::remove(scratch.path() / path);
  }
}

}  // namespace
}  // namespace platform
