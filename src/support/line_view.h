// Shows the line editor's text on the console. On the screen it redraws
// what a key changed and keeps the cursor where the editor's cursor is, also
// when the line wraps over several rows. Deviation: on a redirected output
// the finished line is written as plain text, without the editing moves.
#pragma once

#include <cstddef>
#include <string>

#include "support/console.h"
#include "support/line_editor.h"

namespace support {

class LineView {
 public:
  explicit LineView(Console& console);

  // Brings the display up to date after a key.
  void Update(const LineEditor& editor);
  // Leaves the cursor right behind the last character (in the last column
  // when the text ends there), ready for a line end or "*Break*".
  void Finish(const LineEditor& editor);

 private:
  struct Place {
    int row;     // rows below the text's first row
    int column;  // 1-based
  };
  Place PlaceOf(size_t index) const;
  void MoveTo(size_t index);
  void Put(const std::string& text, size_t fromIndex);

  Console& console_;
  bool screen_;
  int width_;
  int startColumn_;
  // Where the terminal's cursor is, in text indices; `pendingWrap` when a
  // character has just landed in the last column.
  size_t cursorIndex_ = 0;
  bool pendingWrap_ = false;
  int cursorRow_ = 0;
};

}  // namespace support
