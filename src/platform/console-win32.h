// The Windows console session that the terminal and keyboard files share: it
// owns the console input's saved modes and the break keys that arrive as
// control events, so that neither file reaches into the other.
#pragma once

#include <windows.h>

namespace platform::win32 {

HANDLE ConsoleInput();
HANDLE ConsoleOutput();
bool IsConsole(HANDLE handle);

// Keys one at a time, not shown, and Ctrl+C as a key; the modes found are
// kept for the restore. Installs the control handler first.
void TakeConsoleInputModes();
// Puts the console input's modes back as they were found; safe to call more
// than once and from the console's control thread.
void RestoreConsoleModes();

enum class BreakKey { kNone, kCtrlC, kCtrlBreak };
// One Ctrl+C or Ctrl+Break that came as a control event, oldest kind first.
BreakKey TakeBreakKey();
// Signalled when a break key arrives; null before the session begins.
HANDLE BreakKeyArrived();
void DiscardBreakKeys();

}  // namespace platform::win32
