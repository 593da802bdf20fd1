// The line editor fed arbitrary keys, two bytes a key (character, scan code),
// checked after every key: the length limit, the cursor inside the text,
// overwrite and insert as the mode says, the moves and erases leaving
// overwrite mode, and the change report that redrawing relies on. The line
// view draws every step on a modelled terminal of a fuzzed width, which must
// then show the text, blanks where longer text stood, and the cursor at the
// editor's cursor.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/terminal.h"
#include "support/console.h"
#include "support/line_editor.h"
#include "support/line_view.h"

namespace {

using platform::Key;
using support::EditMode;
using support::EditResult;
using support::LineEditor;
namespace scan = platform::scan;

struct State {
  std::string text;
  size_t cursor;
  EditMode mode;
};

State StateOf(const LineEditor& editor) {
  return State{editor.text(), editor.cursor(), editor.mode()};
}

bool Unchanged(const State& before, const LineEditor& editor) {
  return editor.text() == before.text && editor.cursor() == before.cursor &&
         editor.mode() == before.mode;
}

// Characters with an editing role; every other character is stored.
bool HasEditingRole(uint8_t c) {
  switch (c) {
    case 0x02:  // Ctrl+B
    case 0x03:  // Ctrl+C
    case 0x05:  // Ctrl+E
    case 0x06:  // Ctrl+F
    case 0x07:  // Ctrl+G
    case 0x08:  // Backspace
    case 0x09:  // Tab
    case 0x0A:  // line feed
    case 0x0B:  // Ctrl+K
    case 0x0C:  // Ctrl+L
    case 0x0D:  // Enter
    case 0x0E:  // Ctrl+N
    case 0x12:  // Ctrl+R
    case 0x15:  // Ctrl+U
    case 0x1B:  // Esc
      return true;
    default:
      return false;
  }
}

void CheckStored(const State& before, const LineEditor& editor, EditResult result, char c) {
  FUZZ_REQUIRE(editor.mode() == before.mode);
  const bool replaces = before.mode == EditMode::kOverwrite && before.cursor < before.text.size();
  if (result == EditResult::kBeep) {
    FUZZ_REQUIRE(!replaces && before.text.size() == LineEditor::kMaxLength);
    FUZZ_REQUIRE(Unchanged(before, editor));
    return;
  }
  FUZZ_REQUIRE(result == EditResult::kContinue);
  std::string expected = before.text;
  if (replaces) {
    expected[before.cursor] = c;
  } else {
    expected.insert(before.cursor, 1, c);
  }
  FUZZ_REQUIRE(editor.text() == expected);
  FUZZ_REQUIRE(editor.cursor() == before.cursor + 1);
}

void CheckMove(const State& before, const LineEditor& editor, uint8_t scanCode) {
  FUZZ_REQUIRE(editor.mode() == EditMode::kOverwrite);
  switch (scanCode) {
    case scan::kHome:
      FUZZ_REQUIRE(editor.cursor() == 0 && editor.text() == before.text);
      break;
    case scan::kEnd:
      FUZZ_REQUIRE(editor.cursor() == before.text.size() && editor.text() == before.text);
      break;
    case scan::kLeft:
      FUZZ_REQUIRE(editor.cursor() == (before.cursor > 0 ? before.cursor - 1 : 0));
      FUZZ_REQUIRE(editor.text() == before.text);
      break;
    case scan::kCtrlLeft:
      FUZZ_REQUIRE(editor.cursor() <= before.cursor && editor.text() == before.text);
      break;
    case scan::kCtrlRight:
      FUZZ_REQUIRE(editor.cursor() >= before.cursor && editor.text() == before.text);
      break;
    case scan::kCtrlEnd:
      FUZZ_REQUIRE(editor.text() == before.text.substr(0, before.cursor));
      FUZZ_REQUIRE(editor.cursor() == before.cursor);
      break;
    default:
      break;
  }
}

// What a key must have done, given the state before it.
void CheckKey(const State& before, const LineEditor& editor, Key key, EditResult result) {
  const uint8_t c = key.character;
  if (c != 0 && !HasEditingRole(c))
    return CheckStored(before, editor, result, static_cast<char>(c));
  switch (c) {
    case 0x0D:
      FUZZ_REQUIRE(result == EditResult::kEnter && Unchanged(before, editor));
      return;
    case 0x03:
      FUZZ_REQUIRE(result == EditResult::kBreak && Unchanged(before, editor));
      return;
    case 0x0A:
      FUZZ_REQUIRE(result == EditResult::kContinue && Unchanged(before, editor));
      return;
    case 0x12:
      FUZZ_REQUIRE(editor.mode() != before.mode);
      FUZZ_REQUIRE(editor.text() == before.text && editor.cursor() == before.cursor);
      return;
    case 0x1B:
    case 0x15:
      FUZZ_REQUIRE(editor.text().empty() && editor.cursor() == 0);
      FUZZ_REQUIRE(editor.mode() == EditMode::kOverwrite);
      return;
    case 0x07:
    case 0x0C:
      FUZZ_REQUIRE(result == EditResult::kBeep && Unchanged(before, editor));
      return;
    case 0x08: {
      // Left of the cursor, or under it at the first position.
      const size_t at = before.cursor > 0 ? before.cursor - 1 : 0;
      std::string expected = before.text;
      if (at < expected.size()) expected.erase(at, 1);
      FUZZ_REQUIRE(editor.text() == expected && editor.cursor() == at);
      FUZZ_REQUIRE(editor.mode() == before.mode);
      return;
    }
    case 0x09:
      FUZZ_REQUIRE(editor.mode() == before.mode);
      if (result == EditResult::kContinue) FUZZ_REQUIRE(editor.cursor() % 8 == 0);
      FUZZ_REQUIRE(editor.cursor() > before.cursor || before.text.size() == LineEditor::kMaxLength);
      return;
    case 0x0B:
      return CheckMove(before, editor, scan::kHome);
    case 0x0E:
      return CheckMove(before, editor, scan::kEnd);
    case 0x02:
      return CheckMove(before, editor, scan::kCtrlLeft);
    case 0x06:
      return CheckMove(before, editor, scan::kCtrlRight);
    case 0x05:
      return CheckMove(before, editor, scan::kCtrlEnd);
    default:
      break;
  }
  switch (key.scanCode) {
    case scan::kInsert:
      FUZZ_REQUIRE(editor.mode() != before.mode);
      FUZZ_REQUIRE(editor.text() == before.text && editor.cursor() == before.cursor);
      return;
    case scan::kDelete:
      FUZZ_REQUIRE(editor.mode() == before.mode && editor.cursor() == before.cursor);
      FUZZ_REQUIRE(editor.text().size() + (before.cursor < before.text.size() ? 1 : 0) ==
                   before.text.size());
      return;
    case scan::kRight:
      FUZZ_REQUIRE(editor.mode() == EditMode::kOverwrite);
      if (result == EditResult::kContinue) FUZZ_REQUIRE(editor.cursor() == before.cursor + 1);
      return;
    case scan::kHome:
    case scan::kEnd:
    case scan::kLeft:
    case scan::kCtrlLeft:
    case scan::kCtrlRight:
    case scan::kCtrlEnd:
      return CheckMove(before, editor, key.scanCode);
    default:
      break;
  }
  // Function keys are ignored, every other special key is refused.
  FUZZ_REQUIRE(Unchanged(before, editor));
  FUZZ_REQUIRE(result == EditResult::kContinue || result == EditResult::kBeep);
}

// Characters before the reported first change are as they were.
void CheckChange(const State& before, const LineEditor& editor) {
  const support::EditChange change = editor.lastChange();
  FUZZ_REQUIRE(change.lengthBefore == before.text.size());
  if (change.firstChanged == support::EditChange::kNone) {
    FUZZ_REQUIRE(editor.text() == before.text);
    return;
  }
  FUZZ_REQUIRE(change.firstChanged <= before.text.size());
  FUZZ_REQUIRE(editor.text().compare(0, change.firstChanged, before.text, 0, change.firstChanged) ==
               0);
}

// A terminal as the view drives it: characters land at the cursor, the last
// column defers the wrap to the next character, cursor moves cancel it.
class ModelTerminal : public platform::ConsoleDevice {
 public:
  explicit ModelTerminal(int width) : width_(width) {}
  bool IsScreen() const override { return true; }
  int Width() const override { return width_; }
  void Write(std::string_view bytes) override {
    for (char c : bytes) Put(c);
  }
  void ClearScreen() override {}
  void MoveCursor(int rows, int column) override {
    row_ += rows;
    FUZZ_REQUIRE(row_ >= 0 && column >= 1 && column <= width_);
    column_ = column;
    pendingWrap_ = false;
  }
  void Beep() override {}

