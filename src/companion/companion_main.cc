#include <iostream>
#include <string>
#include <vector>

#include "companion/companion.h"
#include "platform/process.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  platform::UseBinaryStandardStreams();
  platform::RefuseWritesPastFileSizeLimit();
  // The parser reads C strings: the arguments as UTF-8, behind the program's
  // own name.
  std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  // A double-click gives the program a console that closes with it: a
  // refusal would flash by unread.
  if (arguments.empty() && platform::HasAConsoleOfItsOwn()) {
    companion::WriteGuideForADoubleClick(std::cout);
    std::cout.flush();
    platform::PauseThroughTheSystem();
    return 0;
  }
  std::vector<char*> pointers{argc > 0 ? argv[0] : const_cast<char*>("tintor2-table")};
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return companion::RunCompanion(static_cast<int>(arguments.size() + 1), pointers.data(), std::cout,
                                 std::cerr);
}
