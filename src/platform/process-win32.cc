#include "platform/process.h"

namespace platform {

// Windows refuses such a write with an error already.
void RefuseWritesPastFileSizeLimit() {}

}  // namespace platform
