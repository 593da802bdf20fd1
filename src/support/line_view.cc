#include "support/line_view.h"

#include <string>

namespace support {

LineView::LineView(Console& console)
    : console_(console),
      screen_(console.isScreen()),
      width_(console.width()),
      startColumn_(console.column()) {
  // A prompt that ended in the last column leaves the text starting on the
  // next row, as the terminal will place it; the cursor goes there now, not
  // only once the first character wraps.
  if (startColumn_ > width_) {
    startColumn_ = width_ + 1;
    if (screen_) MoveTo(0);
  }
}

LineView::Place LineView::PlaceOf(size_t index) const {
  size_t linear = static_cast<size_t>(startColumn_ - 1) + index;
  const size_t width = static_cast<size_t>(width_);
  return Place{static_cast<int>(linear / width), static_cast<int>(linear % width) + 1};
}

void LineView::MoveTo(size_t index) {
  Place target = PlaceOf(index);
  // Going down scrolls when the text reaches the bottom; the row above
  // exists already.
  console_.device().MoveCursor(target.row - cursorRow_, target.column);
  cursorIndex_ = index;
  cursorRow_ = target.row;
  pendingWrap_ = false;
}

void LineView::Put(const std::string& text, size_t fromIndex) {
  if (text.empty()) return;
  console_.device().Write(text);
  size_t last = fromIndex + text.size() - 1;
  Place lastPlace = PlaceOf(last);
  if (lastPlace.column == width_) {
    cursorIndex_ = last;
    cursorRow_ = lastPlace.row;
    pendingWrap_ = true;
  } else {
    cursorIndex_ = last + 1;
    cursorRow_ = lastPlace.row;
    pendingWrap_ = false;
  }
}

void LineView::Update(const LineEditor& editor) {
  if (!screen_) return;
  EditChange change = editor.lastChange();
  if (change.firstChanged != EditChange::kNone) {
    const std::string& text = editor.text();
    size_t first = change.firstChanged;
    if (first > text.size()) first = text.size();
    std::string shown = text.substr(first);
    if (change.lengthBefore > text.size()) shown.append(change.lengthBefore - text.size(), ' ');
    if (!shown.empty()) {
      MoveTo(first);
      Put(shown, first);
    }
  }
  if (pendingWrap_ || cursorIndex_ != editor.cursor()) MoveTo(editor.cursor());
}

void LineView::Finish(const LineEditor& editor) {
  const std::string& text = editor.text();
  if (!screen_) {
    console_.WriteRaw(text);
    return;
  }
  if (text.empty()) {
    MoveTo(0);
  } else {
    // Rewriting the last character puts the cursor behind it, in the
    // terminal's own wrap state when that is the last column.
    MoveTo(text.size() - 1);
    Put(text.substr(text.size() - 1), text.size() - 1);
  }
  Place end = PlaceOf(text.size());
  console_.SetColumn(pendingWrap_ ? width_ + 1 : end.column);
}

}  // namespace support
