// What the Windows console files share: the input modes' restore, which the
// break handler also needs, and the handler's installation.
#pragma once

namespace platform::win32 {

// Puts the console input's modes back as they were found; safe to call more
// than once and from the console's control thread.
void RestoreConsoleModes();

// Takes Ctrl+C and Ctrl+Break over from the system's handling: they become
// keys of the console input.
void WatchBreakKeys();

}  // namespace platform::win32
