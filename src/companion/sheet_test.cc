#include "companion/sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "companion/command_error.h"
#include "companion/demo_font.h"
#include "companion/sheet_layout.h"
#include "core/test_fixture.h"
#include "core/wad_writer.h"

namespace companion {
namespace {

using core::testing_fixture::SmallWad;

Rgb8 PixelAt(const Sheet& sheet, int64_t x, int64_t y) {
  return ImageColorAt(sheet, x, y);
}

Rgb8 PaletteColor(const core::Palette& palette, uint8_t index) {
  const size_t at = size_t{index} * 3;
  return {palette[at], palette[at + 1], palette[at + 2]};
}

// Every place where a colour appears in the scaled image, left to right and
// top to bottom.
std::vector<std::pair<int64_t, int64_t>> Find(const Sheet& sheet, Rgb8 color) {
  std::vector<std::pair<int64_t, int64_t>> places;
  for (int64_t y = 0; y < sheet.canvas.height() * sheet.scale; ++y) {
    for (int64_t x = 0; x < sheet.canvas.width() * sheet.scale; ++x) {
      if (PixelAt(sheet, x, y) == color) places.emplace_back(x, y);
    }
  }
  return places;
}

// The small fixture's sprites and palette, and the file with the top pixel of
// the first picture's column 0 (index 4) recolored to 77.
struct Recolored {
  core::PlayerSprites sprites;
  core::Palette palette;
  std::vector<uint8_t> after;
};

Recolored FirstPixelRecolored() {
  std::vector<uint8_t> file = SmallWad();
  Recolored recolored{core::DecodePlayerSprites(core::MemoryWadSource(file)).value(),
                      core::ReadPalette(core::MemoryWadSource(file)).value(), file};
  recolored.after[recolored.sprites.pictures[0].ColumnAt(0)[0].fileOffset] = 77;
  return recolored;
}

// The fixture's sprite under the given lump names, all one picture: 2 x 3,
// index 4 at the top of column 0 only, so a mirrored copy shows it right.
std::vector<uint8_t> WadWithFrames(const std::vector<std::string>& names,
                                   void (*addMore)(core::WadWriter&) = nullptr) {
  const int t = core::kTransparentPixel;
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  core::WadWriter writer;
  writer.AddLump("PLAYPAL", palette);
  writer.AddLump("S_START", {});
  writer.AddLump(names[0], core::EncodePicture(2, 3, 0, 0, {4, t, t, t, 130, 109}));
  for (size_t i = 1; i < names.size(); ++i) writer.AddAlias(names[i]);
  writer.AddLump("S_END", {});
  if (addMore) addMore(writer);
  return writer.Finish().value();
}

TEST(RenderSheet, ShowsBeforeBesideAfterOnOpaqueCheckeredBoxes) {
  auto [sprites, palette, after] = FirstPixelRecolored();
  Sheet sheet = RenderSheet(sprites, core::MemoryWadSource(after), palette, SheetLabels{}, 1);
  SheetLayout layout = LayOutSheet(sprites, SheetFont{});
  auto before = Find(sheet, PaletteColor(palette, 4));
  ASSERT_EQ(before.size(), 1u);
  auto [x, y] = before[0];
  EXPECT_LT(x, layout.dividerLeft);
  EXPECT_EQ(PixelAt(sheet, x + layout.afterShift, y), PaletteColor(palette, 77));
  EXPECT_GT(x + layout.afterShift, layout.dividerLeft + layout.dividerWidth);
  // The kept band's pixel is in both halves; the gap in column 0 shows the box.
  EXPECT_EQ(PixelAt(sheet, x + layout.afterShift, y + 2), PaletteColor(palette, 130));
  // Around the sprite, both halves' boxes show the checkerboard's two tones
  // only, neither of them the sheet's own colour.
  const Rgb8 sheetColor = PixelAt(sheet, 0, 0);
  std::set<Rgb8> boxTones;
  for (int half = 0; half < 2; ++half) {
    const SheetBox& box = layout.boxes[0];
    for (int64_t dy = 0; dy < layout.padding; ++dy) {
      for (int64_t dx = 0; dx < layout.boxWidth; ++dx) {
        boxTones.insert(PixelAt(sheet, box.left + half * layout.afterShift + dx, box.top + dy));
      }
    }
  }
  EXPECT_EQ(boxTones.size(), 2u);
  EXPECT_FALSE(boxTones.count(sheetColor));
}

TEST(RenderSheet, DrawsAMapsSwatchUnderTheTitlesSourceAboveTarget) {
  auto [sprites, palette, after] = FirstPixelRecolored();
  SheetLabels labels;
  labels.swatch = {{4, 77}, {200, 9}};
  Sheet sheet = RenderSheet(sprites, core::MemoryWadSource(after), palette, labels, 1);
  SheetLayout layout = LayOutSheet(sprites, SheetFont{}, 0, 2);
  const int64_t x = layout.swatchLeft, y = layout.swatchTop;
  EXPECT_EQ(PixelAt(sheet, x, y), PaletteColor(palette, 4));
  EXPECT_EQ(PixelAt(sheet, x, y + layout.swatchCellHeight), PaletteColor(palette, 77));
  EXPECT_EQ(PixelAt(sheet, x + layout.swatchCellWidth, y), PaletteColor(palette, 200));
  EXPECT_EQ(PixelAt(sheet, x + layout.swatchCellWidth, y + layout.swatchCellHeight),
            PaletteColor(palette, 9));
  // The sprites move down below it.
  EXPECT_GT(layout.boxes[0].top, LayOutSheet(sprites, SheetFont{}).boxes[0].top);
  EXPECT_GT(layout.boxes[0].top, y + 2 * layout.swatchCellHeight);
  EXPECT_EQ(sheet.canvas.height(), layout.height);
}

TEST(RenderSheet, ScalesEveryPixelToABlock) {
  auto [sprites, palette, after] = FirstPixelRecolored();
  Sheet one = RenderSheet(sprites, core::MemoryWadSource(after), palette, SheetLabels{}, 1);
  Sheet three = RenderSheet(sprites, core::MemoryWadSource(after), palette, SheetLabels{}, 3);
  EXPECT_EQ(three.canvas.width(), one.canvas.width());  // scaled only as it is written
  EXPECT_EQ(three.scale, 3);
  auto [x, y] = Find(one, PaletteColor(palette, 4)).at(0);
  auto block = Find(three, PaletteColor(palette, 4));
  ASSERT_EQ(block.size(), 9u);
  EXPECT_EQ(block.front(), std::pair(3 * x, 3 * y));
  EXPECT_EQ(block.back(), std::pair(3 * x + 2, 3 * y + 2));
}

TEST(RenderSheet, DrawsTheMirroredRotationOfASharedLumpFlipped) {
  std::vector<uint8_t> file = WadWithFrames({"PLAYA2A8"});
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  core::Palette palette = core::ReadPalette(core::MemoryWadSource(file)).value();
  Sheet sheet = RenderSheet(sprites, core::MemoryWadSource(file), palette, SheetLabels{}, 1);
  auto places = Find(sheet, PaletteColor(palette, 4));
  auto kept = Find(sheet, PaletteColor(palette, 109));  // bottom of column 1
  ASSERT_EQ(places.size(), 4u);                         // rotations 2 and 8, before and after
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].first, places[0].first + 1);  // rotation 2 as drawn
  EXPECT_EQ(kept[1].first, places[1].first - 1);  // rotation 8, mirrored
}

