#include "companion/preview_command.h"

#include "companion/file_io.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/memory_pass.h"
#include "core/palette.h"
#include "core/recolor_choice.h"

namespace table {
namespace {

SheetLabels PreviewLabels(const WadSource& file, const SpriteFile& wad,
                          const std::string& afterTitle) {
  SheetLabels labels;
  labels.font = SheetFont::FromFile(file, wad.directory);
  labels.after = "after " + afterTitle;
  return labels;
}

// The sheet of one pass over the file's copy in memory, whatever rule the
// pass ran, as a PNG file; `passName` says what ran.
int WritePreview(const Arguments& arguments, const Palette& palette, const SpriteFile& wad,
                 const PreviewPass& pass, const std::string& passName, const SheetLabels& labels,
                 std::ostream& out) {
  RefuseToOverwrite(arguments.wadPath, arguments.outputPath);
  Sheet sheet = RenderSheet(wad.sprites, pass.after, palette, labels, arguments.scale);
  WriteFileAtomically(arguments.outputPath, EncodeInkPng(sheet));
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

}  // namespace

int RunPreview(const Arguments& arguments, std::ostream& out) {
  RecolorChoice choice = ChooseRecolor(arguments.argument, arguments.map);
  std::vector<uint8_t> bytes = ReadFileBytes(arguments.wadPath);
  SpriteFile wad = ReadSpriteFile(MemoryWadSource(bytes), arguments.wadPath, arguments.base);
  RequirePlayerSprites(wad.sprites, arguments.wadPath);
  // A scale too large for these sprites is refused before the pass and the
  // drawing.
  const SheetLabels labels = PreviewLabels(MemoryWadSource(bytes), wad, choice.title);
  RequireSheetFits(wad.sprites, labels, arguments.scale);
  std::string tablePath = TablePathFor(arguments.tablePath, arguments.wadPath);
  std::vector<uint8_t> tableBytes = ReadFileBytes(tablePath);
  RefuseToOverwrite(tablePath, arguments.outputPath);
  const Palette palette = ChoosePalette(wad.directory, MemoryWadSource(bytes), arguments.wadPath,
                                        arguments.palettePath);
  PreviewPass pass = RunRecolorInMemory(choice, wad.base.baseOffset, palette, tableBytes, bytes);
  return WritePreview(arguments, palette, wad, pass, choice.label, labels, out);
}

}  // namespace table
