// A drawing surface of one pixel per sprite pixel, each holding an ink: a
// palette index or one of the sheet's own colours. The scaling to image
// pixels happens only as the PNG's rows are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace companion {

// 0 to 255: the file's palette index; from kFirstOwnInk on, the companion's own.
using Ink = uint16_t;
constexpr Ink kFirstOwnInk = 256;

class Canvas {
 public:
  // The size must be checked by the caller (the sheet's size limit).
  Canvas(int64_t width, int64_t height, Ink background);

  int64_t width() const { return width_; }
  int64_t height() const { return height_; }
  // Outside the canvas, Put draws nothing and At gives the background.
  void Put(int64_t x, int64_t y, Ink ink);
  void Fill(int64_t left, int64_t top, int64_t width, int64_t height, Ink ink);
  Ink At(int64_t x, int64_t y) const;
  // Row y, which must be inside the canvas.
  std::span<const Ink> Row(int64_t y) const;

 private:
  bool Inside(int64_t x, int64_t y) const;

  int64_t width_;
  int64_t height_;
  Ink background_;
  std::vector<Ink> inks_;
};

}  // namespace companion
