// Preloaded into a run to hold its pass at a known point: the first read of
// "play.dat" waits until the pipe that TINTOR2_TABLE_READ_GATE names is
// closed by its writer (the test), then reads the table as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

bool IsTable(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  constexpr const char* kName = "/play.dat";
  const auto nameLength = static_cast<ssize_t>(std::strlen(kName));
  if (length < nameLength) return false;
  target[length] = '\0';
  return std::strcmp(target + length - nameLength, kName) == 0;
}

void WaitForTheGate(const char* gate, ReadFunction real) {
  int fd = open(gate, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char byte;
  while (real(fd, &byte, 1) != 0 && errno != EINTR) {
  }
  close(fd);
}

bool waited = false;

}  // namespace

// The C library declares it with reserved names (__buf, __nbytes), which a
// definition outside it must not take.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  if (!waited && IsTable(fd)) {
    waited = true;
    if (const char* gate = std::getenv("TINTOR2_TABLE_READ_GATE")) WaitForTheGate(gate, real);
  }
  return real(fd, buffer, size);
}
