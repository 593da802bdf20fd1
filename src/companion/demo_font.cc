/*
 * Draws the project's glyphs into picture lumps, one per character, in two colours on a
 * transparent ground. AddDemoFont walks the glyph table, and DrawGlyph turns a glyph's rows of '#'
 * into an encoded picture.
 */
#include "companion/demo_font.h"

#include <vector>

#include "companion/own_font.h"
#include "companion/sheet_font.h"
#include "core/game_profile.h"

namespace companion {
namespace {

constexpr int kGlyphWidth = kOwnGlyphWidth;
constexpr int kGlyphHeight = kOwnGlyphHeight;
// One cell of shadow, one of space: the game advances by a glyph's width.
constexpr int kPictureWidth = kGlyphWidth + 2;
// The extra row holds the shadow of the glyph's bottom row.
constexpr int kPictureHeight = kGlyphHeight + 1;

std::vector<uint8_t> DrawGlyph(const OwnGlyph& glyph, int ink, int shadow) {
  std::vector<int> pixels(kPictureWidth * kPictureHeight, core::kTransparentPixel);
  auto at = [&](int x, int y) -> int& {
    return pixels[static_cast<size_t>(y * kPictureWidth + x)];
  };
  // The whole shadow goes down before the ink: with '#' at (0, 0) and (1, 1), the first one's
  // shadow falls on (1, 1), where the ink must win.
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      if (glyph.rows[y][x] == '#') at(x + 1, y + 1) = shadow;
    }
  }
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      if (glyph.rows[y][x] == '#') at(x, y) = ink;
    }
  }
  return core::EncodePicture(kPictureWidth, kPictureHeight, 0, 0, pixels);
}

}  // namespace

void AddDemoFont(core::WadWriter& wad, int ink, int shadow) {
  for (const OwnGlyph& glyph : OwnGlyphs()) {
    wad.AddLump(core::FontLumpName(core::UntoldGame(), static_cast<unsigned char>(glyph.c)),
                DrawGlyph(glyph, ink, shadow));
  }
}

}  // namespace companion
