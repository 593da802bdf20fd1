// Holds a file as its one writer, as a patching run does, until a line
// arrives on standard input: a test runs a second writer beside it without
// waiting for any time. Prints "held" once it holds the file.
#include <iostream>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hold_for_writing FILE\n";
    return 2;
  }
  platform::OpenResult held = platform::OpenExisting(argv[1], platform::Access::kPatch);
  std::cout << (held.errorNumber == 0 ? "held" : "refused") << std::endl;
  std::string line;
  std::getline(std::cin, line);
  platform::Close(held.file);
  return held.errorNumber == 0 ? 0 : 1;
}
