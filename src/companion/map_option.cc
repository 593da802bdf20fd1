#include "companion/map_option.h"

#include <string>
#include <vector>

#include "companion/input_error.h"
#include "core/wad_source.h"

namespace table {

std::optional<MapSource> MapSourceOf(const Arguments& arguments) {
  if (arguments.map && arguments.mapFile) throw InputError("give --map or --map-file, not both");
  if (!arguments.mapName.empty() && !arguments.mapFile) {
    throw InputError("--name picks a translation of a --map-file; give the file too");
  }
  if (arguments.map) return MapSource{*arguments.map, std::nullopt, ""};
  if (!arguments.mapFile) return std::nullopt;
  const std::vector<uint8_t> bytes = OrThrow(ReadFileBytes(*arguments.mapFile));
  return MapSource{std::string(bytes.begin(), bytes.end()), *arguments.mapFile, arguments.mapName};
}

RecolorChoice ChooseRecolorFor(const Arguments& arguments) {
  return OrThrow(ChooseRecolor(arguments.argument, MapSourceOf(arguments)));
}

}  // namespace table
