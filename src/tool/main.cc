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
}  // namespace

int main(int argc, char** argv) {
  if (!platform::OpenClosedStandardStreamsOnNullDevice()) return kStatusNoStandardStreams;
  std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  platform::BeginTerminalSession();
  support::InstallConsole(platform::StandardOutputConsole());
  support::TheConsole().SetPersonPresent(platform::StandardInputIsTerminal() &&
                                         platform::StandardOutputIsTerminal());
  int status = tool::RunTool(arguments);
  platform::EndTerminalSession();
  return status;
}
