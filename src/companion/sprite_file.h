// A game data file's directory, player sprites and base offset, read in
// parts: what build, check and preview need, in memory that does not grow
// with the file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "companion/command.h"
#include "core/base_offset.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/prepared_recolor.h"
#include "core/recolor_choice.h"
#include "core/wad.h"

namespace companion {

struct SpriteFile {
  core::Wad directory;
  core::PlayerSprites sprites;
  core::BaseChoice base;
};

SpriteFile ReadSpriteFile(const core::WadSource& file, const std::string& path,
                          std::optional<int32_t> base);

void DescribeBase(const core::BaseChoice& base, std::ostream& out);

// The check's counts, a line each, as check prints them.
void ReportCounts(const core::CheckCounts& counts, std::ostream& out);

// The player sprites and the palette, for the commands that look at a file
// without a table and so need no base offset (map, info). A mod's sprite
// PWAD often has no palette of its own.
struct SpritesAndPalette {
  uint64_t size = 0;
  core::Wad directory;
  core::PlayerSprites sprites;
  std::optional<core::Palette> palette;
};

// Throws InputError for a file that cannot be read or is no well-formed WAD.
SpritesAndPalette ReadSpritesAndPalette(const std::string& path);

// The files and base the command line names.
core::RecolorSources SourcesOf(const Arguments& arguments);

// The recolor the command line asks for: its file, table, palette and base;
// `runsMap` for a map, which needs the palette.
core::RecolorRequest RecolorRequestFor(const Arguments& arguments, bool runsMap,
                                       core::Misfits misfits);

// A step's value; or, having printed why nothing is written, none.
template <typename T>
const T* Unrefused(const core::OrRefusal<T>& outcome, std::ostream& out) {
  if (const core::Refusal* refusal = std::get_if<core::Refusal>(&outcome)) {
    core::ReportRefusal(*refusal, out);
    return nullptr;
  }
  return &std::get<T>(outcome);
}

}  // namespace companion
