// How the process meets the limits the system sets on it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its name, as UTF-8: on Windows taken from the
// wide command line, so that a name outside the ANSI code page arrives as
// typed; elsewhere the bytes of `argv` as they are.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A write past the file size limit (`ulimit -f`) is refused like any other
// failed write, instead of ending the process, so that the caller's own
// failure path runs: its message, and no partial file left behind.
void RefuseWritesPastFileSizeLimit();

}  // namespace platform
