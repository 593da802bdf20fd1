// How a command carries a failure to the command line, the one place that
// reports it (a line on standard error, status 2): the core's failures as
// its readers give them back, and the companion's own (a usage mistake, a
// file it cannot write).
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/result.h"

namespace companion {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit InputError(const core::Failure& failure)
      : std::runtime_error(core::DescribeFailure(failure)) {}
};

// The value of a result, or its failure carried to the command line.
template <typename T>
T OrThrow(core::Result<T> result) {
  if (!result) throw InputError(result.failure());
  if constexpr (!std::is_void_v<T>) return std::move(result).value();
}

}  // namespace companion
