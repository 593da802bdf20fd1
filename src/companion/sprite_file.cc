#include "companion/sprite_file.h"

#include "companion/input_error.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/wad_source.h"

namespace companion {

SpriteFile ReadSpriteFile(const core::WadSource& file, const std::string& path,
                          std::optional<int32_t> base) {
  SpriteFile read;
  read.directory = OrThrow(core::ReadWadDirectory(file));
  read.sprites = OrThrow(core::DecodePlayerSprites(read.directory, file));
  read.base = OrThrow(core::ChooseBaseOffset(core::FileNameOf(path), file.size(), base));
  return read;
}

core::RecolorSources SourcesOf(const Arguments& arguments) {
  return {arguments.wadPath, arguments.tablePath, arguments.base, arguments.palettePath};
}

core::RecolorRequest RecolorRequestFor(const Arguments& arguments, bool runsMap,
                                       core::Misfits misfits) {
  core::RecolorRequest request;
  request.sources = SourcesOf(arguments);
  request.runsMap = runsMap;
  request.misfits = misfits;
  return request;
}

void ReportCounts(const core::CheckCounts& counts, std::ostream& out) {
  out << "records: " << counts.records << "\n"
      << "skipped: " << counts.skipped << "\n"
      << "inside sprite pixels: " << counts.inside << "\n"
      << "outside: " << counts.outside << "\n"
      << "equal to original: " << counts.equal << "\n"
      << "recolored: " << counts.recolored << "\n";
  if (counts.storedZero > 0) {
    out << "stored color 0 (tintor2 stops there with error 5): " << counts.storedZero << "\n";
  }
  if (counts.trailingBytes > 0) {
    out << "the table ends in a partial record of " << counts.trailingBytes << " bytes\n";
  }
}

void DescribeBase(const core::BaseChoice& base, std::ostream& out) {
  out << "Base offset " << base.baseOffset << " (" << base.reason << ")\n";
}

SpritesAndPalette ReadSpritesAndPalette(const std::string& path) {
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(path));
  SpritesAndPalette read;
  read.size = file.size();
  read.directory = OrThrow(core::ReadWadDirectory(file));
  read.sprites = OrThrow(core::DecodePlayerSprites(read.directory, file));
  if (core::FindLump(read.directory, core::DoomSprites().paletteLump)) {
    read.palette = OrThrow(core::ReadPalette(read.directory, file));
  }
  return read;
}

}  // namespace companion
