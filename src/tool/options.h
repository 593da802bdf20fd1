// The options step: the command line or the keyboard dialogue fills the
// run's settings.
#pragma once

#include <string_view>

#include "core/command_grammar.h"
#include "core/run_settings.h"

namespace tool {

// Writes "TINTOR2 " and the version, and ends the run.
[[noreturn]] void EndWithVersionLine();

// The options step: fills the settings from the command tail, or from the
// keyboard dialogue when the tail is empty; ends the run for a help request.
void GatherRunOptions(core::RunSettings& settings, std::string_view tail);

// The command-line grammar; writes the help block and ends the run for "?".
void ParseCommandLine(std::string_view commandText, core::RunSettings& settings);

// The keyboard dialogue of up to four questions.
void RunDialogue(core::RunSettings& settings);

}  // namespace tool
