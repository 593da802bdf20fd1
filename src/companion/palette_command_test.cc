// palette, and --palette for a file without one of its own, through the
// companion's command line on the small fixture.
#include "companion/palette_command.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "companion/companion_test_fixture.h"
#include "companion/palette_chart.h"
#include "core/picture.h"
#include "core/wad.h"

namespace companion {
namespace {

class PaletteTest : public CompanionTest {
 protected:
  // The fixture's player sprite alone, as a sprite PWAD holds it: no PLAYPAL.
  void SetUp() override {
    CompanionTest::SetUp();
    ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
    ASSERT_EQ(Run({"export", wad, "--base", "0", "--map", "green", "-o", sprites}), kStatusSuccess)
        << err.str();
    ASSERT_EQ(Run({"build", sprites, "--base", "0", "-o", spritesTable}), kStatusSuccess)
        << err.str();
  }

  // The PNG's size and the colour of its pixel (x, y).
  static std::array<int, 5> PngPixel(const std::string& path, int x, int y) {
    std::vector<uint8_t> png = core::ReadFileBytes(path).value();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 3);
    if (pixels == nullptr) return {};
    const stbi_uc* at = pixels + static_cast<ptrdiff_t>((y * width + x) * 3);
    std::array<int, 5> result = {width, height, at[0], at[1], at[2]};
    stbi_image_free(pixels);
    return result;
  }

  const std::string sprites = Path("sprites.wad");
  const std::string spritesTable = Path("sprites.dat");
};

TEST_F(PaletteTest, ChartsTheFilesPaletteAndMarksTheSpritesColours) {
  ASSERT_EQ(Run({"palette", wad, "-o", Path("palette.png"), "--scale", "2"}), kStatusSuccess)
      << err.str();
  EXPECT_EQ(out.str(), "Wrote " + Path("palette.png") + ": the 256 colours of " + wad +
                           "'s PLAYPAL, numbered; the suit 112-127 and the kept band 110-130 "
                           "outlined, the 3 colours of " +
                           wad + "'s player sprites marked\n");
  // The fixture's palette is the greys: index 200 is (200, 200, 200).
  ChartCell cell = ChartCellOf(200);
  auto [width, height, red, green, blue] =
      PngPixel(Path("palette.png"), static_cast<int>(2 * cell.left),
               static_cast<int>(2 * (cell.top + cell.height) - 1));
  EXPECT_EQ(width, 2 * 386);
  EXPECT_EQ((std::array<int, 3>{red, green, blue}), (std::array<int, 3>{200, 200, 200}));
}

// A sprite PWAD has no PLAYPAL: what needs colours says to take them from
// the IWAD it is played with, and does with --palette.
TEST_F(PaletteTest, AFileWithoutAPaletteTakesAnothersWithPaletteOption) {
  const std::string gradient = "4=[255,0,0]";  // the nearest grey is 85
  const std::vector<std::vector<std::string>> runs = {
      {"palette", sprites, "-o", Path("palette.png")},
      {"preview", sprites, spritesTable, "--base", "0", "--map", "red", "-o", Path("p.png")},
      {"export", sprites, spritesTable, "--base", "0", "--map", gradient, "-o", Path("out.wad")},
  };
  for (std::vector<std::string> arguments : runs) {
    SCOPED_TRACE(arguments[0]);
    EXPECT_EQ(Run(arguments), kStatusBadInput);
    EXPECT_EQ(err.str(), "tintor2-table: " + sprites +
                             " has no PLAYPAL lump: --palette FILE takes the palette from "
                             "another, such as the IWAD it is played with\n");
    arguments.insert(arguments.end(), {"--palette", wad});
    EXPECT_EQ(Run(arguments), kStatusSuccess) << err.str();
  }
  std::vector<uint8_t> pwad = core::ReadFileBytes(Path("out.wad")).value();
  core::PlayerSprites exported = core::DecodePlayerSprites(core::MemoryWadSource(pwad)).value();
  ASSERT_EQ(exported.pictures.size(), 1u);
  EXPECT_EQ(exported.pictures[0].ColumnAt(0)[0].index, 85);
  EXPECT_EQ(Run({"palette", sprites, "-o", Path("x.png"), "--palette", sprites}), kStatusBadInput);
  EXPECT_EQ(err.str(), "tintor2-table: --palette " + sprites + ": the file has no PLAYPAL lump\n");
}

}  // namespace
}  // namespace companion
