#include "tool/key_wait.h"

#include "platform/keyboard.h"
#include "support/error_report.h"
#include "tool/run.h"

namespace tool {

platform::Key WaitKey() {
  std::optional<platform::Key> key;
  // Ctrl+Break does not answer a question; the wait goes on.
  do {
    key = platform::ReadConsoleKey();
    if (!key) EndRun(support::kStatusNoInput);
  } while (*key == platform::kCtrlBreakKey);
  return *key;
}

}  // namespace tool
