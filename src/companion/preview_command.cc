#include "companion/preview_command.h"

#include <utility>

#include "companion/file_io.h"
#include "companion/map_option.h"
#include "companion/png_writer.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/memory_pass.h"
#include "core/palette.h"
#include "core/recolor_choice.h"

namespace table {
namespace {

// The sheet of one pass over the file's copy in memory, whatever rule the
// pass ran, as a PNG file; `passName` says what ran, `afterTitle` heads the
// after half.
int WritePreview(const Arguments& arguments, const std::vector<uint8_t>& bytes,
                 const SpriteFile& wad, const PreviewPass& pass, const std::string& passName,
                 const std::string& afterTitle, SheetSwatch swatch, std::ostream& out) {
  RequirePlayerSprites(wad.sprites, arguments.wadPath);
  RefuseToOverwrite(arguments.wadPath, arguments.outputPath);
  SheetLabels labels;
  MemoryWadSource file(bytes);
  labels.font = SheetFont::FromFile(file, wad.directory);
  labels.after = "after " + afterTitle;
  labels.swatch = std::move(swatch);
  RgbaImage sheet = RenderSheet(wad.sprites, pass.after, ReadPalette(wad.directory, file), labels,
                                arguments.scale);
  WriteFileAtomically(arguments.outputPath, EncodePng(sheet));
  out << "Wrote " << arguments.outputPath << ": " << wad.sprites.frames.size()
      << " frames, before (left) and after " << passName << " (right)\n";
  if (pass.bytesPastEnd > 0) {
    out << pass.bytesPastEnd << " bytes would be written past the end of the file\n";
  }
  if (pass.failure) {
    out << passName << " would stop with " << support::DescribeError(pass.failure->errorNumber)
        << "; the after images show the bytes written until then\n";
    return kStatusBadResult;
  }
  return kStatusFits;
}

// Each index a map changes and what into, as the pixels take it.
SheetSwatch SwatchOf(const RecolorChoice& choice, const Palette& palette) {
  SheetSwatch swatch;
  if (!choice.map) return swatch;
  const tool::ColorMap colors = ResolveTranslation(*choice.map, palette);
  for (size_t i = 0; i < colors.size(); ++i) {
    if (colors[i] != i) swatch.emplace_back(static_cast<uint8_t>(i), colors[i]);
  }
  return swatch;
}

}  // namespace

int RunPreview(const Arguments& arguments, std::ostream& out) {
  RecolorChoice choice = ChooseRecolorFor(arguments);
  std::vector<uint8_t> bytes = ReadFileBytes(arguments.wadPath);
  SpriteFile wad = ReadSpriteFile(MemoryWadSource(bytes), arguments.wadPath, arguments.base);
  std::string tablePath = TablePathFor(arguments.tablePath, arguments.wadPath);
  std::vector<uint8_t> tableBytes = ReadFileBytes(tablePath);
  RefuseToOverwrite(tablePath, arguments.outputPath);
  Palette palette =
      choice.NeedsPalette() ? ReadPalette(wad.directory, MemoryWadSource(bytes)) : Palette{};
  PreviewPass pass = RunRecolorInMemory(choice, wad.base.baseOffset, palette, tableBytes, bytes);
  return WritePreview(arguments, bytes, wad, pass, choice.label, choice.title,
                      SwatchOf(choice, palette), out);
}

}  // namespace table
