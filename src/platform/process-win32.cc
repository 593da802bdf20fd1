#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/process.h"
#include "platform/utf16-win32.h"

// The C run-time's own split of the wide command line, the same split as the
// narrow argv it gave main; shell32's CommandLineToArgvW would cost every
// start-up the loading of shell32 and its dependencies.
struct WideStartupInfo {
  int newMode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int globbing,
                              WideStartupInfo* startup);

namespace platform {

// Deviation: the arguments are the wide command line as typed, so that a
// name outside the ANSI code page names that file and not a look-alike.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  WideStartupInfo startup{0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &startup) != 0 || wide == nullptr) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::Utf8From(wide[i]));
  return arguments;
}

// Windows refuses such a write with an error already.
void RefuseWritesPastFileSizeLimit() {}

// A console shared with the prompt that started the program lists that
// prompt too; one made for the program lists the program alone.
bool HasAConsoleOfItsOwn() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

void PauseThroughTheSystem() {
  // What the system's pause prints goes after what the program wrote.
  std::fflush(stdout);
  _wsystem(L"pause");
}

}  // namespace platform
