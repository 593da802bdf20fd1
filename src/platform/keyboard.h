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

// The next key of the console input: the terminal keyboard, or the next byte
// of a redirected standard input as the key of the same character. nullopt
// when the input has run out (or the terminal is gone).
std::optional<Key> ReadConsoleKey();

}  // namespace platform
