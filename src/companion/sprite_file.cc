#include "companion/sprite_file.h"

#include "core/file_names.h"
#include "core/input_error.h"

namespace table {

SpriteFile ReadSpriteFile(const WadSource& file, const std::string& path,
                          std::optional<int32_t> base) {
  SpriteFile read;
  read.directory = OrThrow(ReadWadDirectory(file));
  read.sprites = OrThrow(DecodePlayerSprites(read.directory, file));
  read.base = OrThrow(ChooseBaseOffset(FileNameOf(path), file.size(), base));
  return read;
}

PreparedRecolor PrepareRecolor(const Arguments& arguments, const RecolorChoice& choice,
                               const WadSource& file, Misfits misfits) {
  return PrepareRecolor(file, arguments.wadPath, arguments.tablePath, arguments.base, choice,
                        misfits);
}

void DescribeBase(const BaseChoice& base, std::ostream& out) {
  out << "Base offset " << base.baseOffset << " (" << base.reason << ")\n";
}

}  // namespace table
