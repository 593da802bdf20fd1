#include "companion/sprite_file.h"

#include "core/file_names.h"

namespace table {

SpriteFile ReadSpriteFile(const WadSource& file, const std::string& path,
                          std::optional<int32_t> base) {
  SpriteFile read;
  read.directory = ReadWadDirectory(file);
  read.sprites = DecodePlayerSprites(read.directory, file);
  read.base = ChooseBaseOffset(FileNameOf(path), file.size(), base);
  return read;
}

PreparedRecolor PrepareRecolor(const Arguments& arguments, const RecolorChoice& choice,
                               const WadSource& file, Misfits misfits) {
  return PrepareRecolor(file, arguments.wadPath, arguments.tablePath, arguments.base, choice,
                        misfits, arguments.palettePath);
}

void ReportCounts(const CheckCounts& counts, std::ostream& out) {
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

void DescribeBase(const BaseChoice& base, std::ostream& out) {
  out << "Base offset " << base.baseOffset << " (" << base.reason << ")\n";
}

}  // namespace table
