// The preview: the tool's own pass run on a memory copy of the file, and the
// player sprites rendered before and after it as one RGBA sheet.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "table/picture.h"
#include "tool/pixel_pass.h"
#include "tool/run_settings.h"

namespace table {

// The settings `tintor2 ARGUMENT` would run with. Throws InputError for an
// argument that would not reach the pass (help, version, a bad number, none).
tool::RunSettings SettingsForArgument(std::string_view argument);

struct PreviewPass {
  std::vector<uint8_t> after;  // the file as the pass leaves it
  std::optional<tool::PassFailure> failure;
  uint64_t bytesPastEnd = 0;  // writes that would lengthen the file; not kept here
};

PreviewPass RunPassInMemory(const tool::RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file);

using Palette = std::array<uint8_t, 768>;

// The first palette of PLAYPAL. Throws InputError when there is none.
Palette ReadPalette(std::span<const uint8_t> file);

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel
};

// Frames side by side in rows; each row of frames shows the before images
// above the after images. The layout and the before images come from
// `sprites` (decoded from the before file); the after images take each
// pixel's byte from `after`, the whole file after a pass. Throws InputError
// when the sheet would be too large.
RgbaImage RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                      const Palette& palette, int scale);

std::vector<uint8_t> EncodePng(const RgbaImage& image);

}  // namespace table
