// How the page refuses: its own data that it cannot use, or a core failure
// carried up to the export that shows its words.
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/result.h"

namespace page {

class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit PageError(const core::Failure& failure)
      : std::runtime_error(core::DescribeFailure(failure)) {}
};

// The value of a result, or its failure carried up as a PageError.
template <typename T>
T OrRefuse(core::Result<T> result) {
  if (!result) throw PageError(result.failure());
  if constexpr (!std::is_void_v<T>) return std::move(result).value();
}

}  // namespace page
