#include "platform/console_keys.h"

#include "platform/pc_keys.h"

namespace platform {
namespace {

// Virtual-key codes.
constexpr uint16_t kVkCancel = 0x03;  // Ctrl+Break
constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkTab = 0x09;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkF1 = 0x70;
constexpr uint16_t kVkF12 = 0x7B;
constexpr uint16_t kVkF24 = 0x87;
constexpr uint16_t kVkTwo = 0x32;
constexpr uint16_t kVkSix = 0x36;
constexpr uint16_t kVkMinus = 0xBD;

bool IsModifierAlone(uint16_t vk) {
  switch (vk) {
    case 0x10:  // Shift
    case 0x11:  // Ctrl
    case 0x12:  // Alt
    case 0x14:  // Caps Lock
    case 0x5B:  // the Windows keys
    case 0x5C:
    case 0x90:  // Num Lock
    case 0x91:  // Scroll Lock
      return true;
    default:
      return vk >= 0xA0 && vk <= 0xA5;  // left and right Shift, Ctrl, Alt
  }
}

std::optional<Named> NamedKeyOf(uint16_t vk) {
  switch (vk) {
    case 0x21:
      return Named::kPageUp;
    case 0x22:
      return Named::kPageDown;
    case 0x23:
      return Named::kEnd;
    case 0x24:
      return Named::kHome;
    case 0x25:
      return Named::kLeft;
    case 0x26:
      return Named::kUp;
    case 0x27:
      return Named::kRight;
    case 0x28:
      return Named::kDown;
    case 0x2D:
      return Named::kInsert;
    case 0x2E:
      return Named::kDelete;
    default:
      if (vk >= kVkF1 && vk <= kVkF12) return FunctionKey(vk - kVkF1 + 1);
      return std::nullopt;
  }
}

// Ctrl with a key that has no control character of its own on the PC.
std::optional<Key> CtrlKey(uint16_t vk, uint8_t character) {
  if (vk >= 'A' && vk <= 'Z') return Key{static_cast<uint8_t>(vk - 'A' + 1), 0};
  if (vk == kVkTwo) return Key{0, scan::kCtrlAt};
  if (vk == kVkSix) return Key{0x1E, 0};
  if (vk == kVkMinus) return Key{0x1F, 0};
  if (character != 0) return Key{character, 0};
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromConsoleRecord(const ConsoleKeyRecord& record) {
  const uint16_t vk = record.virtualKey;
  if (!record.keyDown || IsModifierAlone(vk) || vk == kVkCancel) return std::nullopt;
  const uint32_t state = record.controlState;
  Modifiers modifiers{(state & kConsoleShift) != 0,
                      (state & (kConsoleLeftAlt | kConsoleRightAlt)) != 0,
                      (state & (kConsoleLeftCtrl | kConsoleRightCtrl)) != 0};
  // AltGr is Ctrl with the right Alt: it types the character of the layout.
  if (record.character != 0 && (state & kConsoleRightAlt) != 0 && modifiers.ctrl) {
    return Key{record.character, 0};
  }
  if (std::optional<Named> named = NamedKeyOf(vk)) return NamedKey(*named, modifiers);
  if (vk > kVkF12 && vk <= kVkF24) return Key{0, scan::kUnknown};
  if (modifiers.alt) {
    if (vk == kVkEscape) return Key{0, 0x01};
    if (vk == kVkBack) return Key{0, 0x0E};
    if (record.character != 0) {
      if (std::optional<uint8_t> code = AltScanCode(static_cast<char>(record.character))) {
        return Key{0, *code};
      }
    }
    return Key{0, scan::kUnknown};
  }
  if (vk == kVkEscape) return Key{0x1B, 0};
  if (vk == kVkTab) return modifiers.shift ? Key{0, scan::kShiftTab} : Key{0x09, 0};
  if (vk == kVkBack) return Key{static_cast<uint8_t>(modifiers.ctrl ? 0x7F : 0x08), 0};
  if (modifiers.ctrl) return CtrlKey(vk, record.character);
  if (record.character != 0) return Key{record.character, 0};
  // A sequence the console could not name (a terminal's unknown key).
  if (vk == 0) return Key{0, scan::kUnknown};
  return std::nullopt;
}

}  // namespace platform
