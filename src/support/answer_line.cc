#include "support/answer_line.h"

#include <optional>

#include "platform/error_numbers.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "support/answer_item.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/failure_sites.h"
#include "support/line_editor.h"
#include "support/line_view.h"

namespace support {
namespace {

// The next key: from the keyboard, or the next input byte as the key of the
// same character. nullopt when redirected input has run out.
std::optional<platform::Key> NextKey(bool fromTerminal) {
  if (fromTerminal) return platform::ReadTerminalKey();
  if (auto byte = platform::ReadInputByte()) return platform::Key{*byte, 0};
  return std::nullopt;
}

std::string ReadEditedLine(Console& console) {
  const bool fromTerminal = platform::StandardInputIsTerminal();
  LineEditor editor;
  LineView view(console);
  for (;;) {
    std::optional<platform::Key> key = NextKey(fromTerminal);
    if (!key) {
      if (fromTerminal) EndProcess(kStatusNoInput);  // the terminal is gone
      view.Finish(editor);
      StopWithError(platform::errors::kInputPastEndOfFile, sites::kLineInputEnd);
    }
    switch (editor.Press(*key)) {
      case EditResult::kContinue:
        break;
      case EditResult::kBeep:
        console.Beep();
        break;
      case EditResult::kEnter:
        view.Finish(editor);
        console.LineEnd();
        return editor.text();
      case EditResult::kBreak:
        view.Finish(editor);
        BreakStop();
    }
    view.Update(editor);
  }
}

}  // namespace

std::string ReadAnswerLine() {
  Console& console = TheConsole();
  for (;;) {
    console.WriteInline("?");
    console.WriteInline(" ");
    std::string line = ReadEditedLine(console);
    if (std::optional<std::string> item = ExtractAnswerItem(line)) return *item;
    console.LineEnd();
    console.WriteLine("Redo from start");
  }
}

}  // namespace support
