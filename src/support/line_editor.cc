/*
 * Turns one key at a time into changes of a text line of up to 255 characters. Press resets the
 * change record and sends the key on by character or, when that is 0, by scan code; several
 * control characters are passed on as a special key, so both forms behave alike. Whatever adds a
 * character ends in Store, which enforces the length limit, and every edit calls MarkChanged, so
 * the caller can redraw from lastChange. The cursor stays between 0 and the text length.
 */
#include "support/line_editor.h"

#include <algorithm>

#include "platform/ascii.h"

namespace support {
namespace {

constexpr uint8_t kCtrlB = 0x02;
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlE = 0x05;
constexpr uint8_t kCtrlF = 0x06;
constexpr uint8_t kCtrlG = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCtrlK = 0x0B;
constexpr uint8_t kCtrlL = 0x0C;
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kCtrlN = 0x0E;
constexpr uint8_t kCtrlR = 0x12;
constexpr uint8_t kCtrlU = 0x15;
constexpr uint8_t kEscape = 0x1B;

constexpr size_t kTabWidth = 8;

bool IsWordCharacter(char c) {
  return platform::IsAsciiAlphanumeric(c);
}

bool IsFunctionKey(uint8_t scanCode) {
  return (scanCode >= platform::scan::kF1 && scanCode <= platform::scan::kF10) ||
         scanCode == platform::scan::kF11 || scanCode == platform::scan::kF12;
}

}  // namespace

EditResult LineEditor::Press(platform::Key key) {
  // Reset once per key, before any edit, so lengthBefore is the old length even when a Tab makes
  // several changes.
  change_ = EditChange{EditChange::kNone, text_.size()};
  return key.character != 0 ? PressCharacter(key.character) : PressSpecial(key.scanCode);
}

EditResult LineEditor::PressCharacter(uint8_t character) {
  switch (character) {
    case kEnter:
      return EditResult::kEnter;
    case kCtrlC:
      return EditResult::kBreak;
    case kLineFeed:
      // Redirected input ends its lines with CR LF; the LF means nothing here.
      return EditResult::kContinue;
    case kCtrlG:
    case kCtrlL:
      return EditResult::kBeep;
    case kBackspace:
      Backspace();
      return EditResult::kContinue;
    case kTab:
      return TypeTab();
    case kCtrlR:
      ToggleMode();
      return EditResult::kContinue;
    case kCtrlK:
      return PressSpecial(platform::scan::kHome);
    case kCtrlN:
      return PressSpecial(platform::scan::kEnd);
    case kCtrlB:
      return PressSpecial(platform::scan::kCtrlLeft);
    case kCtrlF:
      return PressSpecial(platform::scan::kCtrlRight);
    case kCtrlE:
      return PressSpecial(platform::scan::kCtrlEnd);
    case kEscape:
    case kCtrlU:
      mode_ = EditMode::kOverwrite;
      EraseAll();
      return EditResult::kContinue;
    default:
      return Store(static_cast<char>(character));
  }
}

EditResult LineEditor::PressSpecial(uint8_t scanCode) {
  namespace scan = platform::scan;
  // Delete and the function keys are dealt with before the mode reset below, so they leave insert
  // mode on.
  switch (scanCode) {
    case scan::kDelete:
      DeleteAt(cursor_);
      return EditResult::kContinue;
    case scan::kInsert:
      ToggleMode();
      return EditResult::kContinue;
    default:
      break;
  }
  if (IsFunctionKey(scanCode)) return EditResult::kContinue;

  // The moves and the erase keys put the line back into overwrite mode.
  const EditMode modeBefore = mode_;
  mode_ = EditMode::kOverwrite;
  switch (scanCode) {
    case scan::kHome:
      cursor_ = 0;
      return EditResult::kContinue;
    case scan::kEnd:
      cursor_ = text_.size();
      return EditResult::kContinue;
    case scan::kLeft:
      if (cursor_ > 0) --cursor_;
      return EditResult::kContinue;
    case scan::kRight:
      return MoveRight();
    case scan::kCtrlLeft:
      MoveToPreviousWord();
      return EditResult::kContinue;
    case scan::kCtrlRight:
      MoveToNextWord();
      return EditResult::kContinue;
    case scan::kCtrlEnd:
      EraseToEnd();
      return EditResult::kContinue;
    default:
      // A refused key must leave nothing changed, so the reset above is undone.
      mode_ = modeBefore;
      return EditResult::kBeep;
  }
}

EditResult LineEditor::Store(char character) {
  // At the end of the text there is nothing to replace, so even overwrite mode appends. Replacing
  // keeps the length, so it still works in a full line of 255, where an insert or append beeps.
  const bool replaces = mode_ == EditMode::kOverwrite && cursor_ < text_.size();
  if (!replaces && text_.size() >= kMaxLength) return EditResult::kBeep;
  MarkChanged(cursor_);
  if (replaces) {
    text_[cursor_] = character;
  } else {
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), character);
  }
  ++cursor_;
  return EditResult::kContinue;
}

// The spaces are typed one by one, each as an ordinary character. At the
// length limit the first space that does not fit is refused with the beep and
// the rest of the Tab is dropped, so the spaces that fitted stay.
EditResult LineEditor::TypeTab() {
  // Tab stops lie 8 apart: from cursor 3 it takes 8 - 3 % 8 = 5 spaces, from cursor 8 a full 8. In
  // overwrite mode they replace the characters they pass.
  const size_t spaces = kTabWidth - cursor_ % kTabWidth;
  for (size_t i = 0; i < spaces; ++i) {
    if (Store(' ') == EditResult::kBeep) return EditResult::kBeep;
  }
  return EditResult::kContinue;
}

void LineEditor::Backspace() {
  if (cursor_ == 0) {
    DeleteAt(0);
    return;
  }
  --cursor_;
  DeleteAt(cursor_);
}

void LineEditor::DeleteAt(size_t index) {
  if (index >= text_.size()) return;
  MarkChanged(index);
  text_.erase(index, 1);
}

EditResult LineEditor::MoveRight() {
  if (cursor_ < text_.size()) {
    ++cursor_;
    return EditResult::kContinue;
  }
  return Store(' ');
}

// Skips separators to the left, then the word before them: in "ab  cd ef" the cursor goes from 9
// to 7, and the next time over the space and cd to 4.
void LineEditor::MoveToPreviousWord() {
  while (cursor_ > 0 && !IsWordCharacter(text_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && IsWordCharacter(text_[cursor_ - 1])) --cursor_;
}

void LineEditor::MoveToNextWord() {
  while (cursor_ < text_.size() && IsWordCharacter(text_[cursor_])) ++cursor_;
  while (cursor_ < text_.size() && !IsWordCharacter(text_[cursor_])) ++cursor_;
}

void LineEditor::EraseToEnd() {
  if (cursor_ >= text_.size()) return;
  MarkChanged(cursor_);
  text_.resize(cursor_);
}

void LineEditor::EraseAll() {
  if (!text_.empty()) MarkChanged(0);
  text_.clear();
  cursor_ = 0;
}

void LineEditor::ToggleMode() {
  mode_ = mode_ == EditMode::kOverwrite ? EditMode::kInsert : EditMode::kOverwrite;
}

// Keeps the leftmost index the key touched. kNone is the largest size_t, so the first mark
// replaces it, and a Tab that marks 3 to 7 leaves 3.
void LineEditor::MarkChanged(size_t index) {
  change_.firstChanged = std::min(change_.firstChanged, index);
}

}  // namespace support
