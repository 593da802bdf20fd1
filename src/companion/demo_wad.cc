/*
 * Builds a complete IWAD in memory: a computed palette, six frames of one figure, and a font.
 * MakeDemoWad lays out the lumps and has DrawMarine paint a new Frame for each Pose, from boxes
 * and ellipses whose colours are palette indices made by Color. Later shapes cover earlier ones,
 * so the order of the drawing calls is part of the picture. The gap after the palette fixes where
 * the sprites begin in the file.
 */
#include "companion/demo_wad.h"

#include <algorithm>
#include <array>
#include <string>

#include "companion/command_error.h"
#include "companion/demo_font.h"
#include "core/game_profile.h"
#include "core/wad_writer.h"

namespace companion {
namespace {

constexpr int kRampLength = 16;
constexpr int kWidth = 32;
constexpr int kHeight = 56;

// Sixteen ramps of sixteen shades, dark to light; the armor's ramp sits at
// 112 to 127, inside the band that partial coverage keeps.
enum Ramp {
  kGray = 0,
  kSkin = 1,
  kBrown = 2,
  kOrange = 4,
  kYellow = 5,
  kGreen = 7,
  kTeal = 8,
  kSteel = 14
};

// Each row is the light end of one ramp, in the order of the Ramp values; ramps without a name
// there still fill their 16 indices.
constexpr std::array<std::array<int, 3>, 16> kRampLight = {{
    {255, 255, 255},
    {255, 200, 160},
    {170, 110, 60},
    {255, 40, 30},
    {255, 140, 30},
    {255, 240, 80},
    {170, 170, 60},
    {80, 230, 70},
    {40, 200, 170},
    {90, 220, 255},
    {60, 90, 255},
    {170, 70, 230},
    {255, 110, 190},
    {220, 190, 130},
    {150, 170, 200},
    {200, 150, 255},
}};

std::vector<uint8_t> MakePalette() {
  std::vector<uint8_t> palette;
  for (int ramp = 0; ramp < 16; ++ramp) {
    for (int shade = 0; shade < kRampLength; ++shade) {
      // Gray starts at black; the others start at 12 percent, so that their darkest shade keeps
      // some hue: green's 230 becomes 27.
      double level = ramp == kGray ? shade / 15.0 : 0.12 + 0.88 * shade / 15.0;
      for (int channel : kRampLight[static_cast<size_t>(ramp)])
        palette.push_back(static_cast<uint8_t>(channel * level));
    }
  }
  return palette;
}

// Clamping keeps a shade in its own ramp: green at 16 would otherwise be index 128, the first
// teal.
int Color(Ramp ramp, int shade) {
  return ramp * kRampLength + std::clamp(shade, 0, kRampLength - 1);
}

// A frame being drawn: row-major indices, transparent until painted.
class Frame {
 public:
  Frame() : pixels_(kWidth * kHeight, core::kTransparentPixel) {}

  // A box lit from the left: shades fall from `light` towards `light - 6`.
  void Box(int left, int top, int right, int bottom, Ramp ramp, int light) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        // Over columns 8 to 24, light 14 falls to 8. A box one column wide has no fall, which also
        // avoids a division by zero.
        int fall = right > left ? 6 * (x - left) / (right - left) : 0;
        Put(x, y, Color(ramp, light - fall));
      }
    }
  }

  void Blob(int cx, int cy, int rx, int ry, Ramp ramp, int light) {
    for (int y = cy - ry; y <= cy + ry; ++y) {
      for (int x = cx - rx; x <= cx + rx; ++x) {
        int dx = x - cx;
        int dy = y - cy;
        if (dx * dx * ry * ry + dy * dy * rx * rx > rx * rx * ry * ry) continue;
        // The shade drops towards the right and, below the centre only, by one more each row: the
        // helmet's light of 15 is 11 at its right edge and 7 at its lowest pixel.
        Put(x, y, Color(ramp, light - (dx + rx) * 5 / (2 * rx + 1) - std::max(0, dy)));
      }
    }
  }

  std::vector<uint8_t> Encode() const {
    return core::EncodePicture(kWidth, kHeight, kWidth / 2, kHeight - 4, pixels_);
  }

 private:
  void Put(int x, int y, int index) {
    // Without the test on x, column 32 would land in column 0 of the row below.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
      pixels_[static_cast<size_t>(y * kWidth + x)] = index;
  }

  std::vector<int> pixels_;
};

