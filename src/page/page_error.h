// How the page refuses: its own data that it cannot use, or a core failure
// carried up to the export that shows its words.
#pragma once

#include "core/failure.h"
#include "core/front_end_error.h"
#include "core/prepared_recolor.h"
#include "core/result.h"

namespace page {

// A failure's subject named as the page shows it: its field.
core::SubjectWords FieldWords(const core::FailureSubject& subject);

using PageError = core::FrontEndError<&FieldWords>;

// The value of a result, or its failure carried up as a PageError.
template <typename T>
T OrRefuse(core::Result<T> result) {
  return core::ValueOrThrow<PageError>(std::move(result));
}

// A failure in the page's words, for a refusal the page shows and goes on.
std::string DescribePageFailure(const core::Failure& failure);

// Why nothing may be saved, in the page's words: its map is what runs.
std::string DescribePageRefusal(const core::Refusal& refusal);

// A step's failure or refusal, in the page's words.
std::string DescribePageStop(const core::Stop& stop);

}  // namespace page
