#include "companion/preview_command.h"

#include "companion/file_io.h"
#include "companion/png_writer.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "companion/sprite_file.h"
#include "core/input_error.h"
#include "core/palette.h"

namespace table {

int RunPreview(const Arguments& arguments, std::ostream& out) {
  RecolorChoice choice = OrThrow(ChooseRecolor(arguments.argument, arguments.map));
  const FileWadSource file = OrThrow(FileWadSource::Open(arguments.wadPath));
  PreparedRecolor prepared = PrepareRecolor(arguments, choice, file, Misfits::kCounted);
  RefuseToOverwrite(prepared.tablePath, arguments.outputPath);
  OrThrow(RequirePlayerSprites(prepared.sprites, arguments.wadPath));
  RefuseToOverwrite(arguments.wadPath, arguments.outputPath);
  SheetLabels labels;
  labels.font = SheetFont::FromFile(file, prepared.directory);
  labels.after = "after " + choice.title;
  RgbaImage sheet =
      RenderSheet(prepared.sprites, prepared.after, OrThrow(ReadPalette(prepared.directory, file)),
                  labels, arguments.scale);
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
