#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/standard_streams.h"

namespace platform {
namespace {

bool IsClosed(int fd) {
  return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// The lowest free descriptor is taken, so with the lower streams open the
// null device lands on `fd` itself.
bool OpenNullDeviceAs(int fd) {
  int opened = open("/dev/null", O_RDWR | O_NOCTTY);
  if (opened < 0) return false;
  if (opened == fd) return true;
  bool moved = dup2(opened, fd) == fd;
  close(opened);
  return moved;
}

}  // namespace

bool OpenClosedStandardStreamsOnNullDevice() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (IsClosed(fd) && !OpenNullDeviceAs(fd)) return false;
  }
  return true;
}

void UseBinaryStandardStreams() {}

}  // namespace platform
