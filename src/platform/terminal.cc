/*
 * Picks the console device for standard output: the host's screen device on a terminal, otherwise
 * one that passes bytes on and ignores screen commands.
 */
#include "platform/terminal.h"

#include "platform/terminal_parts.h"

namespace platform {
namespace {

constexpr int kRedirectedWidth = 80;

class RedirectedConsole : public ConsoleDevice {
 public:
  bool IsScreen() const override { return false; }
  int Width() const override { return kRedirectedWidth; }
  void Write(std::string_view bytes) override { detail::WriteStandardOutput(bytes); }
  void ClearScreen() override {}
  void MoveCursor(int, int) override {}
  void Beep() override {}
};

}  // namespace

// The terminal check runs on every call, and the screen device is requested only after it
// succeeds.
ConsoleDevice& StandardOutputConsole() {
  static RedirectedConsole redirected;
  if (StandardOutputIsTerminal()) return detail::ScreenConsoleDevice();
  return redirected;
}

}  // namespace platform
