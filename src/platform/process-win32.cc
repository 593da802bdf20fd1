#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "platform/process.h"
#include "platform/utf16-win32.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::Utf8From(wide[i]));
  LocalFree(wide);
  return arguments;
}

// Windows refuses such a write with an error already.
void RefuseWritesPastFileSizeLimit() {}

}  // namespace platform
