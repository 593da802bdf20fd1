/*
 * Feeds a table of console key records to KeyFromConsoleRecord and compares each result with the
 * PC key expected, or with nullopt where no key should come. The rows include pairs that differ
 * only in whether the console supplied a character, which must not change the result for Esc or
 * Ctrl+C. Others combine modifiers, where the order of the mapping's tests decides the outcome.
 */
#include "platform/console_keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The rows fill these fields by position, so a change in their order, or in that of
// ConsoleKeyRecord, changes what the rows mean.
struct Case {
  const char* name;
  // The mapping does not read the scan code given here; Left is known by its virtual key 0x25
  // alone.
  ConsoleKeyRecord record;
  // A key holds a character, or 0 followed by a scan code. Ctrl+C becomes 'C' - 'A' + 1 = 3, while
  // Alt+A becomes 0 with 0x1E.
  std::optional<Key> key;
};

// Records as Windows consoles (and wine's) report them, with the PC key each
// must become.
const Case kCases[] = {
    {"letter", {true, 'A', 0x1E, 'a', 0}, Key{'a', 0}},
    {"shifted letter", {true, 'A', 0x1E, 'A', kConsoleShift}, Key{'A', 0}},
    {"digit on the keypad", {true, 0x67, 0x47, '7', 0}, Key{'7', 0}},
    {"Enter", {true, 0x0D, 0x1C, '\r', 0}, Key{'\r', 0}},
    {"Backspace", {true, 0x08, 0x0E, 0x08, 0}, Key{0x08, 0}},
    {"Tab", {true, 0x09, 0x0F, '\t', 0}, Key{'\t', 0}},
    {"Shift+Tab", {true, 0x09, 0x0F, '\t', kConsoleShift}, Key{0, scan::kShiftTab}},
    {"Esc with its character", {true, 0x1B, 0x01, 0x1B, 0}, Key{0x1B, 0}},
    {"Esc without a character", {true, 0x1B, 0x01, 0, 0}, Key{0x1B, 0}},
    {"Left", {true, 0x25, 0x4B, 0, 0}, Key{0, scan::kLeft}},
    {"Right", {true, 0x27, 0x4D, 0, 0}, Key{0, scan::kRight}},
    {"Home", {true, 0x24, 0x47, 0, 0}, Key{0, scan::kHome}},
    {"End", {true, 0x23, 0x4F, 0, 0}, Key{0, scan::kEnd}},
    {"Ins", {true, 0x2D, 0x52, 0, 0}, Key{0, scan::kInsert}},
    {"Del", {true, 0x2E, 0x53, 0, 0}, Key{0, scan::kDelete}},
    {"Up", {true, 0x26, 0x48, 0, 0}, Key{0, scan::kUp}},
    {"Ctrl+Left", {true, 0x25, 0x4B, 0, kConsoleLeftCtrl}, Key{0, scan::kCtrlLeft}},
    {"Ctrl+Right", {true, 0x27, 0x4D, 0, kConsoleRightCtrl}, Key{0, scan::kCtrlRight}},
    {"Ctrl+End", {true, 0x23, 0x4F, 0, kConsoleLeftCtrl}, Key{0, scan::kCtrlEnd}},
    {"Shift+Left", {true, 0x25, 0x4B, 0, kConsoleShift}, Key{0, scan::kLeft}},
    {"F1", {true, 0x70, 0x3B, 0, 0}, Key{0, scan::kF1}},
    {"F10", {true, 0x79, 0x44, 0, 0}, Key{0, scan::kF10}},
    {"F12", {true, 0x7B, 0x58, 0, 0}, Key{0, scan::kF12}},
    {"Alt+F1", {true, 0x70, 0x3B, 0, kConsoleLeftAlt}, Key{0, 0x68}},
    {"Ctrl+C as a key record", {true, 'C', 0x2E, 0x03, kConsoleLeftCtrl}, Key{0x03, 0}},
    {"Ctrl+C without its character", {true, 'C', 0x2E, 0, kConsoleLeftCtrl}, Key{0x03, 0}},
    {"Ctrl+K", {true, 'K', 0x25, 0x0B, kConsoleRightCtrl}, Key{0x0B, 0}},
    {"Ctrl+2", {true, '2', 0x03, 0, kConsoleLeftCtrl}, Key{0, scan::kCtrlAt}},
    {"Ctrl+1 types nothing", {true, '1', 0x02, 0, kConsoleLeftCtrl}, std::nullopt},
    {"Alt+A", {true, 'A', 0x1E, 'a', kConsoleLeftAlt}, Key{0, 0x1E}},
    {"Alt+1", {true, '1', 0x02, '1', kConsoleLeftAlt}, Key{0, 0x78}},
    {"AltGr character", {true, 'Q', 0x10, '@', kConsoleRightAlt | kConsoleLeftCtrl}, Key{'@', 0}},
    {"an unnamed terminal sequence", {true, 0, 0, 0, 0}, Key{0, scan::kUnknown}},
    {"F13", {true, 0x7C, 0x64, 0, 0}, Key{0, scan::kUnknown}},
    {"release", {false, 'A', 0x1E, 'a', 0}, std::nullopt},
    {"Shift alone", {true, 0x10, 0x2A, 0, kConsoleShift}, std::nullopt},
    {"Ctrl alone", {true, 0x11, 0x1D, 0, kConsoleLeftCtrl}, std::nullopt},
    {"right Alt alone", {true, 0xA5, 0x38, 0, kConsoleRightAlt}, std::nullopt},
    {"Ctrl+Break comes as the break event",
     {true, 0x03, 0x46, 0x03, kConsoleLeftCtrl},
     std::nullopt},
};

// The AltGr row sets right Alt and Ctrl together, so it must be taken before the plain Alt branch,
// which would give a scan code instead of '@'.
TEST(ConsoleKeys, RecordsBecomePcKeys) {
  for (const Case& c : kCases) {
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    EXPECT_EQ(KeyFromConsoleRecord(c.record), c.key) << c.name;
  }
}

}  // namespace
}  // namespace platform
