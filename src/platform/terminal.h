// The console's two forms (a terminal screen, or redirected plain bytes) and
// the terminal session: its modes are taken over for the run and put back on
// every way out.
#pragma once

#include <string_view>

namespace platform {

bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

struct ScreenSize {
  int columns = 80;
  int lines = 25;
};

// Where the console's bytes go. The screen form knows the terminal's size;
// the redirected form is 80 columns and has no screen to clear.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  virtual bool IsScreen() const = 0;
  virtual int Width() const = 0;
  virtual void Write(std::string_view bytes) = 0;
  // Blanks the screen, sets the text area to all lines but the last and homes
  // the cursor. Writes nothing on a redirected output.
  virtual void ClearScreen() = 0;
  // Moves the cursor `rows` rows down (up when negative) to `column`, counted
  // from 1. Going down moves line by line, so the text area scrolls at its
  // bottom as it does for a line end. Does nothing on a redirected output.
  virtual void MoveCursor(int rows, int column) = 0;
  virtual void Beep() = 0;
};

// The process's standard output as a console device.
ConsoleDevice& StandardOutputConsole();

// Takes the terminal over for the run: no echo, no line buffering, no signal
// keys (Ctrl+C arrives as a key). Installs handlers so that SIGINT, SIGTERM,
// SIGHUP and SIGQUIT put the terminal back before the process dies of them.
void BeginTerminalSession();
// Puts the terminal's modes and the full-screen scroll region back, leaving
// the cursor where the tool's text left it. Safe to call more than once.
void EndTerminalSession();

// Sleeps briefly; the pause before the error report's key wait.
void PauseBriefly();

}  // namespace platform
