// tintor2-table export: the recolored player sprites as a PWAD of their own,
// to load on top of the untouched game data file.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

// Returns the exit status: 0 written, 1 refused with nothing written. Throws
// CommandError for bad input or an output that would replace an input.
int RunExport(const Arguments& request, std::ostream& out);

}  // namespace companion
