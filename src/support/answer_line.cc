/*
 * Prompts until a typed line holds one text item. Each round starts with an empty LineEditor: keys
 * go to its Press, and the result decides whether the loop beeps, returns the text, stops the run
 * or just hands the editor to LineView. The finished line goes to ExtractAnswerItem, and an empty
 * result leads back to the prompt.
 */
#include "support/answer_line.h"

#include <optional>

#include "platform/error_numbers.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "support/answer_item.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/line_editor.h"
#include "support/line_view.h"

namespace support {
namespace {

std::string ReadEditedLine(Console& console) {
  LineEditor editor;
  LineView view(console);
  for (;;) {
    std::optional<platform::Key> key = platform::ReadConsoleKey();
    if (!key) {
      // A terminal that is gone ends the run; redirected input ran out.
      if (platform::StandardInputIsTerminal()) EndProcess(kStatusNoInput);
      view.Finish(editor);
      StopWithError({platform::errors::kInputPastEndOfFile, core::kLineInputEndSite});
    }
    // The calls above end the run by throwing, so key holds a value here.
    switch (editor.Press(*key)) {
      case EditResult::kContinue:
        break;
      case EditResult::kBeep:
        // Goes on to view.Update as well: a Tab refused at the length limit may already have
        // stored some spaces.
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
