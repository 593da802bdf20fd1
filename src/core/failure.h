// One description of a failure, which every part of both programs carries up
// to the one place that reports it: an error number and the place in the
// tool where it arose, or, for what only the companion refuses, its message.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Shown as SSSS:OOOO in the error report. Every failure site has its own
// fixed pair; the values only have to be stable and distinct.
struct FailureSite {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// An error number at its site and nothing more: what the pass's byte rule
// gives for a record. It stays trivially copyable, so that the outcome of
// every record stays in registers; it becomes a Failure once the pass stops.
struct NumberedFailure {
  int errorNumber = 0;
  FailureSite site{};
};

struct Failure {
  Failure() = default;
  Failure(NumberedFailure numbered)  // NOLINT: implicit on purpose, as above
      : errorNumber(numbered.errorNumber), site(numbered.site) {}
  Failure(int number, FailureSite where) : errorNumber(number), site(where) {}
  // A number whose site its caller names (see At).
  explicit Failure(int number) : errorNumber(number) {}

  // A failure told in words, with no error number.
  static Failure Message(std::string text) {
    Failure failure;
    failure.message = std::move(text);
    return failure;
  }
  // The same failure, arisen at `where`: a rule that cannot know its site
  // (a number read, a transfer) leaves it to its caller.
  Failure At(FailureSite where) const {
    Failure placed = *this;
    placed.site = where;
    return placed;
  }

  int errorNumber = 0;  // 0 for a failure that has only its message
  FailureSite site{};
  std::string message;  // the wording of a failure without an error number
};

// The one wording of a failure for a message: its own words, or "error 5
// (Illegal function call)". Each front end adds its own prefix and status.
std::string DescribeFailure(const Failure& failure);

// The run-time's own failure sites; the tool names its own.
namespace sites {
inline constexpr uint16_t kRuntimeSegment = 0x0E71;
inline constexpr FailureSite kOutOfMemory{kRuntimeSegment, 0x0042};
inline constexpr FailureSite kLineInputEnd{kRuntimeSegment, 0x01E3};
}  // namespace sites

}  // namespace core
