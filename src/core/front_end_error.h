// How a front end carries a failure from where it arises to the one place
// that reports it: an exception of its own, worded with its own names for
// the failure's subject. The core defines it and never throws it; each front
// end instantiates it with its wording and adds its own prefix and status
// where it catches it.
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/failure.h"
#include "core/result.h"

namespace core {

template <SubjectWording kWording>
class FrontEndError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit FrontEndError(const Failure& failure)
      : std::runtime_error(DescribeFailure(failure, kWording)) {}
};

// The value of a result, or its failure carried up as `Error`.
template <typename Error, typename T>
T ValueOrThrow(Result<T> result) {
  if (!result) throw Error(result.failure());
  if constexpr (!std::is_void_v<T>) return std::move(result).value();
}

}  // namespace core
