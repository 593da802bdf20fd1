// What apply, export and preview are told on the command line: a file, its
// table and the recolor to run over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace table {

struct RecolorRequest {
  std::string wadPath;
  std::string tablePath;  // empty: play.dat beside the WAD file
  std::optional<int32_t> base;
  std::optional<std::string> argument;  // --as: as tintor2 would get it, e.g. "120 A"
  std::optional<std::string> map;       // --map
};

}  // namespace table
