#include "core/engine_translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using Playpal = std::array<uint8_t, 768>;

// Index i is the colour (i, 0, 0), but 247, which is black like index 0, as
// in DOOM's palette: the nearest colour to (r, 0, 0) is index r.
Playpal RedRamp() {
  Playpal playpal{};
  for (size_t i = 0; i < 256; ++i) playpal[i * 3] = static_cast<uint8_t>(i);
  playpal[247 * 3] = 0;
  return playpal;
}

// A palette of every kind of colour, the same on every run.
Playpal Scattered() {
  Playpal playpal{};
  uint32_t state = 12345;
  for (uint8_t& channel : playpal) {
    state = state * 1103515245u + 12345u;
    channel = static_cast<uint8_t>(state >> 16);
  }
  return playpal;
}

EnginePalette Prepare(const Playpal& playpal) {
  return PrepareEnginePalette(playpal, std::nullopt);
}

ColorMap Table(const std::string& text, const Playpal& playpal = RedRamp()) {
  Result<Translation, TranslationError> parsed = ParseTranslation(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << DescribeTranslationError(parsed.failure());
  return BuildEngineTable(parsed.value(), Prepare(playpal)).remap;
}

using Pairs = std::vector<std::pair<int, int>>;

// Every entry not listed stays as it is.
void ExpectTable(const std::string& text, const Pairs& changed,
                 const Playpal& playpal = RedRamp()) {
  ColorMap expected;
  for (size_t i = 0; i < 256; ++i) expected[i] = static_cast<uint8_t>(i);
  for (auto [from, to] : changed) expected[static_cast<size_t>(from)] = static_cast<uint8_t>(to);
  const ColorMap got = Table(text, playpal);
  for (size_t i = 0; i < 256; ++i) EXPECT_EQ(got[i], expected[i]) << text << " at index " << i;
}

// Worked by hand from the engine's rules, on the red ramp.
TEST(EngineTranslation, BuildsTheEnginesTableForSmallCases) {
  const std::pair<std::string, Pairs> cases[] = {
      // Index ranges step from the first target and round halves away from 0.
      {"1:2=10:20", {{1, 10}, {2, 20}}},
      {"1:3=10:11", {{1, 10}, {2, 11}, {3, 11}}},                    // 10.5 up
      {"1:3=11:10", {{1, 11}, {2, 11}, {3, 10}}},                    // 10.5 still up
      {"1:5=20:10", {{1, 20}, {2, 18}, {3, 15}, {4, 13}, {5, 10}}},  // 17.5, 12.5 up
      {"4:1=10:13", {{4, 10}, {3, 11}, {2, 12}, {1, 13}}},           // written downwards
      {"4:6=9", {{4, 9}, {5, 9}, {6, 9}}},
      {"4=9:12", {{4, 9}}},  // one index takes the first target
      // Index 0 is transparent: its entry stays, 247 stands in for it.
      {"0:1=10:20", {{247, 10}, {1, 20}}},
      {"5:6=0:1", {{5, 247}, {6, 1}}},
      // Colour ranges cut each channel to a whole number, then match it.
      {"10:12=[10,0,0]:[30,0,0]", {{10, 10}, {11, 20}, {12, 30}}},
      {"1:4=[10,0,0]:[11,0,0]", {{1, 10}, {2, 10}, {3, 10}, {4, 11}}},  // 10.67 is 10
      // Downwards the steps of -1/3 add up to just below 10 at the end.
      {"4:1=[10,0,0]:[11,0,0]", {{1, 11}, {2, 10}, {3, 10}, {4, 9}}},
      {"9=[200,0,0]", {{9, 200}}},
      // Black is 247: the first black from index 1 on.
      {"100:101=[0,0,0]", {{100, 247}, {101, 247}}},
      // Nothing matches index 255 either: (255,0,0) is 254.
      {"9=[255,0,0]", {{9, 254}}},
      // Colourising and tinting leave out the last index, and a range
      // written downwards or of one index does nothing.
      {"100:102=#[255,255,255]", {{100, 29}, {101, 30}}},  // 255 * 0.299 * 100 / 255 is 29.9
      {"102:100=#[255,0,0]", {}},
      {"100:100=#[255,0,0]", {}},
      {"100:102=@50[0,0,0]", {{100, 50}, {101, 50}}},
      {"200:201=@100[7,0,0]", {{200, 7}}},
      // Later parts win.
      {"1:4=20:23,3=1", {{1, 20}, {2, 21}, {3, 1}, {4, 23}}},
      {"3=1,1:4=20:23", {{1, 20}, {2, 21}, {3, 22}, {4, 23}}},
  };
  for (const auto& [text, pairs] : cases) ExpectTable(text, pairs);
}

TEST(EngineTranslation, KeepsThePresetsAsTheGamesPlayerTranslations) {
  const Playpal playpal = Scattered();
  const std::pair<std::string, int> presets[] = {
      {"green", 112}, {"gray", 96}, {"brown", 64}, {"red", 32}};
  for (const auto& [name, first] : presets) {
    const ColorMap table = Table(name, playpal);
    for (int i = 0; i < 256; ++i) {
      const int expected = i >= 112 && i <= 127 ? first + i - 112 : i;
      EXPECT_EQ(table[static_cast<size_t>(i)], expected) << name << " at " << i;
    }
  }
}

// The engine's nearest colour, written out here on its own: indices 1 to
// 254, squared distance, the first of equals.
uint8_t Nearest(const Playpal& playpal, int red, int green, int blue) {
  size_t best = 1;
  int bestDistance = 1 << 30;
  for (size_t i = 1; i <= 254; ++i) {
    const int dr = red - playpal[i * 3], dg = green - playpal[i * 3 + 1],
              db = blue - playpal[i * 3 + 2];
    if (dr * dr + dg * dg + db * db < bestDistance) {
      best = i;
      bestDistance = dr * dr + dg * dg + db * db;
    }
  }
  return static_cast<uint8_t>(best);
}

ColorMap Identity() {
  ColorMap map;
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(i);
  return map;
}

// Index 247 has index 0's colour, so it stands in for 0, whose own colour
// counts as black.
TEST(EngineTranslation, MatchesTheEnginesArithmeticOnAScatteredPalette) {
  Playpal playpal = Scattered();
  for (size_t channel = 0; channel < 3; ++channel) playpal[247 * 3 + channel] = playpal[channel];
  auto source = [&playpal](size_t i, size_t channel) {
    return i == 0 ? 0 : int{playpal[i * 3 + channel]};
  };
  auto entry = [](size_t i) { return i == 0 ? size_t{247} : i; };

  // A colour gradient from 20 to 60 over [40,200,7] to [250,3,99].
  ColorMap gradient = Identity();
  {
    double r = 40, g = 200, b = 7;
    const double rs = (250.0 - 40) / 40, gs = (3.0 - 200) / 40, bs = (99.0 - 7) / 40;
    for (size_t i = 20; i <= 60; ++i, r += rs, g += gs, b += bs) {
      gradient[i] = Nearest(playpal, static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
    }
  }
  EXPECT_EQ(Table("20:60=[40,200,7]:[250,3,99]", playpal), gradient);

  // Desaturated from 0 to 255 (index 0 stands in at 247) between
  // [0.25,1.5,0] and [2,0.1,1].
  ColorMap desaturated = Identity();
  for (size_t i = 0; i < 256; ++i) {
    const double intensity = (source(i, 0) * 77 + source(i, 1) * 143 + source(i, 2) * 37) / 256.0;
    const double start[3] = {0.25 * 255, 1.5 * 255, 0 * 255};
    const double span[3] = {2 - 0.25, 0.1 - 1.5, 1 - 0.0};
    int c[3];
    for (size_t k = 0; k < 3; ++k)
      c[k] = std::min(255, static_cast<int>(start[k] + intensity * span[k])) & 255;
    desaturated[entry(i)] = Nearest(playpal, c[0], c[1], c[2]);
  }
  EXPECT_EQ(Table("0:255=%[0.25,1.5,0]:[2,0.1,1]", playpal), desaturated);

  // Colourised from 0 to 254 (255 left out) with [255,128,30].
  ColorMap colourised = Identity();
  for (size_t i = 0; i < 255; ++i) {
    double gray = (source(i, 0) * 0.299 + source(i, 1) * 0.587 + source(i, 2) * 0.114) / 255.0;
    if (gray > 1.0) gray = 1.0;
    colourised[entry(i)] = Nearest(playpal, static_cast<int>(255 * gray),
                                   static_cast<int>(128 * gray), static_cast<int>(30 * gray));
  }
  EXPECT_EQ(Table("0:255=#[255,128,30]", playpal), colourised);
}

// The engine cuts a desaturated channel below 0 to -1 for the brightest
// colours when the ramp falls by more than 1, and -1 stored in a byte is 255.
TEST(EngineTranslation, KeepsTheEnginesByteWrapOfDesaturatedChannels) {
  Playpal playpal = RedRamp();
  playpal[200 * 3] = playpal[200 * 3 + 1] = playpal[200 * 3 + 2] = 255;  // white
  // Intensity of white is 255.996: 2 * 255 + 255.996 * (0 - 2) is -1.99.
  EXPECT_EQ(Table("200:200=%[2,2,2]:[0,0,0]", playpal)[200], 200);
  EXPECT_EQ(Table("200:200=%[1,1,1]:[0,0,0]", playpal)[200], 247);  // -0.996 cuts to 0
}

TEST(EngineTranslation, ChoosesTheStandInOfIndexZeroAsTheEngine) {
  // A second black: the first one after 0.
  EXPECT_EQ(Prepare(RedRamp()).standIn[0], 247);
  // Given the darkest colormap, only a black with the same darkest shade.
  Playpal twoBlacks = RedRamp();
  twoBlacks[9 * 3] = 0;
  std::array<uint8_t, 256> darkest{};
  darkest[9] = 5;
  EXPECT_EQ(PrepareEnginePalette(twoBlacks, std::nullopt).standIn[0], 9);
  EXPECT_EQ(PrepareEnginePalette(twoBlacks, darkest).standIn[0], 247);
  // No second black: the lower of the last equal pair becomes black, and
  // its own pixels go to its twin.
  Playpal pair = RedRamp();
  pair[247 * 3] = 247;
  pair[30 * 3] = 250;  // 30 and 250 are both (250,0,0)
  const EnginePalette made = Prepare(pair);
  EXPECT_EQ(made.standIn[0], 30);
  EXPECT_EQ(made.standIn[30], 250);
  EXPECT_EQ(made.colors[30], (Rgb{0, 0, 0}));
  // No equal pair at all: the nearest colour.
  Playpal distinct = RedRamp();
  distinct[247 * 3] = 247;
  EXPECT_EQ(Prepare(distinct).standIn[0], 1);
}

TEST(EngineTranslation, WritesPixelsAsTheEngineDrawsThem) {
  const EnginePalette palette = Prepare(RedRamp());
  auto pixels = [&palette](const std::string& text) {
    return SpritePixelMap(BuildEngineTable(ParseTranslation(text).value(), palette), palette);
  };
  // Pixels of index 0 are drawn as 247's entry, so they change with it...
  ColorMap map = pixels("247=5");
  EXPECT_EQ(map[0], 5);
  EXPECT_EQ(map[247], 5);
  // ...and stay 0 where the engine draws them unchanged.
  map = pixels("0:255=#[255,0,0]");
  EXPECT_EQ(map[0], 0);
  EXPECT_EQ(map[247], 247);
  EXPECT_EQ(map[100], 29);
  EXPECT_EQ(map[255], 255);  // left out
  map = pixels("112:127=96:111");
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(map[i], i >= 112 && i <= 127 ? i - 16 : i) << i;
  }
}

TEST(EngineTranslation, RecordsThePartThatDecidesEachEntry) {
  const EnginePalette palette = Prepare(RedRamp());
  const EngineTable table =
      BuildEngineTable(ParseTranslation("1:4=20:23,3=1,0=9,5=5").value(), palette);
  EXPECT_EQ(table.decidedBy[1], 0);
  EXPECT_EQ(table.decidedBy[3], 1);
  EXPECT_EQ(table.decidedBy[247], 2);
  EXPECT_EQ(table.decidedBy[5], 3);  // decided, though to itself
  EXPECT_EQ(table.decidedBy[0], -1);
  EXPECT_EQ(table.decidedBy[6], -1);
}

}  // namespace
}  // namespace core
