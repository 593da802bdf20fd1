/*
 * Builds a small bitmap font, from the game's lumps or from the built-in glyphs, and measures,
 * cuts and draws text with it. Both builders fill one glyph array indexed from kFirst, and a glyph
 * of width 0 counts as absent. Width and Draw advance by the same amounts, which is what lets
 * callers centre text by its measured width.
 */
#include "companion/sheet_font.h"

#include <algorithm>

#include "companion/own_font.h"
#include "core/game_profile.h"
#include "core/picture.h"
#include "platform/ascii.h"

namespace companion {
namespace {

constexpr int kMaxGlyphSide = 32;

}  // namespace

SheetFont SheetFont::FromFile(const core::WadSource& file, const core::Wad& wad) {
  SheetFont font;
  font.spaceWidth_ = core::GameOf(wad).fontSpaceWidth;
  for (char c = kFirst; c <= kLast; ++c) {
    std::optional<core::Lump> lump =
        core::FindLump(wad, core::FontLumpName(core::GameOf(wad), static_cast<unsigned char>(c)));
    // A missing character leaves a gap in the font, but a picture that is broken or over 32 pixels
    // on a side gives up the whole font. With no lump found the height stays 0, so the font is
    // empty.
    if (!lump) continue;
    core::Result<core::Picture> picture = core::DecodePicture(file, *lump);
    if (!picture) return SheetFont{};
    if (picture->width > kMaxGlyphSide || picture->height > kMaxGlyphSide) return SheetFont{};
    Glyph& glyph = font.glyphs_[static_cast<size_t>(c - kFirst)];
    glyph.width = picture->width;
    for (int x = 0; x < picture->width; ++x) {
      for (const core::ColumnPixel& pixel : picture->ColumnAt(x))
        glyph.pixels.push_back({x, pixel.y, pixel.index});
    }
    font.height_ = std::max(font.height_, picture->height);
  }
  return font;
}

SheetFont SheetFont::Own() {
  SheetFont font;
  font.height_ = kOwnGlyphHeight;
  for (const OwnGlyph& own : OwnGlyphs()) {
    // Each built-in character must lie between kFirst and kLast, since the index is not checked
    // here.
    Glyph& glyph = font.glyphs_[static_cast<size_t>(own.c - kFirst)];
    glyph.width = kOwnGlyphWidth + 1;
    for (int y = 0; y < kOwnGlyphHeight; ++y) {
      for (int x = 0; x < kOwnGlyphWidth; ++x) {
        if (own.rows[y][x] == '#') glyph.pixels.push_back({x, y, 0});
      }
    }
  }
  return font;
}

const SheetFont::Glyph* SheetFont::GlyphOf(char c) const {
  // Upper case comes before the range check, so 'a' finds the glyph of 'A' at index 32. Null
  // covers spaces, characters out of range and missing glyphs.
  c = platform::ToAsciiUpper(c);
  if (c < kFirst || c > kLast) return nullptr;
  const Glyph& glyph = glyphs_[static_cast<size_t>(c - kFirst)];
  return glyph.width > 0 ? &glyph : nullptr;
}

int64_t SheetFont::Width(std::string_view text) const {
  if (empty()) return 0;
  int64_t width = 0;
  for (char c : text) {
    const Glyph* glyph = GlyphOf(c);
    width += glyph ? glyph->width : spaceWidth_;
  }
  return width;
}

std::string SheetFont::Cut(std::string_view text, int64_t maxWidth) const {
  if (Width(text) <= maxWidth) return std::string(text);
  constexpr std::string_view kEllipsis = "...";
  // With a limit of 320 and dots 4 wide, 308 remains for the text; the character that would pass
  // it is dropped with all after it.
  const int64_t room = maxWidth - Width(kEllipsis);
  int64_t width = 0;
  size_t kept = 0;
  for (; kept < text.size(); ++kept) {
    width += Width(text.substr(kept, 1));
    if (width > room) break;
  }
  return std::string(text.substr(0, kept)) + std::string(kEllipsis);
}

void SheetFont::Draw(std::string_view text, int64_t left, int64_t top,
                     const std::function<void(int64_t, int64_t, uint8_t)>& put) const {
  for (char c : text) {
    const Glyph* glyph = GlyphOf(c);
    if (!glyph) {
      left += spaceWidth_;
      continue;
    }
    for (const Glyph::Pixel& pixel : glyph->pixels) put(left + pixel.x, top + pixel.y, pixel.index);
    left += glyph->width;
  }
}

}  // namespace companion
