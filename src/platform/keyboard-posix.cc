#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/keyboard.h"

namespace platform {
namespace {

constexpr int kEscapeFollowMillis = 50;

std::optional<uint8_t> ReadByteFrom(int fd) {
  uint8_t byte;
  for (;;) {
    ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool MoreBytesSoon() {
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  return poll(&ready, 1, kEscapeFollowMillis) > 0 && (ready.revents & POLLIN);
}

}  // namespace

std::optional<Key> ReadTerminalKey() {
  auto first = ReadByteFrom(STDIN_FILENO);
  if (!first) return std::nullopt;
  if (*first != 0x1B) return Key{*first, 0};
  // Swallow the rest of an escape sequence so none of it leaks as keys.
  bool sequence = false;
  while (MoreBytesSoon()) {
    auto next = ReadByteFrom(STDIN_FILENO);
    if (!next) break;
    sequence = true;
    if (*next >= 0x40 && *next <= 0x7E && *next != '[' && *next != 'O') break;
  }
  if (!sequence) return Key{0x1B, 0};
  return Key{0, 0};
}

void DiscardTypedAheadKeys() {
  tcflush(STDIN_FILENO, TCIFLUSH);
}

std::optional<uint8_t> ReadInputByte() {
  return ReadByteFrom(STDIN_FILENO);
}

}  // namespace platform
