/*
 * Drives Console over memory devices and compares the bytes written and the column counted. A
 * default device stands for redirected output 80 wide; the screen devices show what differs there,
 * such as the width in use and the effect of clearing.
 */
#include "support/console.h"

#include <gtest/gtest.h>

#include <string>

namespace support {
namespace {

TEST(Console, LineEndsAreCarriageReturnLineFeed) {
  MemoryConsoleDevice device;
  Console console(device);
  console.WriteLine("Done!");
  console.WriteLine("");
  console.WriteInline("WORKING...");
  EXPECT_EQ(device.text, "Done!\r\n\r\nWORKING...");
  EXPECT_EQ(console.column(), 11);
}

// The ten characters and 70 dots fill columns 1 to 80 and leave the column at 81. The next dot
// finds 80 - (81 - 1) = 0 places left, so a line end goes first and the dot leaves the column at
// 2.
TEST(Console, FitRuleStartsANewLineOnlyWhenTheTextDoesNotFit) {
  MemoryConsoleDevice device;
  Console console(device);
  console.WriteInline("WORKING...");
  for (int i = 0; i < 70; ++i) console.WriteInline(".");
  EXPECT_EQ(device.text, "WORKING..." + std::string(70, '.'));
  EXPECT_EQ(console.column(), 81);
  console.WriteInline(".");
  EXPECT_EQ(device.text, "WORKING..." + std::string(70, '.') + "\r\n.");
  EXPECT_EQ(console.column(), 2);
}

TEST(Console, EmptyTextAlwaysFits) {
  MemoryConsoleDevice device;
  Console console(device);
  console.WriteInline(std::string(80, 'x'));
  console.WriteLine("");
  EXPECT_EQ(device.text, std::string(80, 'x') + "\r\n");
}

// At column 1 the fit rule is skipped, as a line end there would add an empty line and gain no
// room.
TEST(Console, LongTextAtColumnOneIsWrittenAsIs) {
  MemoryConsoleDevice device;
  Console console(device);
  console.WriteLine(std::string(90, 'x'));
  EXPECT_EQ(device.text, std::string(90, 'x') + "\r\n");
}

TEST(Console, ScreenCountsTheWrapAtTheLastColumn) {
  MemoryConsoleDevice device(/*screen=*/true, /*width=*/10);
  Console console(device);
  console.WriteInline("0123456789");
  EXPECT_EQ(console.column(), 11);  // held in the last column
  console.WriteRaw("");
  // The wrap is counted when the next character is written, so empty writes leave the column at
  // 11.
  console.WriteInline("");
  EXPECT_EQ(console.column(), 11);
}

TEST(Console, ScreenFollowsItsWidthForTheFitRule) {
  MemoryConsoleDevice device(/*screen=*/true, /*width=*/12);
  Console console(device);
  console.WriteInline("WORKING...");
  console.WriteInline("..");
  console.WriteInline(".");
  EXPECT_EQ(device.text, "WORKING.....\r\n.");
}

TEST(Console, ClearScreenHomesTheCursorOnlyOnTheScreen) {
  MemoryConsoleDevice redirected;
  Console plain(redirected);
  plain.WriteInline("abc");
  plain.ClearScreen();
  EXPECT_EQ(redirected.text, "abc");
  EXPECT_EQ(plain.column(), 4);

  MemoryConsoleDevice screen(true);
  Console onScreen(screen);
  onScreen.WriteInline("abc");
  onScreen.ClearScreen();
  EXPECT_EQ(onScreen.column(), 1);
}

}  // namespace
}  // namespace support
