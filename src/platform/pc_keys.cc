/*
 * Finds the PC scan code for a special key or for Alt with a printable character. Editing keys
 * come from a table, function keys from arithmetic on their number, and characters from strings
 * and arrays matched by position.
 */
#include "platform/pc_keys.h"

#include <array>
#include <string_view>

#include "platform/ascii.h"

namespace platform {
namespace {

struct ScanCodes {
  uint8_t plain, shift, ctrl, alt;
};

ScanCodes CodesOf(Named key) {
  // Rows are indexed by the value of Named, so they must keep its order from kUp to kDelete.
  static constexpr std::array<ScanCodes, 10> kEditingKeys = {{
      {0x48, 0x48, 0x8D, 0x98},  // Up
      {0x50, 0x50, 0x91, 0xA0},  // Down
      {0x4B, 0x4B, 0x73, 0x9B},  // Left
      {0x4D, 0x4D, 0x74, 0x9D},  // Right
      {0x47, 0x47, 0x77, 0x97},  // Home
      {0x4F, 0x4F, 0x75, 0x9F},  // End
      {0x49, 0x49, 0x84, 0x99},  // PgUp
      {0x51, 0x51, 0x76, 0xA1},  // PgDn
      {0x52, 0x52, 0x92, 0xA2},  // Ins
      {0x53, 0x53, 0x93, 0xA3},  // Del
  }};
  const auto index = static_cast<size_t>(key);
  if (index < kEditingKeys.size()) return kEditingKeys[index];
  // kF1 has the value 10, so F3 (12) gives f = 2 and the codes 0x3D, 0x56, 0x60 and 0x6A.
  const auto f = static_cast<uint8_t>(index - static_cast<size_t>(Named::kF1));
  if (f < 10) {
    return {static_cast<uint8_t>(0x3B + f), static_cast<uint8_t>(0x54 + f),
            static_cast<uint8_t>(0x5E + f), static_cast<uint8_t>(0x68 + f)};
  }
  const auto g = static_cast<uint8_t>(f - 10);  // F11, F12
  // F12 (21) gives f = 11 and g = 1, hence 0x86, 0x88, 0x8A and 0x8C.
  return {static_cast<uint8_t>(0x85 + g), static_cast<uint8_t>(0x87 + g),
          static_cast<uint8_t>(0x89 + g), static_cast<uint8_t>(0x8B + g)};
}

}  // namespace

Key NamedKey(Named key, Modifiers modifiers) {
  const ScanCodes codes = CodesOf(key);
  if (modifiers.alt) return Key{0, codes.alt};
  if (modifiers.ctrl) return Key{0, codes.ctrl};
  if (modifiers.shift) return Key{0, codes.shift};
  return Key{0, codes.plain};
}

Named FunctionKey(int number) {
  // FunctionKey(5) is 10 + 5 - 1 = 14, which is kF5. The number is not checked, so callers must
  // keep it within 1 to 12.
  return static_cast<Named>(static_cast<int>(Named::kF1) + number - 1);
}

// Shifted symbols share the key of their unshifted one, as on the PC.
std::optional<uint8_t> AltScanCode(char c) {
  // Indexed from A to Z; both cases of a letter share an entry.
  static constexpr std::array<uint8_t, 26> kLetters = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  // The two strings and the code array run in parallel, 21 long: '?' at 20 becomes '/', whose code
  // is 0x35. A change to one needs the same change in the others.
  static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
  static constexpr std::string_view kUnshifted = "1234567890-=[];'`\\,./";
  static constexpr std::array<uint8_t, 21> kUnshiftedCodes = {
      0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82,
      0x83, 0x1A, 0x1B, 0x27, 0x28, 0x29, 0x2B, 0x33, 0x34, 0x35};
  if (char letter = ToAsciiUpper(c); letter >= 'A' && letter <= 'Z') {
    return kLetters[static_cast<size_t>(letter - 'A')];
  }
  if (size_t shifted = kShifted.find(c); shifted != std::string_view::npos) c = kUnshifted[shifted];
  if (size_t index = kUnshifted.find(c); index != std::string_view::npos) {
    return kUnshiftedCodes[index];
  }
  return std::nullopt;
}

}  // namespace platform
