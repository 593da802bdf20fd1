// Terminal bytes to PC keys: ordinary bytes are characters, escape sequences
// of the common terminal families become special keys with PC scan codes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard_keys.h"

namespace platform {

// Usage: Feed each byte read from the terminal and take the keys that are
// ready. While AwaitsMoreBytes() is true, an escape sequence is unfinished:
// if no byte follows quickly (or the input ends), call Expire(), which turns
// a lone ESC into the Esc key and a cut-off sequence into one special key.
class KeyDecoder {
 public:
  void Feed(uint8_t byte);
  void Feed(std::string_view bytes);
  void Expire();

  std::optional<Key> TakeKey();
  bool AwaitsMoreBytes() const { return !pending_.empty() || discardingSequence_; }

  // Forgets decoded keys and any unfinished sequence (typed-ahead keys
  // discarded).
  void Clear();

 private:
  void Decode(bool expired);
  void DiscardSequenceByte();

  std::string pending_;  // an unfinished escape sequence, ESC first
  std::deque<Key> ready_;
  bool discardingSequence_ = false;
};

}  // namespace platform
