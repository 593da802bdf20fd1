#include "support/console.h"

namespace support {

void Console::WriteLine(std::string_view text) {
  ApplyFitRule(text.size());
  Put(text);
  LineEnd();
}

void Console::WriteInline(std::string_view text) {
  ApplyFitRule(text.size());
  Put(text);
}

void Console::ClearScreen() {
  device_->ClearScreen();
  if (device_->IsScreen()) column_ = 1;
}

void Console::WriteRaw(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      column_ = 1;
    } else if (c != '\r') {
      ++column_;
    }
  }
  device_->Write(text);
}

void Console::LineEnd() {
  device_->Write("\r\n");
  column_ = 1;
}

void Console::ApplyFitRule(size_t length) {
  if (length == 0 || column_ == 1) return;
  int left = width() - (column_ - 1);
  if (static_cast<int>(length) > left) LineEnd();
}

void Console::Put(std::string_view text) {
  // On the screen a character written past the last column lands in column 1
  // of the next line; the terminal wraps it, the count follows.
  for (size_t i = 0; i < text.size(); ++i) {
    if (device_->IsScreen() && column_ > width()) column_ = 1;
    ++column_;
  }
  device_->Write(text);
}

namespace {
MemoryConsoleDevice& DefaultDevice() {
  static MemoryConsoleDevice device;
  return device;
}
}  // namespace

Console& TheConsole() {
  static Console console(DefaultDevice());
  return console;
}

void InstallConsole(platform::ConsoleDevice& device) {
  TheConsole() = Console(device);
}

}  // namespace support
