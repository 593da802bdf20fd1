/*
 * Builds the table of original colors in two stages. PlanTable does all the reading and refusing
 * and returns the finished bytes in memory; WriteTable then writes them and reports. RunBuild
 * joins the two, while apply calls them separately to print a line in between.
 */
#include "companion/build_command.h"

#include "companion/command_error.h"
#include "companion/file_io.h"
#include "companion/sprite_file.h"
#include "core/table_build.h"

namespace companion {
namespace {

// An existing table holds the colours that `tintor2 R` gives back; one built
// again from a recoloured file would hold the new colours instead. An empty
// one (tintor2 makes it where it finds none) holds nothing to lose.
void RefuseToReplaceTable(const std::string& tablePath) {
  std::optional<std::vector<uint8_t>> existing = OrThrow(core::ReadFileBytesIfPresent(tablePath));
  if (!existing || existing->empty()) return;
  throw CommandError(tablePath +
                     " exists: it holds the original colours that tintor2 R gives back, "
                     "which a table built from a recoloured file would lose (--force replaces it)");
}

void ListSprites(const core::PlayerSprites& sprites, std::ostream& out) {
  out << "Player sprites (" << sprites.frames.size() << "):";
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    // Ten names to a line: names 0 to 9 share the first, and name 10 starts the second.
    out << (i % 10 == 0 ? "\n  " : " ") << sprites.frames[i].name;
  }
  out << "\n";
}

}  // namespace

// Looks for an existing table before opening the WAD, unless --force is given. The file is open
// only during this call, so its size is kept for the warning WriteTable may print.
PlannedTable PlanTable(const Arguments& arguments) {
  PlannedTable table;
  table.path = core::TablePathFor(arguments.outputPath, arguments.wadPath);
  if (!arguments.force) RefuseToReplaceTable(table.path);
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(arguments.wadPath));
  table.fileSize = file.size();
  table.wad = ReadSpriteFile(file, arguments.wadPath, arguments.base, arguments);
  OrThrow(core::RequirePlayerSprites(table.wad.sprites, arguments.wadPath));
  table.built = OrThrow(core::BuildTable(table.wad.sprites, table.wad.base.baseOffset));
  return table;
}

void WriteTable(const PlannedTable& table, std::ostream& out) {
  // Written before anything is printed, so a failed write is not reported as a table.
  WriteFileAtomically(table.path, table.built.bytes);
  DescribeBase(table.wad.base, out);
  ListSprites(table.wad.sprites, out);
  out << "Wrote " << table.path << ": " << table.built.records << " records\n"
      << "Pixels of index 255 left out: " << table.built.leftOut << "\n";
  if (auto warning = BaseWarning(table.fileSize, table.wad.base)) {
    out << "Warning: " << *warning << ".\n";
  }
}

int RunBuild(const Arguments& arguments, std::ostream& out) {
  WriteTable(PlanTable(arguments), out);
  return kStatusSuccess;
}

}  // namespace companion
