#include <windows.h>

#include <atomic>
#include <deque>

#include "platform/console-win32.h"
#include "platform/console_keys.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

HANDLE Input() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

// Keys taken from the console but not yet handed out: a record can stand for
// several presses, and one read can take several records.
std::deque<Key>& ReadyKeys() {
  static std::deque<Key> keys;
  return keys;
}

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
      win32::RestoreConsoleModes();
      return FALSE;
  }
}

bool TakeOne(std::atomic<int>& count) {
  int now = count.load();
  while (now > 0) {
    if (count.compare_exchange_weak(now, now - 1)) return true;
  }
  return false;
}

void ReadRecords(HANDLE input) {
  INPUT_RECORD records[16];
  DWORD count = 0;
  if (!ReadConsoleInputA(input, records, 16, &count)) return;
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    ConsoleKeyRecord record{event.bKeyDown != FALSE, event.wVirtualKeyCode, event.wVirtualScanCode,
                            static_cast<uint8_t>(event.uChar.AsciiChar), event.dwControlKeyState};
    if (std::optional<Key> key = KeyFromConsoleRecord(record)) {
      for (WORD n = 0; n < std::max<WORD>(event.wRepeatCount, 1); ++n) ReadyKeys().push_back(*key);
    }
  }
}

std::optional<uint8_t> ReadByte(HANDLE input) {
  uint8_t byte;
  DWORD got = 0;
  if (!ReadFile(input, &byte, 1, &got, nullptr) || got != 1) return std::nullopt;
  return byte;
}

}  // namespace

namespace win32 {

// Deviation: Ctrl+C and Ctrl+Break reach the tool as keys while it runs.
void WatchBreakKeys() {
  if (breakKeys.arrived == nullptr)
    breakKeys.arrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

}  // namespace win32

std::optional<Key> ReadTerminalKey() {
  HANDLE input = Input();
  for (;;) {
    if (!ReadyKeys().empty()) {
      Key key = ReadyKeys().front();
      ReadyKeys().pop_front();
      return key;
    }
    if (TakeOne(breakKeys.ctrlC)) return Key{0x03, 0};
    if (TakeOne(breakKeys.ctrlBreak)) return kCtrlBreakKey;
    HANDLE waits[2] = {breakKeys.arrived, input};
    const DWORD count = breakKeys.arrived != nullptr ? 2 : 1;
    const DWORD woke = WaitForMultipleObjects(count, waits + (2 - count), FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + count - 1) {
      DWORD pending = 0;
      if (!GetNumberOfConsoleInputEvents(input, &pending)) return std::nullopt;
      if (pending > 0) ReadRecords(input);
    } else if (woke != WAIT_OBJECT_0) {
      return std::nullopt;  // the console is gone
    }
  }
}

void DiscardTypedAheadKeys() {
  FlushConsoleInputBuffer(Input());
  ReadyKeys().clear();
  breakKeys.ctrlC = 0;
  breakKeys.ctrlBreak = 0;
}

std::optional<Key> ReadConsoleKey() {
  HANDLE input = Input();
  DWORD mode;
  if (GetConsoleMode(input, &mode)) return ReadTerminalKey();
  // Redirected input: one byte per read, exactly as it stands.
  if (std::optional<uint8_t> byte = ReadByte(input)) return Key{*byte, 0};
  return std::nullopt;
}

}  // namespace platform
