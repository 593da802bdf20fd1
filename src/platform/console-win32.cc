#include "platform/console-win32.h"

#include <atomic>

namespace platform::win32 {
namespace {

struct InputModes {
  DWORD saved = 0;
  std::atomic<bool> taken{false};
};
InputModes inputModes;

// Ctrl+C and Ctrl+Break that came as control events (some consoles deliver
// Ctrl+C only so, and Ctrl+Break always), counted by the control thread and
// handed out by the reader.
struct BreakKeys {
  std::atomic<int> ctrlC{0};
  std::atomic<int> ctrlBreak{0};
  HANDLE arrived = nullptr;  // set when either count grows
};
BreakKeys breakKeys;

BOOL WINAPI OnControlEvent(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
      ++breakKeys.ctrlC;
      SetEvent(breakKeys.arrived);
      return TRUE;
    case CTRL_BREAK_EVENT:
      ++breakKeys.ctrlBreak;
      SetEvent(breakKeys.arrived);
      return TRUE;
    default:
      // The console is closing, or the session ending: the process is ended
      // after this; leave the modes as they were found.
      RestoreConsoleModes();
      return FALSE;
  }
}

// Deviation: Ctrl+C and Ctrl+Break reach the tool as keys while it runs.
void WatchBreakKeys() {
  if (breakKeys.arrived == nullptr) {
    breakKeys.arrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

bool TakeOne(std::atomic<int>& count) {
  int now = count.load();
  while (now > 0) {
    if (count.compare_exchange_weak(now, now - 1)) return true;
  }
  return false;
}

}  // namespace

HANDLE ConsoleInput() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

HANDLE ConsoleOutput() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void TakeConsoleInputModes() {
  WatchBreakKeys();
  HANDLE input = ConsoleInput();
  DWORD mode;
  if (!IsConsole(input) || !GetConsoleMode(input, &mode)) return;
  inputModes.saved = mode;
  DWORD raw =
      mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
  if (SetConsoleMode(input, raw)) inputModes.taken = true;
  // Some consoles switch their terminal to raw keys only once the input is
  // looked at; do so now, so that keys typed ahead are not echoed.
  INPUT_RECORD record;
  DWORD count;
  PeekConsoleInputA(input, &record, 1, &count);
}

void RestoreConsoleModes() {
  if (inputModes.taken.exchange(false)) SetConsoleMode(ConsoleInput(), inputModes.saved);
}

BreakKey TakeBreakKey() {
  if (TakeOne(breakKeys.ctrlC)) return BreakKey::kCtrlC;
  if (TakeOne(breakKeys.ctrlBreak)) return BreakKey::kCtrlBreak;
  return BreakKey::kNone;
}

HANDLE BreakKeyArrived() {
  return breakKeys.arrived;
}

void DiscardBreakKeys() {
  breakKeys.ctrlC = 0;
  breakKeys.ctrlBreak = 0;
}

}  // namespace platform::win32
