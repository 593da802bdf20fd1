// tintor2-table build: a table of every player sprite pixel of a file.
#pragma once

#include <ostream>

#include "companion/command.h"

namespace table {

int RunBuild(const Arguments& arguments, std::ostream& out);

}  // namespace table
