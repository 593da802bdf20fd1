/*
 * Types whole key strings into a LineEditor and checks what is left. ParseKeys turns the written
 * form into keys, PressAll presses them, and one parameterised test compares text, cursor, mode
 * and last result for each row of the tables. PrintTo builds the case names from the same key
 * strings. The remaining tests look at a line at the length limit and at the change record.
 */
#include "support/line_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "testing/test_helpers.h"

namespace support {
namespace {

using platform::Key;

using test_helpers::Char;
using test_helpers::Special;

// Keys written as text: each character is its own key, and <NAME> a special key.
std::vector<Key> ParseKeys(std::string_view written) {
  // std::less<> lets find take the string_view cut from the text without building a std::string.
  // CTRL@ has the scan code 0x03 and must not be taken for Ctrl+C, which is the character 0x03.
  static const std::map<std::string, Key, std::less<>> kNames = {
      {"L", Special(0x4B)},    {"R", Special(0x4D)},     {"H", Special(0x47)},
      {"E", Special(0x4F)},    {"CL", Special(0x73)},    {"CR", Special(0x74)},
      {"CE", Special(0x75)},   {"DEL", Special(0x53)},   {"INS", Special(0x52)},
      {"UP", Special(0x48)},   {"DN", Special(0x50)},    {"PGUP", Special(0x49)},
      {"PGDN", Special(0x51)}, {"F1", Special(0x3B)},    {"F10", Special(0x44)},
      {"F11", Special(0x85)},  {"F12", Special(0x86)},   {"SF1", Special(0x54)},
      {"ALTA", Special(0x1E)}, {"CHOME", Special(0x77)}, {"UNKNOWN", Special(0x00)},
      {"CTRL@", Special(0x03)}};
  std::vector<Key> keys;
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '<') {
      const size_t close = written.find('>', i);
      // The name has to be in kNames and closed by '>'; '<' itself can't be typed as a plain
      // character in this notation.
      keys.push_back(kNames.find(written.substr(i + 1, close - i - 1))->second);
      i = close;
    } else {
      keys.push_back(Char(written[i]));
    }
  }
  return keys;
}

EditResult PressAll(LineEditor& editor, std::string_view written) {
  EditResult result = EditResult::kContinue;
  // Only the last key's result is kept, so a beep or Enter earlier in the string goes unseen.
  for (const Key& key : ParseKeys(written)) result = editor.Press(key);
  return result;
}

// A row gives just what differs from the usual outcome: the defaults expect overwrite mode and
// kContinue from the last key.
struct EditCase {
  const char* keys;
  std::string text;
  size_t cursor;
  EditMode mode = EditMode::kOverwrite;
  EditResult result = EditResult::kContinue;
};

// Names a case after its keys: characters in test_helpers::TextCaseName's
// words, each <NAME> key as kNAME (so the key <CR> is not the character CR).
void PrintTo(const EditCase& c, std::ostream* os) {
  std::string name;
  const std::string_view keys = c.keys;
  for (size_t at = 0; at < keys.size();) {
    const size_t special = keys.find('<', at);
    if (special == at) {
      const size_t close = keys.find('>', at);
      if (!name.empty()) name += '_';
      // Appended in two steps: "k" + a temporary trips a false -Wrestrict
      // in the Windows cross compiler.
      name += 'k';
      name += test_helpers::TextCaseName(keys.substr(at + 1, close - at - 1));
      at = close + 1;
      continue;
    }
    const size_t end = special == std::string_view::npos ? keys.size() : special;
    test_helpers::AppendTextWords(name, keys.substr(at, end - at));
    at = end;
  }
  *os << (name.empty() ? "empty" : name);
}

constexpr EditMode kIns = EditMode::kInsert;
constexpr EditMode kOvr = EditMode::kOverwrite;
constexpr EditResult kGo = EditResult::kContinue;
constexpr EditResult kBeep = EditResult::kBeep;

class KeySequence : public testing::TestWithParam<EditCase> {};

// Each row starts from a new editor, so rows don't depend on one another; the row with no keys
// checks the starting state.
TEST_P(KeySequence, LeavesTextCursorAndMode) {
  const EditCase& expected = GetParam();
  LineEditor editor;
  const EditResult result = PressAll(editor, expected.keys);
  EXPECT_EQ(editor.text(), expected.text);
  EXPECT_EQ(editor.cursor(), expected.cursor);
  EXPECT_EQ(editor.mode(), expected.mode);
  EXPECT_EQ(result, expected.result);
}

