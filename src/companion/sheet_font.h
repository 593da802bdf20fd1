// The game's own small font (the STCFN lumps: one picture per character from
// '!' to '_'), for the preview's labels. A file without it, or with a broken
// one, gets no labels rather than a failure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/wad.h"

namespace companion {

class SheetFont {
 public:
  // The font of the file's game (core::FontLumpName); empty when it has none.
  static SheetFont FromFile(const core::WadSource& file, const core::Wad& wad);
  // The project's own font, a space after each character, every pixel of
  // index 0: for text drawn in an ink of the caller's choice.
  static SheetFont Own();

  bool empty() const { return height_ == 0; }
  int height() const { return height_; }
  // Letters are drawn in upper case, the only case the font has. An empty
  // font draws nothing, in no room.
  int64_t Width(std::string_view text) const;
  // `text` where it is at most `maxWidth` wide, else its longest start that
  // fits with "..." after it.
  std::string Cut(std::string_view text, int64_t maxWidth) const;
  // Calls `put` with each opaque pixel of the text, from its top left
  // corner, and the palette index the font gives it.
  void Draw(std::string_view text, int64_t left, int64_t top,
            const std::function<void(int64_t, int64_t, uint8_t)>& put) const;

 private:
  struct Glyph {
    int width = 0;
    struct Pixel {
      int x = 0;
      int y = 0;
      uint8_t index = 0;
    };
    std::vector<Pixel> pixels;
  };
  static constexpr char kFirst = '!';
  static constexpr char kLast = '_';

  const Glyph* GlyphOf(char c) const;

  std::array<Glyph, kLast - kFirst + 1> glyphs_{};
  int height_ = 0;
  int spaceWidth_ = 4;  // the fonts have no space glyph: the game's advance
};

}  // namespace companion
