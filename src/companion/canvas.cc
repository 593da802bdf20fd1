/*
 * Stores the canvas as one vector of inks, row after row. Put, Fill and At accept any coordinates
 * because Inside filters them, but Row slices the vector unchecked.
 */
#include "companion/canvas.h"

namespace companion {

Canvas::Canvas(int64_t width, int64_t height, Ink background)
    : width_(width),
      height_(height),
      background_(background),
      inks_(static_cast<size_t>(width * height), background) {}

bool Canvas::Inside(int64_t x, int64_t y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

void Canvas::Put(int64_t x, int64_t y, Ink ink) {
  // On a canvas 10 wide, x 3 and y 2 give element 23.
  if (Inside(x, y)) inks_[static_cast<size_t>(y * width_ + x)] = ink;
}

void Canvas::Fill(int64_t left, int64_t top, int64_t width, int64_t height, Ink ink) {
  for (int64_t y = top; y < top + height; ++y) {
    for (int64_t x = left; x < left + width; ++x) Put(x, y, ink);
  }
}

Ink Canvas::At(int64_t x, int64_t y) const {
  return Inside(x, y) ? inks_[static_cast<size_t>(y * width_ + x)] : background_;
}

std::span<const Ink> Canvas::Row(int64_t y) const {
  return std::span(inks_).subspan(static_cast<size_t>(y * width_), static_cast<size_t>(width_));
}

}  // namespace companion
