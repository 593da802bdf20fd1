// The project's own small font: 3 x 5 pixels a character, the digits, the
// letters and '-'. The demo IWAD carries it as the game's font, and the
// palette chart numbers its cells with it, whatever the file holds.
#pragma once

#include <span>

namespace companion {

inline constexpr int kOwnGlyphWidth = 3;
inline constexpr int kOwnGlyphHeight = 5;

struct OwnGlyph {
  char c;
  const char* rows[kOwnGlyphHeight];  // '#' drawn, '.' not
};

std::span<const OwnGlyph> OwnGlyphs();

}  // namespace companion
