// The console the tool writes to: the line and inline forms, the fit rule and
// the counted cursor column, over a screen or a redirected output.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace support {

class Console {
 public:
  explicit Console(platform::ConsoleDevice& device) : device_(&device) {}

  // The text, then a line end.
  void WriteLine(std::string_view text);
  // The text alone; the cursor stays behind it.
  void WriteInline(std::string_view text);
  void ClearScreen();
  // Straight to the output, past the fit rule (the error report).
  void WriteRaw(std::string_view text);
  void LineEnd();
  void Beep() { device_->Beep(); }

  // The cursor column, counted from 1; W + 1 right after a character landed
  // in the last column.
  int column() const { return column_; }
  // For code that moves the cursor itself (the line editor).
  void SetColumn(int column) { column_ = column; }
  int width() const { return device_->Width(); }
  bool isScreen() const { return device_->IsScreen(); }
  platform::ConsoleDevice& device() { return *device_; }

  // Whether a person is at the console: standard input and output are both
  // the terminal. Only then does a stop wait for a key.
  bool personPresent() const { return personPresent_; }
  void SetPersonPresent(bool present) { personPresent_ = present; }

 private:
  void ApplyFitRule(size_t length);
  void Put(std::string_view text);

  platform::ConsoleDevice* device_;
  int column_ = 1;
  bool personPresent_ = false;
};

// The run's one console. Until main installs the standard output, it writes
// into a memory device (what tests read).
Console& TheConsole();
void InstallConsole(platform::ConsoleDevice& device);

// A console device that keeps what is written; for tests and previews.
class MemoryConsoleDevice : public platform::ConsoleDevice {
 public:
  explicit MemoryConsoleDevice(bool screen = false, int width = 80)
      : screen_(screen), width_(width) {}
  bool IsScreen() const override { return screen_; }
  int Width() const override { return width_; }
  void Write(std::string_view bytes) override { text.append(bytes); }
  void ClearScreen() override {
    if (screen_) text.append("<clear>");
  }
  void MoveCursor(int rows, int column) override {
    if (screen_) text.append("<move " + std::to_string(rows) + "," + std::to_string(column) + ">");
  }
  void Beep() override { text.append("<beep>"); }

  std::string text;

 private:
  bool screen_;
  int width_;
};

}  // namespace support
