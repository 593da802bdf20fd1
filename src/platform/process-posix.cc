/*
 * Handles the program arguments and the file size signal; the console functions have fixed answers
 * here.
 */
#include <signal.h>

#include "platform/process.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void RefuseWritesPastFileSizeLimit() {
  // With the signal ignored, such a write fails with EFBIG instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
}

bool HasAConsoleOfItsOwn() {
  return false;
}

void PauseThroughTheSystem() {}

}  // namespace platform
