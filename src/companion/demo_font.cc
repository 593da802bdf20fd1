#include "companion/demo_font.h"

#include <vector>

#include "companion/sheet_font.h"

namespace table {
namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// One cell of shadow, one of space: the game advances by a glyph's width.
constexpr int kPictureWidth = kGlyphWidth + 2;
constexpr int kPictureHeight = kGlyphHeight + 1;

struct GlyphRows {
  char c;
  const char* rows[kGlyphHeight];
};

constexpr GlyphRows kGlyphs[] = {
    {'-', {"...", "...", "###", "...", "..."}}, {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}}, {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}}, {'6', {".##", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}}, {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}}, {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}}, {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}}, {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}}, {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..#", "..#", "..#", "#.#", ".#."}}, {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}}, {'M', {"#.#", "###", "###", "#.#", "#.#"}},
    {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}}, {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}}, {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'W', {"#.#", "#.#", "###", "###", "#.#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}},
};

std::vector<uint8_t> DrawGlyph(const GlyphRows& glyph, int ink, int shadow) {
  std::vector<int> pixels(kPictureWidth * kPictureHeight, kTransparentPixel);
  auto at = [&](int x, int y) -> int& {
    return pixels[static_cast<size_t>(y * kPictureWidth + x)];
  };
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
  return EncodePicture(kPictureWidth, kPictureHeight, 0, 0, pixels);
}

}  // namespace

void AddDemoFont(WadWriter& wad, int ink, int shadow) {
  for (const GlyphRows& glyph : kGlyphs) {
    wad.AddLump(FontLumpName(static_cast<unsigned char>(glyph.c)), DrawGlyph(glyph, ink, shadow));
  }
}

}  // namespace table
