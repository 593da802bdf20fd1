#include <iostream>

#include "table/companion.h"

int main(int argc, char** argv) {
  return table::RunCompanion(argc, argv, std::cout, std::cerr);
}
