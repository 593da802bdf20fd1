// Preloaded into a run to lose the race for a missing "play.dat" every time:
// right before the run's exclusive create of that name, the file is created
// as another process would have done it meanwhile.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "open_interposer.h"

void BeforeOpen(const char* path, int flags) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash == nullptr ? path : slash + 1;
  if ((flags & O_CREAT) == 0 || (flags & O_EXCL) == 0 || std::strcmp(name, "play.dat") != 0) return;
  // Not exclusive itself, so it passes through here without coming back.
  int other = open(path, O_WRONLY | O_CREAT, 0666);
  if (other >= 0) close(other);
}
