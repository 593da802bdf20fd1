// The companion's one way out for input it cannot use: a usage mistake, a file
// that cannot be read or written, or a malformed game data file. The
// companion's command line prints it and ends with status 2.
#pragma once

#include <stdexcept>
#include <utility>

#include "core/result.h"

namespace table {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit InputError(const support::Failure& failure)
      : std::runtime_error(support::DescribeFailure(failure)) {}
};

// The value of a result, or its failure carried to the command line.
template <typename T>
T OrThrow(core::Result<T> result) {
  if (!result) throw InputError(result.failure());
  if constexpr (!std::is_void_v<T>) return std::move(result).value();
}

}  // namespace table
