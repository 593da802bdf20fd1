// tintor2-table apply: the recolor written into the file in place, but only
// once the table is known to fit it.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

// Returns the exit status: 0 patched, 1 refused with nothing written. Throws
// CommandError for bad input, and when a write fails part way (the bytes of a
// prefix of the records are in the file then, as with tintor2).
int RunApply(const Arguments& request, std::ostream& out);

}  // namespace companion
