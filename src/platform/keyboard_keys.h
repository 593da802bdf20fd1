#pragma once

#include <cstdint>

namespace platform {

// A key as the PC keyboard reports it: its character, or character 0 and the
// scan code for a special key.
struct Key {
  uint8_t character = 0;
  uint8_t scanCode = 0;
};

}  // namespace platform
