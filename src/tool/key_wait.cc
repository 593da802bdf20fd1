#include "tool/key_wait.h"

#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "support/error_report.h"
#include "tool/run.h"

namespace tool {

KeyText WaitKey() {
  if (platform::StandardInputIsTerminal()) {
    std::optional<platform::Key> key = platform::ReadTerminalKey();
    if (!key) EndRun(support::kStatusNoInput);  // the terminal is gone
    if (key->character != 0) return KeyText(1, static_cast<char>(key->character));
    return KeyText{'\0', static_cast<char>(key->scanCode)};
  }
  std::optional<uint8_t> byte = platform::ReadInputByte();
  if (!byte) EndRun(support::kStatusNoInput);
  return KeyText(1, static_cast<char>(*byte));
}

}  // namespace tool
