/*
 * Checks the exact text a core failure takes on as a CommandError. Some failures are built by hand
 * with Failure::About, to cover the subjects one by one; others come from ChooseRecolor and
 * ChooseBaseOffset, to show that the core's own wording joins up with the option's. The last test
 * covers OrThrow, which gives the value or throws.
 */
#include "companion/command_error.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base_offset.h"
#include "core/recolor_choice.h"

namespace companion {
namespace {

// Returns a string, not the pointer from what(), because the temporary CommandError is gone once
// the return statement ends.
std::string Said(const core::Failure& failure) {
  return CommandError(failure).what();
}

// The core's failures name what they are about; the command line names it
// as the option that gave it.
TEST(CommandError, NamesEachSubjectAsItsOption) {
  using Kind = core::FailureSubject::Kind;
  struct Case {
    core::Failure failure;
    const char* said;
  };
  const Case cases[] = {
      {core::Failure::About(Kind::kRecolorChoice, ""),
       "give either --as \"ARGUMENT\" (as tintor2 takes it), --map MAP or --map-file FILE"},
      {core::Failure::About(Kind::kAs, "needs an argument"), "--as needs an argument"},
      {core::Failure::About(Kind::kMap, "part 1 \"4\" has no \"=\""),
       "--map part 1 \"4\" has no \"=\""},
      {core::Failure::About(Kind::kMapFile, "line 2 is odd", "T.lmp"),
       "--map-file T.lmp line 2 is odd"},
      {core::Failure::About(Kind::kUnnamedMap, "holds several", "T.lmp"),
       "--map-file T.lmp holds several with --name NAME"},
      {core::Failure::About(Kind::kPaletteFile, "the file has no PLAYPAL lump", "s.wad"),
       "--palette s.wad: the file has no PLAYPAL lump"},
      {core::Failure::About(Kind::kNoPalette, "s.wad has no PLAYPAL lump"),
       "s.wad has no PLAYPAL lump: --palette FILE takes the palette from another, such as the "
       "IWAD it is played with"},
      {core::Failure(5), "error 5 (Illegal function call)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Said(c.failure), c.said);
}

TEST(CommandError, AMalformedMapIsWordedAsTheMapOption) {
  EXPECT_EQ(
      Said(
          core::ChooseRecolor(std::nullopt, core::MapSource{"4=[1,2", std::nullopt, ""}).failure()),
      "--map part 1 \"4=[1,2\" needs three channels in a colour, such as [255,0,0]");
  EXPECT_EQ(Said(core::ChooseRecolor(std::nullopt, std::nullopt).failure()),
            "give either --as \"ARGUMENT\" (as tintor2 takes it), --map MAP or --map-file FILE");
}

// The core tells a base failure as data; the command line words it with
// --base and what tintor2 makes of the file under each name.
TEST(CommandError, WordsTheBaseFailuresWithTheBaseOption) {
  EXPECT_EQ(Said(core::ChooseBaseOffset("doom.wad", 7, std::nullopt).failure()),
            "doom.wad is 7 bytes long, which is none of the DOOM releases tintor2 recognises "
            "(10396254, 10399316, 11159840); give --base N to build anyway");
  core::Failure fits = core::Failure::About(core::FailureSubject::Kind::kTableBase,
                                            "the table fits x.wad at each of 0, 1");
  // A length of 7 gives one name without a base and one with, so both branches of DescribeBases
  // and the comma between them are checked.
  fits.subject.bases = core::BasesForLength(7);
  EXPECT_EQ(Said(fits),
            "the table fits x.wad at each of 0, 1: give --base N, the one it was built with (none "
            "for doom.wad (tintor2 refuses one of 7 bytes), --base 1484872 for doom2.wad)");
}

TEST(CommandError, OrThrowGivesTheValueOrThrowsTheWords) {
  EXPECT_EQ(OrThrow(core::Result<int>(4)), 4);
  // The void result checks that OrThrow also compiles, and throws, where there is no value to
  // return.
  EXPECT_THROW(OrThrow(core::Result<void>(core::Failure::Message("no"))), CommandError);
}

}  // namespace
}  // namespace companion
