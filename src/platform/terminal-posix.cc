#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/terminal_parts.h"

namespace platform {
namespace {

// Everything the restore needs, kept where a signal handler can reach it.
struct SessionState {
  int terminalFd = -1;
  termios savedModes{};
  volatile sig_atomic_t modesTaken = 0;
  volatile sig_atomic_t scrollRegionSet = 0;
};
SessionState session;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return;  // a refused console write is ignored
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
}

// Only async-signal-safe calls: it also runs inside the signal handler.
void RestoreTerminal() {
  if (session.scrollRegionSet) {
    // Save and restore the cursor around the region reset, which homes it.
    static const char kResetRegion[] = "\0337\033[r\0338";
    WriteAll(STDOUT_FILENO, kResetRegion, sizeof kResetRegion - 1);
    session.scrollRegionSet = 0;
  }
  if (session.modesTaken) {
    tcsetattr(session.terminalFd, TCSANOW, &session.savedModes);
    session.modesTaken = 0;
  }
}

void DieOfSignal(int signalNumber) {
  RestoreTerminal();
  raise(signalNumber);  // the handler was reset, so this ends the process
}

// Deviation: signals from outside put the terminal back before they end the
// process.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = DieOfSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaction(signalNumber, &action, nullptr);
  }
  // A closed output pipe or a file size limit must show up as a refused
  // write, not end the process.
  signal(SIGPIPE, SIG_IGN);
  RefuseWritesPastFileSizeLimit();
}

// Deviation: the terminal's signal keys are off while the tool runs (Ctrl+C
// reaches it as a key) and come back at its end.
void TakeTerminalModes() {
  int fd = isatty(STDIN_FILENO) ? STDIN_FILENO : isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
  if (fd < 0 || tcgetattr(fd, &session.savedModes) != 0) return;
  // A run in the background must not change the modes of the shell's
  // terminal (and would be stopped for trying).
  if (tcgetpgrp(fd) != getpgrp()) return;
  termios raw = session.savedModes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  session.terminalFd = fd;
  session.modesTaken = 1;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) session.modesTaken = 0;
}

ScreenSize QueryScreenSize() {
  ScreenSize size;
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 1) {
    size.columns = window.ws_col;
    size.lines = window.ws_row;
  }
  return size;
}

// Deviation: the screen's width and text area follow the terminal's size.
class ScreenConsole : public ConsoleDevice {
 public:
  ScreenConsole() : size_(QueryScreenSize()) {}
  bool IsScreen() const override { return true; }
  int Width() const override { return size_.columns; }
  void Write(std::string_view bytes) override {
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  }
  void ClearScreen() override {
    // The last line is kept out of the scrolling text area.
    std::string clear = "\033[H\033[2J\033[1;" + std::to_string(size_.lines - 1) + "r\033[H";
    session.scrollRegionSet = 1;
    Write(clear);
  }
  void MoveCursor(int rows, int column) override {
    std::string moves;
    if (rows > 0) {
      moves.append(static_cast<size_t>(rows), '\n');
    } else if (rows < 0) {
      moves += "\033[" + std::to_string(-rows) + "A";
    }
    moves += '\r';
    if (column > 1) moves += "\033[" + std::to_string(column - 1) + "C";
    Write(moves);
  }
  void Beep() override { Write("\a"); }

 private:
  ScreenSize size_;
};

}  // namespace

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}
bool StandardOutputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

namespace detail {

ConsoleDevice& ScreenConsoleDevice() {
  static ScreenConsole screen;
  return screen;
}
void WriteStandardOutput(std::string_view bytes) {
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

}  // namespace detail

void BeginTerminalSession() {
  InstallSignalHandlers();
  TakeTerminalModes();
}

void EndTerminalSession() {
  RestoreTerminal();
}

void PauseBriefly() {
  timespec pause{0, 100 * 1000 * 1000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
