// A recolor map run through the tool's pass loop: every record's pixel gets
// the map's colour for the original colour the table holds.
#pragma once

#include <cstdint>
#include <optional>

#include "core/failure.h"
#include "core/palette.h"
#include "core/pixel_pass.h"
#include "core/recolor_map.h"

namespace table {

std::optional<support::Failure> RunMapPass(const RecolorMap& map, int32_t baseOffset,
                                           const Palette& palette, tool::PassIo& io);

}  // namespace table
