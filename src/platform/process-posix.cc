#include <signal.h>

#include "platform/process.h"

namespace platform {

void RefuseWritesPastFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
