// Writes the demo's own game data file to the path given.
#include <iostream>

#include "companion/demo_wad.h"
#include "companion/file_io.h"
#include "core/input_error.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tintor2-demo-wad FILE\n";
    return 2;
  }
  try {
    table::WriteFileAtomically(argv[1], table::MakeDemoWad());
  } catch (const table::InputError& error) {
    std::cerr << "tintor2-demo-wad: " << error.what() << "\n";
    return 2;
  }
  return 0;
}
