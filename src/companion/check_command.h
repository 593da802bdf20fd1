// tintor2-table check: whether a table fits a file, and what it would do.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace companion {

int RunCheck(const Arguments& arguments, std::ostream& out);

}  // namespace companion
