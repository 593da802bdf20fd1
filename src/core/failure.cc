/*
 * Puts a failure into words, from its message or its error number, and wraps them in the front
 * end's words for its subject.
 */
#include "core/failure.h"

#include "platform/error_numbers.h"

namespace core {

std::string DescribeFailure(const Failure& failure) {
  if (failure.errorNumber == 0) return failure.message;
  return "error " + std::to_string(failure.errorNumber) + " (" +
         std::string(platform::errors::ErrorMessage(failure.errorNumber)) + ")";
}

std::string DescribeFailure(const Failure& failure, SubjectWording wording) {
  // Stops kNone here, because a wording need not cover that kind.
  if (failure.subject.kind == FailureSubject::Kind::kNone) return DescribeFailure(failure);
  const SubjectWords words = wording(failure.subject);
  return words.before + DescribeFailure(failure) + words.after;
}

}  // namespace core
