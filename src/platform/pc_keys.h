// The PC keyboard's codes for its special keys, alone and with Shift, Ctrl
// or Alt: what every platform's key source reports.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_keys.h"

namespace platform {

enum class Named {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The key as the PC reports it; Alt wins over Ctrl and Ctrl over Shift.
Key NamedKey(Named key, Modifiers modifiers);
// F1 for 1, up to F12.
Named FunctionKey(int number);
// The scan code of Alt with the key of a printable character, by the US
// layout; nullopt for a character on no such key.
std::optional<uint8_t> AltScanCode(char c);

}  // namespace platform
