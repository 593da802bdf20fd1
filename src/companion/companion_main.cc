#include <iostream>

#include "companion/companion.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  platform::UseBinaryStandardStreams();
  return table::RunCompanion(argc, argv, std::cout, std::cerr);
}
