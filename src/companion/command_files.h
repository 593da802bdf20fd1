// The files a command reads and the one it writes, as its command line names
// them: an output that is one of the inputs, however named, is refused
// before the command runs, so no command can overwrite what it reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "companion/command.h"

namespace companion {

struct CommandInput {
  Option option;     // the option that names it
  std::string name;  // as given, or as the command derives it (the table beside the WAD)
};

// Every file the command may read, in the order of its options.
std::vector<CommandInput> InputsOf(const Command& command, const Arguments& arguments);

// The file the command writes (Command::writes), if any.
std::optional<std::string> OutputOf(const Command& command, const Arguments& arguments);

// Throws CommandError when the command's output is one of its inputs. The one
// check every command's output passes through.
void RefuseOutputOverInputs(const Command& command, const Arguments& arguments);

}  // namespace companion
