#pragma once

#include <cstdint>

namespace platform {

// A key as the PC keyboard reports it: its character, or character 0 and the
// scan code for a special key.
struct Key {
  uint8_t character = 0;
  uint8_t scanCode = 0;

  bool operator==(const Key&) const = default;
};

// PC BIOS scan codes of the special keys that the line editor and the key
// decoder name.
namespace scan {
inline constexpr uint8_t kUnknown = 0x00;  // a sequence no PC key stands for
inline constexpr uint8_t kCtrlAt = 0x03;   // Ctrl+@ (Ctrl+2), the NUL byte
inline constexpr uint8_t kShiftTab = 0x0F;
inline constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kF11 = 0x85;
inline constexpr uint8_t kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPageUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPageDown = 0x51;
inline constexpr uint8_t kInsert = 0x52;
inline constexpr uint8_t kDelete = 0x53;
inline constexpr uint8_t kCtrlLeft = 0x73;
inline constexpr uint8_t kCtrlRight = 0x74;
inline constexpr uint8_t kCtrlEnd = 0x75;
inline constexpr uint8_t kBreak = 0x46;  // the Break key, with Ctrl
}  // namespace scan

// Ctrl+Break: the break key of the line input, ignored by a single-key wait.
// It has the character of Ctrl+C, which the line input takes as the break.
inline constexpr Key kCtrlBreakKey{0x03, scan::kBreak};

}  // namespace platform