// X typed at the start replaces a in overwrite mode (Xbc) and pushes it along in insert mode
// (Xabc); a second INS cancels the first. The line feeds in the last row are dropped, leaving ab.
INSTANTIATE_TEST_SUITE_P(
    Typing, KeySequence,
    testing::Values(EditCase{"", "", 0}, EditCase{"abc", "abc", 3}, EditCase{"abc<H>X", "Xbc", 1},
                    EditCase{"abc<H><INS>X", "Xabc", 1, kIns},
                    EditCase{"abc<H>\x12X", "Xabc", 1, kIns},
                    EditCase{"abc<INS><INS><H>X", "Xbc", 1},
                    EditCase{"\x01\x14\x7F", "\x01\x14\x7F", 3},  // no editing role: stored
                    EditCase{"ab\r", "ab", 2, kOvr, EditResult::kEnter},
                    EditCase{"ab\x03", "ab", 2, kOvr, EditResult::kBreak},
                    EditCase{"a\nb\n", "ab", 2}),
    testing::PrintToStringParamName());

// In "abc<H>\x08" the cursor is at 0, so Backspace takes the a under it. The last row writes
// Escape as octal \033 because in \x1Bd the d would be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Deleting, KeySequence,
    testing::Values(EditCase{"abc\x08", "ab", 2}, EditCase{"abc<L>\x08", "ac", 1},
                    EditCase{"abc<H>\x08", "bc", 0}, EditCase{"\x08", "", 0},
                    EditCase{"abc<L><DEL>", "ab", 2}, EditCase{"abc<DEL>", "abc", 3},
                    EditCase{"abc<H><DEL><DEL>", "c", 0}, EditCase{"abcdef<H><R><R><CE>", "ab", 2},
                    EditCase{"abcdef<L><L>\x05", "abcd", 4}, EditCase{"abc\x1B", "", 0},
                    EditCase{"abc<L>\x15", "", 0}, EditCase{"abc\033d", "d", 1}),
    testing::PrintToStringParamName());

// Letters and digits make words, anything else separates them. In "x1.y2-z" <CL> goes from 7 to
// the z at 6, and a second one passes the - and y2 to stop at 3. Right at the end of ab appends a
// space, so the cursor ends at 3.
INSTANTIATE_TEST_SUITE_P(
    Moving, KeySequence,
    testing::Values(EditCase{"ab<L><L><L>", "ab", 0}, EditCase{"ab<R>", "ab ", 3},
                    EditCase{"ab<L><R>", "ab", 2}, EditCase{"<R><R>", "  ", 2},
                    EditCase{"abc<L><L>\x0B", "abc", 0}, EditCase{"abc<H>\x0E", "abc", 3},
                    EditCase{"abc<H><E>", "abc", 3}, EditCase{"ab  cd ef<CL>", "ab  cd ef", 7},
                    EditCase{"ab  cd ef<CL><CL>", "ab  cd ef", 4},
                    EditCase{"ab  cd ef\x02\x02\x02\x02", "ab  cd ef", 0},
                    EditCase{"ab  cd ef<H><CR>", "ab  cd ef", 4},
                    EditCase{"ab  cd ef<H>\x06\x06", "ab  cd ef", 7},
                    EditCase{"ab  cd ef<H><CR><CR><CR>", "ab  cd ef", 9},
                    EditCase{"ab  cd ef<H><R><CR>", "ab  cd ef", 4},
                    EditCase{"x1.y2-z<CL>", "x1.y2-z", 6},
                    EditCase{"x1.y2-z<CL><CL>", "x1.y2-z", 3}, EditCase{"  ..<CL>", "  ..", 0}),
    testing::PrintToStringParamName());

// The last row starts at cursor 1, so 8 - 1 = 7 spaces overwrite b to h, and i and j stay. With
// INS the spaces go in front of abc instead.
INSTANTIATE_TEST_SUITE_P(Tab, KeySequence,
                         testing::Values(EditCase{"\t", "        ", 8},
                                         EditCase{"abc\t", "abc     ", 8},
                                         EditCase{"abcdefgh\t", "abcdefgh        ", 16},
                                         EditCase{"abcdefghij<H>\t", "        ij", 8},
                                         EditCase{"abc<H><INS>\t", "        abc", 8, kIns},
                                         EditCase{"abcdefghij<H><R>\t", "a       ij", 8}),
                         testing::PrintToStringParamName());

// Function keys do nothing and give kContinue, while the other final keys here beep. Either way
// text, cursor and mode stay as they were, which the two <INS> rows check for insert mode.
INSTANTIATE_TEST_SUITE_P(
    IgnoredAndRefusedKeys, KeySequence,
    testing::Values(
        EditCase{"a<F1><F10><F11><F12>", "a", 1}, EditCase{"a<UP>", "a", 1, kOvr, kBeep},
        EditCase{"a<DN>", "a", 1, kOvr, kBeep}, EditCase{"a<PGUP>", "a", 1, kOvr, kBeep},
        EditCase{"a<PGDN>", "a", 1, kOvr, kBeep}, EditCase{"a<ALTA>", "a", 1, kOvr, kBeep},
        EditCase{"a<SF1>", "a", 1, kOvr, kBeep}, EditCase{"a<CHOME>", "a", 1, kOvr, kBeep},
        EditCase{"a<UNKNOWN>", "a", 1, kOvr, kBeep}, EditCase{"a<CTRL@>", "a", 1, kOvr, kBeep},
        EditCase{"a\x07", "a", 1, kOvr, kBeep}, EditCase{"a\x0C", "a", 1, kOvr, kBeep},
        EditCase{"<INS>a<UP>", "a", 1, kIns, kBeep}, EditCase{"<INS>a<F1>", "a", 1, kIns}),
    testing::PrintToStringParamName());

