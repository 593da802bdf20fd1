// How the process meets the limits the system sets on it.
#pragma once

namespace platform {

// A write past the file size limit (`ulimit -f`) is refused like any other
// failed write, instead of ending the process, so that the caller's own
// failure path runs: its message, and no partial file left behind.
void RefuseWritesPastFileSizeLimit();

}  // namespace platform
