/*
 * Pins the exact wording of the base offset line and of the warning about tintor2 reading a table
 * elsewhere. Each case gets its base from ChooseBaseOffset with a file name, a length and perhaps
 * a given base, so the core's choice is tested along with the text.
 */
#include "companion/sprite_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/base_offset.h"

namespace companion {
namespace {

// The core marks a base the user gave; the summary names the option.
TEST(DescribeBase, NamesTheOptionOfAGivenBaseAndTheCoresReasonOtherwise) {
  // The given base is reported as the user's even though the name is one tintor2 reads.
  std::ostringstream given;
  DescribeBase(*core::ChooseBaseOffset("doom2.wad", 1, 751376), given);
  EXPECT_EQ(given.str(), "Base offset 751376 (given with --base)\n");
  std::ostringstream own;
  DescribeBase(*core::ChooseBaseOffset("sprites.wad", 1, std::nullopt), own);
  EXPECT_EQ(own.str(), "Base offset 0 (tintor2-table's own, for a file tintor2 does not read)\n");
}

// The warning words the core's bases by name as the options that give them.
TEST(BaseWarning, NamesTheBaseTintor2NeedsUnderEachName) {
  EXPECT_EQ(BaseWarning(11159840, *core::ChooseBaseOffset("freedoom2.wad", 11159840, {})),
            "tintor2 would read this table at another base offset under every name the file "
            "could take (--base 751376 for doom.wad, --base 1484872 for doom2.wad), and write "
            "outside the sprites: use it with tintor2-table only; tintor2 reads a file only as "
            "doom.wad or doom2.wad, and needs a table built with --base N for the name it will "
            "have");
  // 751376 is the base for doom.wad, but tintor2 refuses that name at this length, leaving only
  // doom2.wad's 1484872, which differs.
  EXPECT_EQ(BaseWarning(28544136, *core::ChooseBaseOffset("x.wad", 28544136, 751376)),
            "tintor2 would read this table at another base offset under every name the file "
            "could take (none for doom.wad (tintor2 refuses one of 28544136 bytes), --base "
            "1484872 for doom2.wad), and write outside the sprites: use it with tintor2-table "
            "and --base 751376 only");
  // The same length with doom2.wad's own base gives no warning: one matching name is enough.
  EXPECT_FALSE(BaseWarning(28544136, *core::ChooseBaseOffset("x.wad", 28544136, 1484872)));
}

}  // namespace
}  // namespace companion
