// The options step: the command line or the keyboard dialogue fills the
// run's settings.
#pragma once

#include <string>
#include <string_view>

#include "tool/run_settings.h"

namespace tool {

// The command tail as the arguments give it: joined with single spaces,
// leading spaces dropped, a to z upper-cased.
std::string NormaliseCommandTail(std::string_view tail);

// What a non-empty command text asks for, without any console output.
struct CommandChoice {
  enum class Kind { kSettings, kHelp, kVersion, kFailure };
  Kind kind = Kind::kSettings;
  RunSettings settings;  // kSettings: the defaults changed as the text says
  int errorNumber = 0;   // kFailure: 6 (Overflow) or 13 (Type mismatch)
};

// Interprets a normalised command text (trailing spaces are removed here).
CommandChoice InterpretCommandText(std::string_view commandText, RunSettings settings);

}  // namespace tool
