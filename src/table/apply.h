// tintor2-table apply: the recolor written into the file in place, but only
// once the table is known to fit it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace table {

struct ApplyRequest {
  std::string wadPath;
  std::string tablePath;  // empty: play.dat beside the WAD file
  std::optional<int32_t> base;
  std::optional<std::string> argument;  // --as
  std::optional<std::string> map;       // --map
};

// Returns the exit status: 0 patched, 1 refused with nothing written. Throws
// InputError for bad input, and when a write fails part way (the bytes of a
// prefix of the records are in the file then, as with tintor2).
int RunApply(const ApplyRequest& request, std::ostream& out);

}  // namespace table
