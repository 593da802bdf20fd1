// tintor2-table palette: the file's palette as a chart to pick colours from
// by number, for tintor2's question and for recolor maps.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

// Returns the exit status: 0 written. Throws CommandError for bad input.
int RunPalette(const Arguments& arguments, std::ostream& out);

}  // namespace companion
