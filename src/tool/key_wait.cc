#include "tool/key_wait.h"

#include "platform/keyboard.h"
#include "support/error_report.h"
#include "tool/run.h"

namespace tool {

platform::Key WaitKey() {
  std::optional<platform::Key> key = platform::ReadConsoleKey();
  if (!key) EndRun(support::kStatusNoInput);
  return *key;
}

}  // namespace tool
