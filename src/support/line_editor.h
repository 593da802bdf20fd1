// The typed answer line as the PC line editor keeps it: text, cursor and
// mode, changed one key at a time. Drawing is left to the caller, who redraws
// from what lastChange() reports.
#pragma once

#include <cstddef>
#include <string>

#include "platform/keyboard_keys.h"

namespace support {

enum class EditResult {
  kContinue,  // the key was taken (or ignored); keep reading keys
  kBeep,      // the key was refused, or only partly taken
  kEnter,     // the line is done
  kBreak,     // Ctrl+C: the break stop
};

enum class EditMode { kOverwrite, kInsert };

// Which part of the text the last key touched, for redrawing. Characters
// before firstChanged are as they were; from there on the text may differ,
// and lengthBefore tells how far the old text reached.
struct EditChange {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t firstChanged = kNone;
  size_t lengthBefore = 0;
};

class LineEditor {
 public:
  static constexpr size_t kMaxLength = 255;

  EditResult Press(platform::Key key);

  const std::string& text() const { return text_; }
  size_t cursor() const { return cursor_; }
  EditMode mode() const { return mode_; }
  EditChange lastChange() const { return change_; }

 private:
  EditResult PressCharacter(uint8_t character);
  EditResult PressSpecial(uint8_t scanCode);

  EditResult Store(char character);
  EditResult TypeTab();
  void Backspace();
  void DeleteAt(size_t index);
  EditResult MoveRight();
  void MoveToPreviousWord();
  void MoveToNextWord();
  void EraseToEnd();
  void EraseAll();
  void ToggleMode();

  void MarkChanged(size_t index);

  std::string text_;
  size_t cursor_ = 0;
  EditMode mode_ = EditMode::kOverwrite;
  EditChange change_;
};

}  // namespace support