TEST(RenderSheet, LabelsTheHalvesAndTheFramesInTheFilesOwnFont) {
  constexpr uint8_t kInk = 200;
  std::vector<uint8_t> file =
      WadWithFrames({"PLAYA1"}, [](core::WadWriter& writer) { AddDemoFont(writer, kInk, 1); });
  SheetLabels labels{
      SheetFont::FromFile(core::MemoryWadSource(file),
                          core::ReadWadDirectory(core::MemoryWadSource(file)).value()),
      "before",
      "after 120 A",
      {}};
  ASSERT_FALSE(labels.font.empty());
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  core::Palette palette = core::ReadPalette(core::MemoryWadSource(file)).value();
  Sheet sheet = RenderSheet(sprites, core::MemoryWadSource(file), palette, labels, 1);
  SheetLayout layout = LayOutSheet(sprites, labels.font);
  int beforeTitle = 0, afterTitle = 0, captions = 0;
  for (auto [x, y] : Find(sheet, PaletteColor(palette, kInk))) {
    if (y >= layout.boxes[0].top + layout.boxHeight) {
      ++captions;
    } else if (y < layout.rowTops[0]) {
      ++(x < layout.dividerLeft ? beforeTitle : afterTitle);
    }
  }
  EXPECT_GT(beforeTitle, 0);
  EXPECT_GT(afterTitle, beforeTitle);  // "after 120 A" is the longer text
  EXPECT_GT(captions, 0);
  EXPECT_GT(
      sheet.canvas.height(),
      RenderSheet(sprites, core::MemoryWadSource(file), palette, SheetLabels{}, 1).canvas.height());
}