  char At(int row, int column) const {
    if (row >= static_cast<int>(rows_.size())) return ' ';
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  bool pendingWrap() const { return pendingWrap_; }

 private:
  void Put(char c) {
    if (c == '\r') {
      column_ = 1;
      pendingWrap_ = false;
      return;
    }
    if (c == '\n') {
      ++row_;
      pendingWrap_ = false;
      return;
    }
    if (pendingWrap_) {
      ++row_;
      column_ = 1;
      pendingWrap_ = false;
    }
    while (static_cast<int>(rows_.size()) <= row_) rows_.emplace_back(width_, ' ');
    rows_[static_cast<size_t>(row_)][static_cast<size_t>(column_ - 1)] = c;
    if (column_ == width_) {
      pendingWrap_ = true;
    } else {
      ++column_;
    }
  }

  int width_;
  std::vector<std::string> rows_;
  int row_ = 0;
  int column_ = 1;
  bool pendingWrap_ = false;
};

// Where the text's character `index` stands on the model terminal, given
// where the text began.
struct TextPlace {
  int row;
  int column;
};

class ShownText {
 public:
  explicit ShownText(const ModelTerminal& terminal) : terminal_(terminal) {
    width_ = terminal.Width();
    row_ = terminal.row();
    startColumn_ = terminal.pendingWrap() ? width_ + 1 : terminal.column();
  }

