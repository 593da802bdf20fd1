#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key. Terminals send a key's sequence in one write.
constexpr int kEscapeFollowMillis = 50;

// One decoder for the process: a single read can hold several keys.
KeyDecoder& TerminalDecoder() {
  static KeyDecoder decoder;
  return decoder;
}

std::optional<uint8_t> ReadByteFrom(int fd) {
  uint8_t byte;
  for (;;) {
    ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool ByteArrivesSoon() {
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  int result;
  do {
    result = poll(&ready, 1, kEscapeFollowMillis);
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

}  // namespace

std::optional<Key> ReadTerminalKey() {
  KeyDecoder& decoder = TerminalDecoder();
  for (;;) {
    if (std::optional<Key> key = decoder.TakeKey()) return key;
    if (decoder.AwaitsMoreBytes() && !ByteArrivesSoon()) {
      decoder.Expire();
      continue;
    }
    std::optional<uint8_t> byte = ReadByteFrom(STDIN_FILENO);
    if (!byte) {
      decoder.Expire();
      return decoder.TakeKey();
    }
    decoder.Feed(*byte);
  }
}

void DiscardTypedAheadKeys() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  TerminalDecoder().Clear();
}

std::optional<Key> ReadConsoleKey() {
  if (isatty(STDIN_FILENO)) return ReadTerminalKey();
  // Redirected input: one byte per read, so nothing beyond what is used is
  // taken from the input.
  if (std::optional<uint8_t> byte = ReadByteFrom(STDIN_FILENO)) return Key{*byte, 0};
  return std::nullopt;
}

}  // namespace platform
