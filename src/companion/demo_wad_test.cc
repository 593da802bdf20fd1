/*
 * Takes the demo file from memory through the core library: its sprites are decoded, its palette
 * read, a table built for DOOM II's base offset, and that table checked against the same sprites.
 */
#include "companion/demo_wad.h"

#include <gtest/gtest.h>

#include <array>

#include "core/game_profile.h"
#include "core/palette.h"
#include "core/table_build.h"
#include "core/table_check.h"

namespace companion {
namespace {

TEST(DemoWad, IsAWellFormedDoom2FileWithPartialCoverageToShow) {
  std::vector<uint8_t> file = MakeDemoWad();
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  ASSERT_GE(sprites.frames.size(), 4u);
  // The captions' ink (colour 15) is white; the armor's ramp (112 to 127)
  // grows lighter shade by shade, so a recolour of it shows.
  const core::Palette palette = core::ReadPalette(core::MemoryWadSource(file)).value();
  EXPECT_EQ((std::array{palette[45], palette[46], palette[47]}),
            (std::array<uint8_t, 3>{255, 255, 255}));
  for (size_t color = 113; color <= 127; ++color) {
    // Compares the green channel with that of the color before: for 113, byte 340 against byte
    // 337.
    EXPECT_GT(palette[3 * color + 1], palette[3 * color - 2]) << color;
  }
  core::BuiltTable table = core::BuildTable(sprites, core::kDoom2Base).value();
  EXPECT_EQ(table.leftOut, 0u);
  bool inBand = false;
  bool outsideBand = false;
  // A record is five bytes, the last of them the original index plus one. The frames need pixels
  // both inside and outside the band, or partial coverage would have nothing to tell apart.
  for (size_t at = 4; at < table.bytes.size(); at += 5) {
    int original = table.bytes[at] - 1;
    (original >= 110 && original <= 130 ? inBand : outsideBand) = true;
  }
  EXPECT_TRUE(inBand && outsideBand);
  EXPECT_TRUE(core::CheckTable(sprites, table.bytes, core::kDoom2Base).Fits());
}

}  // namespace
}  // namespace companion
