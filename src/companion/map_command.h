// tintor2-table map: what a translation does, as a table of index to index
// (with both colours when a file gives the palette), its canonical string,
// and on that file how many player sprite pixels each part changes, saying
// plainly of a part that changes nothing why not.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace table {

struct MapRequest {
  std::vector<std::string> positionals;  // MAP [WAD], or [WAD] with --map-file
  std::optional<std::string> mapFile;
  std::string mapName;
};

// Returns the exit status; InputError escapes to the caller.
int RunMap(const MapRequest& request, std::ostream& out);

}  // namespace table
