#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console-win32.h"
#include "platform/terminal.h"
#include "platform/terminal_parts.h"

namespace platform {
namespace {

constexpr DWORD kBeepHertz = 800;
constexpr DWORD kBeepMillis = 200;

using win32::ConsoleInput;
using win32::ConsoleOutput;
using win32::IsConsole;

void WriteAll(HANDLE handle, const char* data, size_t size) {
  while (size > 0) {
    DWORD put = 0;
    if (!WriteFile(handle, data, static_cast<DWORD>(size), &put, nullptr) || put == 0) {
      return;  // a refused console write is ignored
    }
    data += put;
    size -= put;
  }
}

// The screen through the Console API; the console does not interpret escape
// sequences everywhere, and wraps at once where a terminal defers the wrap.
// It keeps the cursor itself, in the window's coordinates: a character in
// the last column leaves the cursor there until the next character, and a
// line feed at the bottom of the text area scrolls that area alone.
// Deviation: the screen's width and text area follow the console window's size.
class ScreenConsole : public ConsoleDevice {
 public:
  ScreenConsole() : handle_(ConsoleOutput()) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(handle_, &info)) {
      left_ = info.srWindow.Left;
      top_ = info.srWindow.Top;
      width_ = std::max(1, info.srWindow.Right - info.srWindow.Left + 1);
      height_ = std::max(2, info.srWindow.Bottom - info.srWindow.Top + 1);
      x_ = std::clamp(info.dwCursorPosition.X - left_, 0, width_ - 1);
      y_ = std::clamp(info.dwCursorPosition.Y - top_, 0, height_ - 1);
      attributes_ = info.wAttributes;
    }
    textBottom_ = height_ - 1;
  }

  bool IsScreen() const override { return true; }
  int Width() const override { return width_; }

  void Write(std::string_view bytes) override {
    size_t runStart = 0;
    size_t runLength = 0;
    int runColumn = 0;
    auto flush = [&] {
      if (runLength > 0) PutRun(bytes.substr(runStart, runLength), runColumn);
      runLength = 0;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\r' || c == '\n' || c == '\a' || c == '\b') {
        flush();
        pendingWrap_ = false;
        if (c == '\r') {
          x_ = 0;
        } else if (c == '\n') {
          x_ = 0;
          LineFeed();
        } else if (c == '\a') {
          Beep();
        } else if (x_ > 0) {
          --x_;
        }
        continue;
      }
      if (pendingWrap_) {
        flush();
        pendingWrap_ = false;
        x_ = 0;
        LineFeed();
      }
      if (runLength == 0) {
        runStart = i;
        runColumn = x_;
      }
      ++runLength;
      if (x_ == width_ - 1) {
        flush();
        pendingWrap_ = true;
      } else {
        ++x_;
      }
    }
    flush();
    PlaceCursor();
  }

  void ClearScreen() override {
    Fill(0, height_);
    x_ = 0;
    y_ = 0;
    pendingWrap_ = false;
    // The last line is kept out of the scrolling text area.
    textBottom_ = height_ - 2;
    PlaceCursor();
  }

  void MoveCursor(int rows, int column) override {
    pendingWrap_ = false;
    for (int i = 0; i < rows; ++i) LineFeed();
    if (rows < 0) y_ = std::max(0, y_ + rows);
    x_ = std::clamp(column - 1, 0, width_ - 1);
    PlaceCursor();
  }

  void Beep() override { ::Beep(kBeepHertz, kBeepMillis); }

 private:
  COORD At(int x, int y) const {
    return COORD{static_cast<SHORT>(left_ + x), static_cast<SHORT>(top_ + y)};
  }

  void PutRun(std::string_view text, int column) {
    DWORD written;
    WriteConsoleOutputCharacterA(handle_, text.data(), static_cast<DWORD>(text.size()),
                                 At(column, y_), &written);
  }

  // Blanks `count` rows from `row` on.
  void Fill(int row, int count) {
    const DWORD cells = static_cast<DWORD>(width_) * static_cast<DWORD>(count);
    DWORD written;
    FillConsoleOutputCharacterA(handle_, ' ', cells, At(0, row), &written);
    FillConsoleOutputAttribute(handle_, attributes_, cells, At(0, row), &written);
  }

  void LineFeed() {
    if (y_ == textBottom_) {
      ScrollTextArea();
    } else if (y_ < height_ - 1) {
      ++y_;
    }
  }

  // Rows 1 to the text area's bottom move up by one; the bottom row is blanked.
  void ScrollTextArea() {
    if (textBottom_ > 0) {
      SMALL_RECT moved{static_cast<SHORT>(left_), static_cast<SHORT>(top_ + 1),
                       static_cast<SHORT>(left_ + width_ - 1),
                       static_cast<SHORT>(top_ + textBottom_)};
      SMALL_RECT clip{static_cast<SHORT>(left_), static_cast<SHORT>(top_),
                      static_cast<SHORT>(left_ + width_ - 1),
                      static_cast<SHORT>(top_ + textBottom_)};
      CHAR_INFO blank;
      blank.Char.AsciiChar = ' ';
      blank.Attributes = attributes_;
      ScrollConsoleScreenBufferA(handle_, &moved, &clip, At(0, 0), &blank);
    }
    Fill(textBottom_, 1);
  }

  void PlaceCursor() { SetConsoleCursorPosition(handle_, At(x_, y_)); }

  HANDLE handle_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 80;
  int height_ = 25;
  int x_ = 0;
  int y_ = 0;
  int textBottom_ = 24;
  bool pendingWrap_ = false;
  WORD attributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
};

}  // namespace

bool StandardInputIsTerminal() {
  return IsConsole(ConsoleInput());
}
bool StandardOutputIsTerminal() {
  return IsConsole(ConsoleOutput());
}

namespace detail {

ConsoleDevice& ScreenConsoleDevice() {
  static ScreenConsole screen;
  return screen;
}
void WriteStandardOutput(std::string_view bytes) {
  WriteAll(ConsoleOutput(), bytes.data(), bytes.size());
}

}  // namespace detail

void BeginTerminalSession() {
  win32::TakeConsoleInputModes();
}

void EndTerminalSession() {
  win32::RestoreConsoleModes();
}

void PauseBriefly() {
  Sleep(100);
}

}  // namespace platform