  TextPlace PlaceOf(size_t index) const {
    const size_t linear = static_cast<size_t>(startColumn_ - 1) + index;
    return TextPlace{row_ + static_cast<int>(linear / static_cast<size_t>(width_)),
                     static_cast<int>(linear % static_cast<size_t>(width_)) + 1};
  }

  void Check(const LineEditor& editor) {
    const std::string& text = editor.text();
    longest_ = std::max(longest_, text.size());
    for (size_t i = 0; i < longest_; ++i) {
      const TextPlace place = PlaceOf(i);
      FUZZ_REQUIRE(terminal_.At(place.row, place.column) == (i < text.size() ? text[i] : ' '));
    }
    const TextPlace cursor = PlaceOf(editor.cursor());
    FUZZ_REQUIRE(!terminal_.pendingWrap());
    FUZZ_REQUIRE(terminal_.row() == cursor.row && terminal_.column() == cursor.column);
  }

 private:
  const ModelTerminal& terminal_;
  int width_;
  int row_;
  int startColumn_;
  size_t longest_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ModelTerminal terminal(1 + data[0] % 132);
  support::Console console(terminal);
  console.WriteInline("What color do you want? (0-255) ? ");
  support::LineView view(console);
  ShownText shown(terminal);
  LineEditor editor;
  for (size_t i = 1; i + 1 < size; i += 2) {
    const Key key{data[i], data[i + 1]};
    const State before = StateOf(editor);
    const EditResult result = editor.Press(key);
    FUZZ_REQUIRE(editor.text().size() <= LineEditor::kMaxLength);
    FUZZ_REQUIRE(editor.cursor() <= editor.text().size());
    CheckKey(before, editor, key, result);
    CheckChange(before, editor);
    if (result == EditResult::kBeep) console.Beep();
    view.Update(editor);
    shown.Check(editor);
    if (result == EditResult::kEnter || result == EditResult::kBreak) break;
  }
  view.Finish(editor);
  // The cursor stands right behind the text, in the wrap state when the text
  // ends in the last column.
  if (!editor.text().empty()) {
    const TextPlace last = shown.PlaceOf(editor.text().size() - 1);
    FUZZ_REQUIRE(terminal.row() == last.row);
    if (last.column == terminal.Width()) {
      FUZZ_REQUIRE(terminal.pendingWrap() && terminal.column() == last.column);
    } else {
      FUZZ_REQUIRE(!terminal.pendingWrap() && terminal.column() == last.column + 1);
    }
  }
  return 0;
}
