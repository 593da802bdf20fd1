// Writes the demo's own game data file to the path given after -o. Any other
// argument is refused: a lone word such as --help must not become a file name.
#include <iostream>
#include <string_view>

#include "companion/command_error.h"
#include "companion/demo_wad.h"
#include "companion/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "-o" || *argv[2] == '\0') {
    std::cerr << "usage: tintor2-demo-wad -o FILE\n";
    return 2;
  }
  try {
    companion::WriteFileAtomically(argv[2], companion::MakeDemoWad());
  } catch (const companion::CommandError& error) {
    std::cerr << "tintor2-demo-wad: " << error.what() << "\n";
    return 2;
  }
  return 0;
}
