#include "support/line_view.h"

#include <gtest/gtest.h>

#include "support/console.h"

namespace support {
namespace {

// Found by fuzzing: a prompt that ends in the last column leaves the
// terminal's wrap pending, with the cursor still on the prompt. The text
// starts on the next row, and the cursor goes there at once.
TEST(LineView, PromptEndingInTheLastColumnPutsTheCursorOnTheNextRow) {
  struct Case {
    int width;
    bool screen;
    const char* expected;
  };
  for (const Case& c : {Case{10, true, "0123456789<move 1,1>"}, Case{11, true, "0123456789"},
                        Case{10, false, "0123456789"}}) {
    MemoryConsoleDevice device(c.screen, c.width);
    Console console(device);
    console.WriteInline("0123456789");
    LineView view(console);
    EXPECT_EQ(device.text, c.expected) << c.width << (c.screen ? " screen" : " redirected");
  }
}

}  // namespace
}  // namespace support
