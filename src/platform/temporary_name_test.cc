#include "platform/temporary_name.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TemporaryName, IsHiddenBesideTheTargetInItsOwnDirectory) {
  struct Case {
    std::string path;
    std::string_view separators;
    std::string name;
  };
  const Case cases[] = {
      {"doom2.wad", "/", ".doom2.wad.42-3.tmp"},
      {"games/doom2.wad", "/", "games/.doom2.wad.42-3.tmp"},
      {"/doom2.wad", "/", "/.doom2.wad.42-3.tmp"},
      {"a.b/c\\d.wad", "/", "a.b/.c\\d.wad.42-3.tmp"},
      {"C:doom2.wad", "/\\:", "C:.doom2.wad.42-3.tmp"},
      {"C:\\games/x\\doom2.wad", "/\\:", "C:\\games/x\\.doom2.wad.42-3.tmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(TemporaryNameBeside(c.path, c.separators, 42, 3), c.name);
}

}  // namespace
}  // namespace platform
