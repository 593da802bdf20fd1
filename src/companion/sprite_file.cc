#include "companion/sprite_file.h"

#include "companion/file_io.h"

namespace table {

SpriteFile ReadSpriteFile(const std::string& path) {
  FileReader reader(path);
  ReadPart read = [&reader](uint64_t offset, uint64_t size) { return reader.Read(offset, size); };
  SpriteFile file;
  file.size = reader.size();
  file.directory = ReadWadDirectory(reader.size(), read);
  file.sprites = DecodePlayerSprites(
      file.directory, [&read](const Lump& lump) { return read(lump.offset, lump.size); });
  file.palette = ReadPalette(file.directory, read);
  return file;
}

}  // namespace table
