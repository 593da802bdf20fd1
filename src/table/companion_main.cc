/*
 * Sets the standard streams to binary before RunCompanion writes anything.
 */
#include <iostream>

#include "platform/standard_streams.h"
#include "table/companion.h"

int main(int argc, char** argv) {
  platform::UseBinaryStandardStreams();
  return table::RunCompanion(argc, argv, std::cout, std::cerr);
}
