// Keys from the terminal keyboard, and bytes from a redirected standard input.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_keys.h"

namespace platform {

// Waits for one key of the terminal keyboard (standard input is a terminal),
// decoding the terminal's escape sequences into PC special keys. nullopt when
// the terminal is gone.
std::optional<Key> ReadTerminalKey();

// Drops every key typed ahead.
void DiscardTypedAheadKeys();

// The next byte of a redirected standard input, one read per byte so that no
// input beyond what is used is consumed; nullopt when the input has run out.
std::optional<uint8_t> ReadInputByte();

}  // namespace platform
