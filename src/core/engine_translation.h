// A translation resolved as the ZDoom family's engines resolve it, so that
// what this tool writes into the sprites is what the engine would draw with
// the same string. The engine's rules, each of which this follows:
// - it holds index 0 for transparency: a picture's pixels of index 0 stand
//   for another index of the same colour (the first such, or one it makes),
//   and a translation never writes its own entry 0;
// - a colour is matched over indices 1 to 254 by squared distance, the first
//   exact or nearest one winning;
// - gradients step in doubles from the first colour and cut each channel to
//   a whole number, tints step in floats, as the engine's code does;
// - colourised and tinted ranges leave out their last index and do nothing
//   when written downwards;
// - parts apply in order, and a later one wins where they overlap.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/color_map.h"
#include "core/translation.h"

namespace core {

// The palette as the engine holds it once loaded: its colours (index 0 made
// black, for it is transparent) and where each index's pixels stand.
struct EnginePalette {
  std::array<Rgb, 256> colors;
  ColorMap standIn;  // identity but for index 0 (and the index made its twin)
};

// `lastColormap` is the COLORMAP lump's darkest map (256 bytes), which the
// engine consults in choosing index 0's stand-in; a file without COLORMAP
// passes none.
EnginePalette PrepareEnginePalette(std::span<const uint8_t, 768> playpal,
                                   std::optional<std::span<const uint8_t, 256>> lastColormap);

// The engine's nearest colour: indices 1 to 254 only.
int PickEngineColor(const EnginePalette& palette, int red, int green, int blue);

// The engine's translation table, index for index, and for each entry the
// part (0-based) that wrote it last, or -1.
struct EngineTable {
  ColorMap remap;
  std::array<int, 256> decidedBy;
};
EngineTable BuildEngineTable(const Translation& translation, const EnginePalette& palette);

// What to write into a picture's pixels so that an engine drawing them
// untranslated shows what it shows drawing the originals translated: the
// table's entry for each pixel's stand-in, and the pixel itself wherever the
// engine would draw it unchanged.
ColorMap SpritePixelMap(const EngineTable& table, const EnginePalette& palette);

}  // namespace core
