// What an operation of the core gives back: its value, or the one failure
// that says why there is none (a Failure, unless a rule words its own, as the
// translation notation's parser does). The core's own paths never throw; each front
// end turns a failure into its own report and status.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/failure.h"

namespace core {

template <typename T, typename E = Failure>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, E>);

 public:
  // Implicit both ways, so that `return value;` and `return failure;` read
  // as they would with an exception.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
  Result(E failure)                                                      // NOLINT
      : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const E& failure() const& { return std::get<1>(state_); }
  E&& failure() && { return std::get<1>(std::move(state_)); }

  // As std::expected compares: equal only when there is a value and it is.
  friend bool operator==(const Result& result, const T& expected) {
    return result.ok() && result.value() == expected;
  }

 private:
  std::variant<T, E> state_;
};

// An operation that gives back nothing but whether it failed.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E failure) : failure_(std::move(failure)) {}  // NOLINT

  bool ok() const { return !failure_.has_value(); }
  explicit operator bool() const { return ok(); }

  const E& failure() const& { return *failure_; }
  E&& failure() && { return *std::move(failure_); }

 private:
  std::optional<E> failure_;
};

}  // namespace core
