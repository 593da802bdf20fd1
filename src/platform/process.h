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

// Whether the console the program writes to was made for it alone, as
// Windows makes one for a console program started from Explorer, to close
// with it; never on POSIX, where a terminal outlives the program.
bool HasAConsoleOfItsOwn();

// Waits for a key through the system's own `pause` (`cmd /c pause`), so that
// the program itself sets no console mode; nothing on POSIX.
void PauseThroughTheSystem();

}  // namespace platform
