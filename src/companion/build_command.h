// tintor2-table build: a table of every player sprite pixel of a file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "companion/command.h"
#include "companion/sprite_file.h"
#include "core/table_build.h"

namespace companion {

// A table read and built in full, not yet written: every refusal comes
// before anything is written or said.
struct PlannedTable {
  std::string path;
  SpriteFile wad;
  core::BuiltTable built;
  uint64_t fileSize = 0;
};

// Throws CommandError for a file build refuses.
PlannedTable PlanTable(const Arguments& arguments);
// Writes the table and says what it holds, as build does.
void WriteTable(const PlannedTable& table, std::ostream& out);

int RunBuild(const Arguments& arguments, std::ostream& out);

}  // namespace companion