// Which keys put the line back into overwrite mode, and which leave it.
INSTANTIATE_TEST_SUITE_P(
    ModeAfterKeys, KeySequence,
    testing::Values(EditCase{"abc<INS><H>", "abc", 0}, EditCase{"abc<INS>\x0B", "abc", 0},
                    EditCase{"abc<INS><E>", "abc", 3}, EditCase{"abc<INS>\x0E", "abc", 3},
                    EditCase{"abc<INS><L>", "abc", 2}, EditCase{"abc<INS><R>", "abc ", 4},
                    EditCase{"abc<INS><CL>", "abc", 0}, EditCase{"abc<INS>\x02", "abc", 0},
                    EditCase{"abc<H><INS><CR>", "abc", 3}, EditCase{"abc<H><INS>\x06", "abc", 3},
                    EditCase{"abc<INS><CE>", "abc", 3}, EditCase{"abc<INS>\x05", "abc", 3},
                    EditCase{"abc<INS>\x1B", "", 0}, EditCase{"abc<INS>\x15", "", 0},
                    EditCase{"abc<INS>\x08", "ab", 2, kIns},
                    EditCase{"abc<L><INS><DEL>", "ab", 2, kIns},
                    EditCase{"abc<INS>\t", "abc     ", 8, kIns},
                    EditCase{"abc<INS>", "abc", 3, kIns},
                    EditCase{"abc<INS>\r", "abc", 3, kIns, EditResult::kEnter}),
    testing::PrintToStringParamName());

class FullLine : public testing::Test {
 protected:
  // Leaves 255 characters with the cursor behind the last one, where a further character would
  // have to grow the text.
  void SetUp() override { PressAll(editor_, std::string(LineEditor::kMaxLength, 'a')); }
  LineEditor editor_;
};

TEST_F(FullLine, RefusesGrowthButNotOverwriting) {
  EXPECT_EQ(PressAll(editor_, "b"), kBeep);
  EXPECT_EQ(PressAll(editor_, "<R>"), kBeep);
  EXPECT_EQ(PressAll(editor_, "\t"), kBeep);
  EXPECT_EQ(editor_.text(), std::string(255, 'a'));
  EXPECT_EQ(editor_.cursor(), 255u);

  // Home puts b over the first a, which keeps the length at 255. The cursor then stands at 1, and
  // the refused insert changes neither text nor cursor.
  EXPECT_EQ(PressAll(editor_, "<H>b"), kGo);
  EXPECT_EQ(PressAll(editor_, "<INS>c"), kBeep);
  EXPECT_EQ(editor_.text(), "b" + std::string(254, 'a'));
  EXPECT_EQ(editor_.cursor(), 1u);
}

TEST_F(FullLine, TabKeepsTheSpacesThatFit) {
  PressAll(editor_, "<L><L><L><L><L><CE>");  // 250 characters, 6 spaces to the next stop
  EXPECT_EQ(PressAll(editor_, "\t"), kBeep);
  EXPECT_EQ(editor_.text(), std::string(250, 'a') + std::string(5, ' '));
  EXPECT_EQ(editor_.cursor(), 255u);
}

TEST(LineEditorChange, TellsWhereTheTextChanged) {
  LineEditor editor;
  PressAll(editor, "abcd");
  EXPECT_EQ(editor.lastChange().firstChanged, 3u);
  EXPECT_EQ(editor.lastChange().lengthBefore, 3u);

  PressAll(editor, "<L><L>");
  EXPECT_EQ(editor.lastChange().firstChanged, EditChange::kNone);

  PressAll(editor, "\x08");
  // Backspace from cursor 2 removes b at index 1; lengthBefore still counts the four characters of
  // abcd.
  EXPECT_EQ(editor.lastChange().firstChanged, 1u);
  EXPECT_EQ(editor.lastChange().lengthBefore, 4u);

  PressAll(editor, "<INS>\t");  // cursor 1: seven spaces inserted from index 1
  EXPECT_EQ(editor.text(), "a       cd");
  // The seven spaces mark 1 to 7, and the lowest index is kept.
  EXPECT_EQ(editor.lastChange().firstChanged, 1u);

  PressAll(editor, "\x1B");
  // Escape empties the line from index 0; it was 1 + 7 + 2 = 10 characters long.
  EXPECT_EQ(editor.lastChange().firstChanged, 0u);
  EXPECT_EQ(editor.lastChange().lengthBefore, 10u);
}

}  // namespace
}  // namespace support
