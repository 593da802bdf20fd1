// The core's one way out for input it cannot use: a usage mistake, a file
// that cannot be read or written, or a malformed game data file. The
// companion's command line prints it and ends with status 2.
#pragma once

#include <stdexcept>

namespace table {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace table
