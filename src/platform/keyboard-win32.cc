/*
 * Turns console key records and break signals into keys, kept in one queue so that callers get
 * them singly. ReadTerminalKey empties the queue first, then asks for a pending break, then sleeps
 * until the break event or the console wakes it and goes round again. ReadConsoleKey takes that
 * path for a console and reads plain bytes otherwise.
 */
#include <windows.h>

#include <algorithm>
#include <deque>

#include "platform/console-win32.h"
#include "platform/console_keys.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

using win32::BreakKey;
using win32::ConsoleInput;

// Keys taken from the console but not yet handed out: a record can stand for
// several presses, and one read can take several records.
std::deque<Key>& ReadyKeys() {
  static std::deque<Key> keys;
  return keys;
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
      // A held key can arrive as one record: a repeat count of 3 queues three equal keys, and a
      // count of 0 still queues one.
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

std::optional<Key> ReadTerminalKey() {
  HANDLE input = ConsoleInput();
  for (;;) {
    if (!ReadyKeys().empty()) {
      Key key = ReadyKeys().front();
      ReadyKeys().pop_front();
      return key;
    }
    switch (win32::TakeBreakKey()) {
      case BreakKey::kCtrlC:
        return Key{0x03, 0};
      case BreakKey::kCtrlBreak:
        return kCtrlBreakKey;
      case BreakKey::kNone:
        break;
    }
    HANDLE waits[2] = {win32::BreakKeyArrived(), input};
    const DWORD count = waits[0] != nullptr ? 2 : 1;
    // Without a break event, count is 1 and the wait starts at waits + 1, the input alone. The
    // input is last either way, so its index is count - 1: 1 with the event, 0 without.
    const DWORD woke = WaitForMultipleObjects(count, waits + (2 - count), FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + count - 1) {
      DWORD pending = 0;
      if (!GetNumberOfConsoleInputEvents(input, &pending)) return std::nullopt;
      // ReadConsoleInputA blocks on an empty buffer, where a break could not end the wait, so it
      // is called only when records are pending.
      if (pending > 0) ReadRecords(input);
    } else if (woke != WAIT_OBJECT_0) {
      return std::nullopt;  // the console is gone
    }
  }
}

void DiscardTypedAheadKeys() {
  FlushConsoleInputBuffer(ConsoleInput());
  ReadyKeys().clear();
  win32::DiscardBreakKeys();
}

std::optional<Key> ReadConsoleKey() {
  HANDLE input = ConsoleInput();
  DWORD mode;
  // GetConsoleMode fails on a file or pipe, which tells redirected input from a console.
  if (GetConsoleMode(input, &mode)) return ReadTerminalKey();
  // Redirected input: one byte per read, exactly as it stands.
  if (std::optional<uint8_t> byte = ReadByte(input)) return Key{*byte, 0};
  return std::nullopt;
}

}  // namespace platform
