// Preloaded into a run to end it with an exception that nothing catches: a
// read of a key from standard input throws instead of reading.
#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>

// The C library declares it with reserved names (__buf, __nbytes), which a
// definition outside it must not take.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  if (fd == STDIN_FILENO) throw std::runtime_error("key read refused by the test shim");
  using ReadFunction = ssize_t (*)(int, void*, size_t);
  static auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return real(fd, buffer, size);
}
