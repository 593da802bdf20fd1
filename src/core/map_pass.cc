/*
 * Resolves the recolor map against the palette once, before the loop, so each record costs only a
 * lookup in the finished colours.
 */
#include "core/map_pass.h"

#include "core/map_rule.h"

namespace table {

std::optional<support::Failure> RunMapPass(const RecolorMap& map, int32_t baseOffset,
                                           const Palette& palette, tool::PassIo& io) {
  const tool::ColorMap colors = ResolveRecolorMap(map, palette);
  return tool::RunPixelPass(
      [&colors, baseOffset](tool::PixelRecord record) {
        return tool::ApplyMapRule(colors, baseOffset, record);
      },
      io);
}

}  // namespace table
