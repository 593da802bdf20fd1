/*
 * Checks how temporary names are built and recognised, and how the directory part is cut off, with
 * both POSIX and Windows separators.
 */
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
  // With "/" alone a backslash is an ordinary character of the name; with the Windows set the last
  // separator of any kind counts, even a drive's colon.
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

TEST(TemporaryName, IsKnownOnlyInItsOwnShapeForItsOwnTarget) {
  struct Case {
    std::string_view entry;
    std::string path;
    bool matches;
  };
  // The matches show that the target's directory and the process number do not matter. The others
  // each break one rule: a different target, a name that is only the tail of the entry's, missing
  // or mixed digits, text after the ending, no leading dot, or a path without a file name.
  const Case cases[] = {
      {".doom2.wad.42-3.tmp", "doom2.wad", true},
      {".doom2.wad.42-3.tmp", "games/doom2.wad", true},
      {".doom2.wad.1234567-0.tmp", "C:\\games\\doom2.wad", true},
      {".doom2.wad.42-3.tmp", "doom.wad", false},
      {".doom.wad.42-3.tmp", "doom2.wad", false},
      {".doom2.wad.42-3.tmp", "2.wad", false},
      {".doom2.wad.-3.tmp", "doom2.wad", false},
      {".doom2.wad.42-.tmp", "doom2.wad", false},
      {".doom2.wad.42.tmp", "doom2.wad", false},
      {".doom2.wad.4x2-3.tmp", "doom2.wad", false},
      {".doom2.wad.42-3.tmp~", "doom2.wad", false},
      {"doom2.wad.42-3.tmp", "doom2.wad", false},
      {"..42-3.tmp", "games/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTemporaryNameOf(c.entry, c.path, "/\\:"), c.matches) << c.entry << " " << c.path;
  }
}

TEST(TemporaryName, DirectoryPartJoinsWithAnEntry) {
  EXPECT_EQ(DirectoryPartOf("doom2.wad", "/"), "");
  EXPECT_EQ(DirectoryPartOf("games/doom2.wad", "/"), "games/");
  EXPECT_EQ(DirectoryPartOf("/doom2.wad", "/"), "/");
  // The colon stays without an added slash, since "C:\" would name the drive's root instead of its
  // current directory.
  EXPECT_EQ(DirectoryPartOf("C:doom2.wad", "/\\:"), "C:");
}

}  // namespace
}  // namespace platform
