// The command line's grammar: what a command text asks the tool for, read
// without any console output, so both programs and the fuzzers share it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/run_settings.h"

namespace core {

// The command tail as the arguments give it: joined with single spaces,
// leading spaces dropped, a to z upper-cased.
std::string NormaliseCommandTail(std::string_view tail);

// What a non-empty command text asks for, without any console output.
struct CommandChoice {
  enum class Kind { kSettings, kHelp, kVersion, kFailure };
  Kind kind = Kind::kSettings;
  RunSettings settings;  // kSettings: the defaults changed as the text says
  Failure failure;       // kFailure: 6 (Overflow) or 13 (Type mismatch)
};

// Interprets a normalised command text (trailing spaces are removed here).
CommandChoice InterpretCommandText(std::string_view commandText, RunSettings settings);

// The tail from the process's arguments.
std::string ReadCommandTail(const std::vector<std::string>& arguments);

// Whether the normalised tail asks only for the version line. Deviation: the
// version request is new.
bool IsVersionRequest(std::string_view tail);

}  // namespace core
