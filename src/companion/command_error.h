// How a command carries a failure to the command line, the one place that
// reports it (a line on standard error, status 2): the core's failures as
// its readers give them back, and the companion's own (a usage mistake, an
// input it refuses, a file it cannot write).
#pragma once

#include <string>

#include "core/failure.h"
#include "core/front_end_error.h"
#include "core/result.h"

namespace companion {

// A failure's subject named as the command line gave it: its option.
core::SubjectWords OptionWords(const core::FailureSubject& subject);

// What tintor2 makes of the file under each name, as --base would give it:
// "--base 751376 for doom.wad, none for doom2.wad (tintor2 refuses one of 7
// bytes)".
std::string DescribeBases(const core::BasesByName& bases);

using CommandError = core::FrontEndError<&OptionWords>;

// The value of a result, or its failure carried to the command line.
template <typename T>
T OrThrow(core::Result<T> result) {
  return core::ValueOrThrow<CommandError>(std::move(result));
}

}  // namespace companion
