// The run: one straight sequence from the defaults to "Done!".
#pragma once

#include <string>
#include <vector>

namespace tool {

// The normal end of a run: every open file closed, nothing more written.
[[noreturn]] void EndRun(int exitStatus);

// Runs the tool with the process's arguments (without the program name) and
// returns the exit status.
int RunTool(const std::vector<std::string>& arguments);

}  // namespace tool
