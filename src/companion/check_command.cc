#include "companion/check_command.h"

#include "companion/input_error.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/table_check.h"

namespace table {
namespace {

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

}  // namespace

int RunCheck(const Arguments& arguments, std::ostream& out) {
  SpriteFile wad = ReadSpriteFile(OrThrow(FileWadSource::Open(arguments.wadPath)),
                                  arguments.wadPath, arguments.base);
  std::string tablePath = TablePathFor(arguments.tablePath, arguments.wadPath);
  std::vector<uint8_t> tableBytes = OrThrow(ReadFileBytes(tablePath));
  CheckCounts counts = CheckTable(wad.sprites, tableBytes, wad.base.baseOffset);
  DescribeBase(wad.base, out);
  ReportCounts(counts, out);
  if (!counts.Fits()) {
    out << "The table does not fit " << arguments.wadPath << ": do not patch it with this table.\n";
    return kStatusBadResult;
  }
  out << "The table fits " << arguments.wadPath << ".\n";
  return kStatusFits;
}

}  // namespace table
