// The companion's command line: the parser built from the table of commands,
// the dispatch to the one chosen, and the exit status. Output goes to the
// given streams so that tests can run a command and read what it printed.
#pragma once

#include <ostream>

#include "companion/command.h"  // the exit statuses

namespace companion {

int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err);

// What the program shows when started with no command in a console of its
// own, as a double-click from Explorer starts it, before that console closes:
// where its commands are typed, and what can be double-clicked instead.
void WriteGuideForADoubleClick(std::ostream& out);

}  // namespace companion
