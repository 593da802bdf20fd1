#include "companion/preview_command.h"

#include <utility>

#include "companion/file_io.h"
#include "companion/input_error.h"
#include "companion/map_option.h"
#include "companion/png_writer.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "companion/sprite_file.h"
#include "core/palette.h"

namespace table {

namespace {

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
  const FileWadSource file = OrThrow(FileWadSource::Open(arguments.wadPath));
  PreparedRecolor prepared = PrepareRecolor(arguments, choice, file, Misfits::kCounted);
  RefuseToOverwrite(prepared.tablePath, arguments.outputPath);
  OrThrow(RequirePlayerSprites(prepared.sprites, arguments.wadPath));
  RefuseToOverwrite(arguments.wadPath, arguments.outputPath);
  SheetLabels labels;
  labels.font = SheetFont::FromFile(file, prepared.directory);
  labels.after = "after " + choice.title;
  const Palette palette = OrThrow(ReadPalette(prepared.directory, file));
  labels.swatch = SwatchOf(choice, palette);
  RgbaImage sheet = RenderSheet(prepared.sprites, prepared.after, palette, labels, arguments.scale);
  WriteFileAtomically(arguments.outputPath, EncodePng(sheet));
  out << "Wrote " << arguments.outputPath << ": " << prepared.sprites.frames.size()
      << " frames, before (left) and after " << choice.label << " (right)\n";
  if (prepared.bytesPastEnd > 0) {
    out << prepared.bytesPastEnd << " bytes would be written past the end of the file\n";
  }
  if (prepared.failure) {
    out << choice.label << " would stop with " << support::DescribeFailure(*prepared.failure)
        << "; the after images show the bytes written until then\n";
    return kStatusBadResult;
  }
  return kStatusFits;
}

}  // namespace table