struct Pose {
  int leftStride = 0;  // how far the left leg is lifted
  int rightStride = 0;
  bool aiming = false;  // gun raised to the shoulder
  bool flash = false;   // muzzle flash
};

void DrawLegs(Frame& frame, const Pose& pose) {
  // A stride shortens the leg and lifts the boot by as many rows, so the two stay joined: at 3 the
  // leg ends on row 46 and the boot covers 47 to 52.
  frame.Box(9, 33, 15, 49 - pose.leftStride, kGreen, 9);
  frame.Box(17, 33, 23, 49 - pose.rightStride, kGreen, 8);
  frame.Box(8, 50 - pose.leftStride, 15, 55 - pose.leftStride, kBrown, 7);
  frame.Box(17, 50 - pose.rightStride, 24, 55 - pose.rightStride, kBrown, 6);
}

void DrawBody(Frame& frame) {
  frame.Box(8, 14, 24, 30, kGreen, 14);
  frame.Blob(8, 16, 4, 3, kGreen, 15);
  frame.Blob(24, 16, 4, 3, kGreen, 12);
  frame.Box(8, 30, 24, 32, kBrown, 9);
  frame.Box(15, 30, 17, 32, kYellow, 12);  // buckle
  frame.Box(13, 12, 19, 13, kSkin, 10);    // neck
}

void DrawHead(Frame& frame) {
  frame.Blob(16, 7, 6, 6, kGreen, 15);
  frame.Box(12, 6, 20, 11, kSkin, 13);
  frame.Box(12, 7, 20, 8, kTeal, 2);  // visor: 128 to 130, the band's upper edge
}

void DrawArmsAndGun(Frame& frame, const Pose& pose) {
  // Grip and flash are placed from gunTop, so they move with the gun; the arms stay where they are
  // in both poses.
  int gunTop = pose.aiming ? 19 : 24;
  frame.Box(3, 16, 7, 29, kGreen, 13);
  frame.Box(25, 16, 29, 29, kGreen, 10);
  frame.Box(3, 30, 7, 33, kBrown, 8);
  frame.Box(10, gunTop, 27, gunTop + 3, kSteel, 12);
  frame.Box(10, gunTop + 4, 13, gunTop + 7, kGray, 5);  // grip
  if (pose.flash) {
    frame.Blob(29, gunTop + 1, 2, 3, kOrange, 14);
    frame.Blob(29, gunTop + 1, 1, 1, kYellow, 15);
  }
}

std::vector<uint8_t> DrawMarine(const Pose& pose) {
  Frame frame;
  DrawLegs(frame, pose);
  DrawBody(frame);
  DrawHead(frame);
  DrawArmsAndGun(frame, pose);
  return frame.Encode();
}

// Room for the palette, so the sprites land past DOOM II's base offset.
constexpr size_t kSpriteStart = 1536 * 1024;
static_assert(kSpriteStart > static_cast<size_t>(core::kDoom2Base));

}  // namespace

std::vector<uint8_t> MakeDemoWad() {
  // A DOOM file, its lumps named as DOOM names them.
  const core::SpriteConventions& game = core::UntoldGame();
  const std::string player(game.playerSpritePrefixes.front());
  core::WadWriter wad;
  std::vector<uint8_t> palette = MakePalette();
  wad.AddLump(std::string(game.paletteLump), palette);
  // The 12 is the size of the WAD header. Header, palette (768 bytes) and gap add up to
  // kSpriteStart, and the marker after them is empty, so the first frame begins there.
  wad.AddGap(kSpriteStart - 12 - palette.size());
  wad.AddLump(std::string(game.spriteStartMarkers.front()), {});
  wad.AddLump(player + "A1", DrawMarine({}));
  wad.AddLump(player + "B1", DrawMarine({3, 0, false, false}));
  wad.AddLump(player + "C1", DrawMarine({}));
  wad.AddLump(player + "D1", DrawMarine({0, 3, false, false}));
  wad.AddLump(player + "E1", DrawMarine({0, 0, true, false}));
  wad.AddLump(player + "F1", DrawMarine({0, 0, true, true}));
  wad.AddLump(std::string(game.spriteEndMarkers.front()), {});
  AddDemoFont(wad, Color(kGray, 15), Color(kGray, 1));  // after the sprites, which keep their place
  return OrThrow(wad.Finish("IWAD"));
}

}  // namespace companion
