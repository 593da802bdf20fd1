// Preloaded into a run to end it with an exception that nothing catches: a
// read of a key from standard input throws instead of reading.
#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>

extern "C" ssize_t read(int fd, void* buf, size_t nbytes) {
  if (fd == STDIN_FILENO) throw std::runtime_error("key read refused by the test shim");
  using ReadFunction = ssize_t (*)(int, void*, size_t);
  static auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return real(fd, buf, nbytes);
}
