// tintor2: recolors the player sprites of DOOM and DOOM II.
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"
#include "support/console.h"
#include "tool/run.h"

namespace {
// Deviation: closed standard streams are opened on the null device first.
// Without a null device, a closed standard stream could not be kept from
// the files of the run; nothing is touched then.
constexpr int kStatusNoStandardStreams = 1;

// Deviation: the terminal's modes are the user's again however the run leaves main's
// scope, an exception that nothing else catches included.
class TerminalSession {
 public:
  TerminalSession() { platform::BeginTerminalSession(); }
  ~TerminalSession() { platform::EndTerminalSession(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
};

int RunOnTheConsole(const std::vector<std::string>& arguments) {
  TerminalSession session;
  support::InstallConsole(platform::StandardOutputConsole());
  support::TheConsole().SetPersonPresent(platform::StandardInputIsTerminal() &&
                                         platform::StandardOutputIsTerminal());
  return tool::RunTool(arguments);
}

}  // namespace

int main(int argc, char** argv) {
  if (!platform::OpenClosedStandardStreamsOnNullDevice()) return kStatusNoStandardStreams;
  std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  try {
    return RunOnTheConsole(arguments);
  } catch (...) {
    // Caught only so that the stack unwinds and the session ends; the
    // exception then aborts the process as it would have (status 134).
    throw;
  }
}