// A title wider than the sheet (a long map) is cut, the sheet keeps its size
// whatever the map's length, and the title is kept whole as the PNG's text;
// one that fits is drawn as it is, with no text.
TEST(RenderSheet, CutsATitleWiderThanTheSheetAndKeepsItWhole) {
  std::vector<uint8_t> file =
      WadWithFrames({"PLAYA1"}, [](core::WadWriter& writer) { AddDemoFont(writer, 200, 1); });
  const SheetFont font = SheetFont::FromFile(
      core::MemoryWadSource(file), core::ReadWadDirectory(core::MemoryWadSource(file)).value());
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  core::Palette palette = core::ReadPalette(core::MemoryWadSource(file)).value();
  auto withMap = [&](int parts) {
    std::string title = "after --map 112:127=#[255,0,0]";
    for (int i = 1; i < parts; ++i) title += ", 112:127=#[255,0,0]";
    return RenderSheet(sprites, core::MemoryWadSource(file), palette, {font, "before", title, {}},
                       1);
  };
  const Sheet one = withMap(1);
  EXPECT_EQ(one.description, "");
  const Sheet hundred = withMap(100);
  const Sheet thousand = withMap(1000);
  EXPECT_EQ(thousand.canvas.width(), hundred.canvas.width());
  EXPECT_EQ(thousand.canvas.height(), hundred.canvas.height());
  EXPECT_LT(thousand.canvas.width(), 2 * (320 + 20));
  EXPECT_EQ(thousand.description.size(), std::string("after --map ").size() + 1000 * 20 - 2);
  EXPECT_TRUE(thousand.description.ends_with(", 112:127=#[255,0,0]"));
}

TEST(SheetFont, ABrokenOrOversizedFontIsNoFont) {
  for (auto addFont : std::vector<void (*)(core::WadWriter&)>{
           [](core::WadWriter& writer) {
             writer.AddLump("STCFN065", {1, 0, 1});
           },
           [](core::WadWriter& writer) {
             writer.AddLump("STCFN065", core::EncodePicture(40, 1, 0, 0, std::vector<int>(40, 5)));
           }}) {
    std::vector<uint8_t> file = WadWithFrames({"PLAYA1"}, addFont);
    SheetFont font = SheetFont::FromFile(
        core::MemoryWadSource(file), core::ReadWadDirectory(core::MemoryWadSource(file)).value());
    EXPECT_TRUE(font.empty());
    EXPECT_EQ(font.Width("A"), 0);
  }
}

// Rows by frame letter, columns by rotation (every-angle frames first), the
// frames for every angle eight to a row after their sprite's rotated rows,
// and names that say neither in rows of their own at the end.
TEST(LayOutSheet, PutsRotationsInRowsAndPacksSingleFramesEightToARow) {
  std::vector<std::string> names = {"PLAYB1", "PLAYA2A8", "PLAYA1", "PLAYY1", "PLAYZ0"};
  for (char letter = 'P'; letter >= 'H'; --letter)
    names.push_back("PLAY" + std::string(1, letter) + "0");
  names.push_back("PLAYXYZ");
  std::vector<uint8_t> file = WadWithFrames(names);
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  // Another sprite name's frames, as a game profile may list beside PLAY.
  for (core::SpriteFrame& frame : sprites.frames) {
    if (frame.name == "PLAYY1") frame.name = "PLYCA1";
    if (frame.name == "PLAYZ0") frame.name = "PLYCH0";
  }
  SheetLayout layout = LayOutSheet(sprites, SheetFont{});
  std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> placed;
  for (const SheetBox& box : layout.boxes) {
    placed[sprites.frames[box.frame].name].emplace_back(box.left, box.top);
  }
  ASSERT_EQ(layout.rowTops.size(), 7u);
  const int64_t first = placed["PLAYA1"][0].first;
  const int64_t step = placed["PLAYA2A8"][0].first - first;
  EXPECT_GT(step, layout.boxWidth - 1);
  using Places = std::vector<std::pair<int64_t, int64_t>>;
  EXPECT_EQ(placed["PLAYA1"], (Places{{first, layout.rowTops[0]}}));
  EXPECT_EQ(placed["PLAYA2A8"],
            (Places{{first + step, layout.rowTops[0]}, {first + 7 * step, layout.rowTops[0]}}));
  EXPECT_EQ(placed["PLAYB1"], (Places{{first, layout.rowTops[1]}}));
  for (char letter = 'H'; letter <= 'O'; ++letter) {
    EXPECT_EQ(placed["PLAY" + std::string(1, letter) + "0"],
              (Places{{first + (letter - 'H') * step, layout.rowTops[2]}}))
        << letter;
  }
  EXPECT_EQ(placed["PLAYP0"], (Places{{first, layout.rowTops[3]}}));
  EXPECT_EQ(placed["PLYCA1"], (Places{{first, layout.rowTops[4]}}));
  EXPECT_EQ(placed["PLYCH0"], (Places{{first, layout.rowTops[5]}}));
  EXPECT_EQ(placed["PLAYXYZ"], (Places{{first, layout.rowTops[6]}}));
}

TEST(RenderSheet, RefusesASheetTooLargeToDraw) {
  std::vector<uint8_t> lump;
  std::vector<uint8_t> file = WadWithFrames({"PLAYA1"});
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  sprites.pictures[0].height = 32767;  // as a hostile header may claim
  sprites.pictures[0].width = 32767;
  EXPECT_THROW(
      RenderSheet(sprites, core::MemoryWadSource(file),
                  core::ReadPalette(core::MemoryWadSource(file)).value(), SheetLabels{}, 8),
      CommandError);
}

}  // namespace
}  // namespace companion
