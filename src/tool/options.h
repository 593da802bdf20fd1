// The options step: the command line or the keyboard dialogue fills the
// run's settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/run_settings.h"

namespace tool {

// The command tail as the arguments give it: joined with single spaces,
// leading spaces dropped, a to z upper-cased.
std::string NormaliseCommandTail(std::string_view tail);

// What a non-empty command text asks for, without any console output.
struct CommandChoice {
  enum class Kind { kSettings, kHelp, kVersion, kFailure };
  Kind kind = Kind::kSettings;
  RunSettings settings;      // kSettings: the defaults changed as the text says
  support::Failure failure;  // kFailure: 6 (Overflow) or 13 (Type mismatch)
};

// Interprets a normalised command text (trailing spaces are removed here).
CommandChoice InterpretCommandText(std::string_view commandText, RunSettings settings);

// The tail from the process's arguments.
std::string ReadCommandTail(const std::vector<std::string>& arguments);

// Whether the normalised tail asks only for the version line. Deviation: the
// version request is new.
bool IsVersionRequest(std::string_view tail);

// Writes "TINTOR2 " and the version, and ends the run.
[[noreturn]] void EndWithVersionLine();

// The options step: fills the settings from the command tail, or from the
// keyboard dialogue when the tail is empty; ends the run for a help request.
void GatherRunOptions(RunSettings& settings, std::string_view tail);

// The command-line grammar; writes the help block and ends the run for "?".
void ParseCommandLine(std::string_view commandText, RunSettings& settings);

// The keyboard dialogue of up to four questions.
void RunDialogue(RunSettings& settings);

}  // namespace tool
