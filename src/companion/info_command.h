// tintor2-table info: an audit of a file's player sprites. Which game the
// file is taken for and why, its player sprite lumps by prefix with their
// pixels, the share of those in the suit range that the player translations
// recolour and in the band tintor2 keeps, and the lumps whose suit-range
// pixels lie outside the bulk of the suit, worst first.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

// Returns the exit status; CommandError escapes to the caller.
int RunInfo(const Arguments& arguments, std::ostream& out);

}  // namespace companion
