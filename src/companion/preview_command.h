// tintor2-table preview: a PNG sheet of the player sprites before and after
// a recolor, the file untouched.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

int RunPreview(const Arguments& arguments, std::ostream& out);

}  // namespace companion
