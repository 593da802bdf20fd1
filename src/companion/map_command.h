// tintor2-table map: what a translation does, as a table of index to index
// (with both colours when a file gives the palette), its canonical string,
// and on that file how many player sprite pixels each part changes, saying
// plainly of a part that changes nothing why not.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

// MAP [WAD] in `positionals`, or --map-file and --name with at most WAD.
// Returns the exit status; CommandError escapes to the caller.
int RunMap(const Arguments& arguments, std::ostream& out);

}  // namespace companion
