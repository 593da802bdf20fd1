// The Windows console's key records as PC keys. The record is given in plain
// types, so that the mapping builds, and is tested, on every platform.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_keys.h"

namespace platform {

struct ConsoleKeyRecord {
  bool keyDown = true;
  uint16_t virtualKey = 0;
  uint16_t scanCode = 0;
  uint8_t character = 0;  // in the input code page; 0 when the key has none
  uint32_t controlState = 0;
};

// The console's control-key state bits.
inline constexpr uint32_t kConsoleRightAlt = 0x0001;
inline constexpr uint32_t kConsoleLeftAlt = 0x0002;
inline constexpr uint32_t kConsoleRightCtrl = 0x0004;
inline constexpr uint32_t kConsoleLeftCtrl = 0x0008;
inline constexpr uint32_t kConsoleShift = 0x0010;

// The PC key that a record stands for, judged by its virtual-key code first
// (consoles differ in the character they give with Esc and Ctrl keys);
// nullopt for a release, a modifier alone, or a key the PC keyboard does not
// put into its buffer. Ctrl+Break is left to the console's break event.
std::optional<Key> KeyFromConsoleRecord(const ConsoleKeyRecord& record);

}  // namespace platform
