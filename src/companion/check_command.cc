/*
 * Tells whether a table fits a WAD, without writing to either. The sprites are decoded from the
 * file first, then the table is read, a base is chosen for the pair, and the records are counted
 * against the sprite pixels. Input that cannot be used throws, while an empty or unfitting table
 * is a result with its own status.
 */
#include "companion/check_command.h"

#include "companion/command_error.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/table_check.h"

namespace companion {
namespace {

// A table that is not there is one build has not written yet.
std::vector<uint8_t> ReadTableToCheck(const std::string& tablePath, const std::string& wadPath) {
  std::optional<std::vector<uint8_t>> table = OrThrow(core::ReadFileBytesIfPresent(tablePath));
  if (!table) {
    throw CommandError("there is no table " + tablePath + " to check: tintor2-table build " +
                       wadPath + " writes it");
  }
  // The move hands over the optional's bytes without copying them.
  return std::move(*table);
}

}  // namespace

int RunCheck(const Arguments& arguments, std::ostream& out) {
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(arguments.wadPath));
  const core::Wad directory = OrThrow(core::ReadWadDirectory(file));
  const core::PlayerSprites sprites = OrThrow(core::DecodePlayerSprites(directory, file));
  std::string tablePath = core::TablePathFor(arguments.tablePath, arguments.wadPath);
  std::vector<uint8_t> tableBytes = ReadTableToCheck(tablePath, arguments.wadPath);
  // An empty table fits anything, and recolors nothing: tintor2 makes one
  // where it finds none.
  if (tableBytes.empty()) {
    out << tablePath << " is empty: it recolors nothing (tintor2-table build " << arguments.wadPath
        << " writes the table).\n";
    return kStatusBadResult;
  }
  // The base comes before the check, which needs its offset to place the records.
  const core::BaseChoice base = OrThrow(core::ChooseBaseForTable(
      core::FileNameOf(arguments.wadPath), file.size(), arguments.base, sprites, tableBytes));
  core::CheckCounts counts = core::CheckTable(sprites, tableBytes, base.baseOffset);
  DescribeBase(base, out);
  ReportCounts(counts, out);
  // The counts are already printed, so a refusal comes with its reasons.
  if (!counts.Fits()) {
    out << "The table does not fit " << arguments.wadPath << ": do not patch it with this table.\n";
    return kStatusBadResult;
  }
  out << "The table fits " << arguments.wadPath << ".\n";
  return kStatusSuccess;
}

}  // namespace companion
