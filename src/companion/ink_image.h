// A picture drawn in inks at one pixel per unit and scaled only as its PNG is
// written: what the preview's sheet and the palette chart are made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "companion/canvas.h"
#include "companion/png_writer.h"
#include "core/palette.h"

namespace companion {

// The companion's own inks beside the file's palette. The checkerboard's
// squares are a fixed size in image pixels, whatever the scale, so its tone
// is chosen only as the image is written.
enum OwnInk : Ink {
  kBackgroundInk = kFirstOwnInk,
  kCheckerDarkInk,
  kCheckerLightInk,
  kHighlightInk,
  kWhiteInk,
  kBlackInk,
  kCheckerInk,  // either checker tone, by position
};

// An image's size limit: far above a real sprite set at the usual scales,
// and well inside what a PNG viewer takes.
constexpr int64_t kMaxImageSide = 1 << 15;
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

struct InkImage {
  Canvas canvas;
  core::Palette palette;    // what the inks 0 to 255 are
  int scale = 1;            // each canvas pixel is a scale x scale block of the image
  std::string description;  // the PNG's text, where the picture's own is cut
};

// Throws CommandError when a canvas of this size at `scale` would exceed the
// size limit, naming `what` and the largest scale that fits.
void RequireImageFits(int64_t width, int64_t height, int scale, const char* what);

// The colour of the image's pixel (x, y), the canvas scaled.
Rgb8 ImageColorAt(const InkImage& image, int64_t x, int64_t y);

// The image as a PNG: indexed, losslessly, when it has at most 256 colours.
std::vector<uint8_t> EncodeInkPng(const InkImage& image);

}  // namespace companion
