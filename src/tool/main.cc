// tintor2: recolors the player sprites of DOOM and DOOM II.
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "support/console.h"
#include "tool/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::BeginTerminalSession();
  support::InstallConsole(platform::StandardOutputConsole());
  support::TheConsole().SetPersonPresent(platform::StandardInputIsTerminal() &&
                                         platform::StandardOutputIsTerminal());
  int status = tool::RunTool(arguments);
  platform::EndTerminalSession();
  return status;
}
