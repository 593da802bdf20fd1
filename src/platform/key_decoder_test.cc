/*
 * Feeds terminal bytes to a KeyDecoder and compares the keys that come out, both characters and PC
 * scan codes. The tables run through one parameterized test, DecodesAs, which never calls Expire,
 * so each of their inputs has to resolve from its bytes alone. The single tests below them cover
 * what depends on time or state: sequences left unfinished, split between feeds, overlong or
 * cleared. In those, the order of Feed, TakeKey and Expire is part of what is checked.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/test_helpers.h"

namespace platform {
namespace {

using test_helpers::Char;
using test_helpers::Special;

// Empties the queue of finished keys in the order they were decoded. Bytes of an unfinished
// sequence stay in the decoder, so a test can take keys, feed more and take again.
std::vector<Key> TakeAll(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (std::optional<Key> key = decoder.TakeKey()) keys.push_back(*key);
  return keys;
}

// Failure text for a key list. The int{} conversions print both fields as decimal numbers rather
// than raw characters, so the Up key reads {0,72}.
std::string Describe(const std::vector<Key>& keys) {
  // A stream, not string concatenation: GCC 12 misreports -Wrestrict on that at -O2.
  std::ostringstream text;
  for (const Key& key : keys) text << '{' << int{key.character} << ',' << int{key.scanCode} << "} ";
  return text.str();
}

// One input and the keys it must give, in order. A string literal converted to `bytes` ends at its
// first NUL, which is why the NUL case builds its string from a count and a character.
struct BytesAndKeys {
  std::string bytes;
  std::vector<Key> keys;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName turns its output
// into the test's name. Such names must be unique within one instantiation, so the same bytes
// should not be listed twice in a table.
void PrintTo(const BytesAndKeys& c, std::ostream* os) {
  *os << test_helpers::TextCaseName(c.bytes);
}

// Complete input: every key comes out at once, with nothing left waiting.
class DecodesAs : public testing::TestWithParam<BytesAndKeys> {};

TEST_P(DecodesAs, Keys) {
  KeyDecoder decoder;
  decoder.Feed(GetParam().bytes);
  const std::vector<Key> keys = TakeAll(decoder);
  EXPECT_EQ(keys, GetParam().keys) << Describe(keys);
  EXPECT_FALSE(decoder.AwaitsMoreBytes());
}

// DEL comes out as 0x08, the same as a real backspace byte, and NUL becomes a special key. "\233A"
// is written in octal because a hex escape would take the A as another digit.
INSTANTIATE_TEST_SUITE_P(
    PlainBytes, DecodesAs,
    testing::Values(BytesAndKeys{"aZ1 ", {Char('a'), Char('Z'), Char('1'), Char(' ')}},
                    BytesAndKeys{"\r", {Char('\r')}}, BytesAndKeys{"\n", {Char('\n')}},
                    BytesAndKeys{"\x03", {Char('\x03')}}, BytesAndKeys{"\x7F", {Char('\x08')}},
                    BytesAndKeys{"\x08", {Char('\x08')}},
                    BytesAndKeys{std::string(1, '\0'), {Special(0x03)}},
                    // 0x9B is a character of single-byte text, not a CSI.
                    BytesAndKeys{"\233A", {Char('\x9B'), Char('A')}},
                    BytesAndKeys{"\xE9", {Char('\xE9')}}),
    testing::PrintToStringParamName());

// The letters mean the same after ESC [ and after ESC O, since both forms look them up in one
// table. ESC [ Z is handled apart from them, as Shift+Tab.
INSTANTIATE_TEST_SUITE_P(CursorKeys, DecodesAs,
                         testing::Values(BytesAndKeys{"\x1B[A", {Special(0x48)}},
                                         BytesAndKeys{"\x1B[B", {Special(0x50)}},
                                         BytesAndKeys{"\x1B[C", {Special(0x4D)}},
                                         BytesAndKeys{"\x1B[D", {Special(0x4B)}},
                                         BytesAndKeys{"\x1BOA", {Special(0x48)}},
                                         BytesAndKeys{"\x1BOD", {Special(0x4B)}},
                                         BytesAndKeys{"\x1B[H", {Special(0x47)}},
                                         BytesAndKeys{"\x1B[F", {Special(0x4F)}},
                                         BytesAndKeys{"\x1BOH", {Special(0x47)}},
                                         BytesAndKeys{"\x1BOF", {Special(0x4F)}},
                                         BytesAndKeys{"\x1B[Z", {Special(0x0F)}}),
                         testing::PrintToStringParamName());

// The function key numbers have gaps: 15 is F5 (15 - 10) and 17 is F6 (17 - 11), so 16 must be
// unknown. With no number at all, as in ESC [ ~, there is nothing to look up and the key is
// unknown too.
INSTANTIATE_TEST_SUITE_P(
    VtNumbers, DecodesAs,
    testing::Values(
        BytesAndKeys{"\x1B[1~", {Special(0x47)}}, BytesAndKeys{"\x1B[2~", {Special(0x52)}},
        BytesAndKeys{"\x1B[3~", {Special(0x53)}}, BytesAndKeys{"\x1B[4~", {Special(0x4F)}},
        BytesAndKeys{"\x1B[5~", {Special(0x49)}}, BytesAndKeys{"\x1B[6~", {Special(0x51)}},
        BytesAndKeys{"\x1B[7~", {Special(0x47)}}, BytesAndKeys{"\x1B[8~", {Special(0x4F)}},
        BytesAndKeys{"\x1B[11~", {Special(0x3B)}}, BytesAndKeys{"\x1B[15~", {Special(0x3F)}},
        BytesAndKeys{"\x1B[17~", {Special(0x40)}}, BytesAndKeys{"\x1B[21~", {Special(0x44)}},
        BytesAndKeys{"\x1B[23~", {Special(0x85)}}, BytesAndKeys{"\x1B[24~", {Special(0x86)}},
        BytesAndKeys{"\x1B[16~", {Special(0x00)}}, BytesAndKeys{"\x1B[99~", {Special(0x00)}},
        BytesAndKeys{"\x1B[~", {Special(0x00)}}),
    testing::PrintToStringParamName());

// Number and modifier are worked out separately: in "21;3" the key is F10 (21 - 11) and 3 - 1 = 2
// is the Alt bit. For rxvt, 34 is F10 again (34 - 24) with Shift implied. ESC [ [ Z ends properly
// but lies outside A to E, so it is unknown.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, DecodesAs,
    testing::Values(
        BytesAndKeys{"\x1BOP", {Special(0x3B)}}, BytesAndKeys{"\x1BOQ", {Special(0x3C)}},
        BytesAndKeys{"\x1BOR", {Special(0x3D)}}, BytesAndKeys{"\x1BOS", {Special(0x3E)}},
        BytesAndKeys{"\x1B[[A", {Special(0x3B)}}, BytesAndKeys{"\x1B[[E", {Special(0x3F)}},
        BytesAndKeys{"\x1B[[Z", {Special(0x00)}}, BytesAndKeys{"\x1B[1;2P", {Special(0x54)}},
        BytesAndKeys{"\x1BO2Q", {Special(0x55)}}, BytesAndKeys{"\x1B[15;5~", {Special(0x62)}},
        BytesAndKeys{"\x1B[21;3~", {Special(0x71)}}, BytesAndKeys{"\x1B[23;2~", {Special(0x87)}},
        BytesAndKeys{"\x1B[24;5~", {Special(0x8A)}}, BytesAndKeys{"\x1B[24;3~", {Special(0x8C)}},
        // rxvt: Shift+F3 to F10 as numbers of their own, "^" Ctrl, "$" Shift.
        BytesAndKeys{"\x1B[25~", {Special(0x56)}}, BytesAndKeys{"\x1B[34~", {Special(0x5D)}},
        BytesAndKeys{"\x1B[11^", {Special(0x5E)}}, BytesAndKeys{"\x1B[24$", {Special(0x88)}}),
    testing::PrintToStringParamName());

// The parameter less one is a bit set of 1 Shift, 2 Alt and 4 Ctrl: 7 gives 6, Alt and Ctrl, while
// 6 gives 5, Ctrl and Shift. A lone parameter before a letter is the modifier itself, so "5D" is
// Ctrl+Left and "1D" plain Left. Shift alone leaves the code of a cursor or editing key unchanged.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, DecodesAs,
    testing::Values(
        BytesAndKeys{"\x1B[1;5D", {Special(0x73)}}, BytesAndKeys{"\x1B[1;5C", {Special(0x74)}},
        BytesAndKeys{"\x1B[1;5A", {Special(0x8D)}}, BytesAndKeys{"\x1B[1;5B", {Special(0x91)}},
        BytesAndKeys{"\x1B[1;5H", {Special(0x77)}}, BytesAndKeys{"\x1B[1;5F", {Special(0x75)}},
        BytesAndKeys{"\x1B[1;2C", {Special(0x4D)}}, BytesAndKeys{"\x1B[1;3D", {Special(0x9B)}},
        BytesAndKeys{"\x1B[1;7D", {Special(0x9B)}},  // Alt wins over Ctrl
        BytesAndKeys{"\x1B[1;6D", {Special(0x73)}},  // Ctrl wins over Shift
        BytesAndKeys{"\x1B[5D", {Special(0x73)}}, BytesAndKeys{"\x1B[1D", {Special(0x4B)}},
        BytesAndKeys{"\x1B[3;5~", {Special(0x93)}}, BytesAndKeys{"\x1B[5;5~", {Special(0x84)}},
        BytesAndKeys{"\x1B[6;5~", {Special(0x76)}}, BytesAndKeys{"\x1B[2;3~", {Special(0xA2)}},
        BytesAndKeys{"\x1B[3;2~", {Special(0x53)}},
        // rxvt: ESC O a-d Ctrl, ESC [ a-d Shift, "^" Ctrl, "$" Shift, "@" both.
        BytesAndKeys{"\x1BOd", {Special(0x73)}}, BytesAndKeys{"\x1BOc", {Special(0x74)}},
        BytesAndKeys{"\x1BOa", {Special(0x8D)}}, BytesAndKeys{"\x1B[d", {Special(0x4B)}},
        BytesAndKeys{"\x1B[b", {Special(0x50)}}, BytesAndKeys{"\x1B[8^", {Special(0x75)}},
        BytesAndKeys{"\x1B[7^", {Special(0x77)}}, BytesAndKeys{"\x1B[2$", {Special(0x52)}},
        BytesAndKeys{"\x1B[3@", {Special(0x93)}}),
    testing::PrintToStringParamName());

// Shifted and unshifted characters share a code, as q with Q and 1 with ! show. Lower-case o
// resolves at once, whereas a capital O would start a longer sequence and wait. Octal \033 is used
// before a, 0 and 1, which a hex escape would swallow as digits.
INSTANTIATE_TEST_SUITE_P(
    AltKeys, DecodesAs,
    testing::Values(BytesAndKeys{"\x1Bq", {Special(0x10)}}, BytesAndKeys{"\x1Bp", {Special(0x19)}},
                    BytesAndKeys{"\033a", {Special(0x1E)}}, BytesAndKeys{"\x1Bl", {Special(0x26)}},
                    BytesAndKeys{"\x1Bz", {Special(0x2C)}}, BytesAndKeys{"\x1Bm", {Special(0x32)}},
                    BytesAndKeys{"\x1BQ", {Special(0x10)}}, BytesAndKeys{"\x1Bo", {Special(0x18)}},
                    BytesAndKeys{"\0331", {Special(0x78)}}, BytesAndKeys{"\0330", {Special(0x81)}},
                    BytesAndKeys{"\x1B-", {Special(0x82)}}, BytesAndKeys{"\x1B=", {Special(0x83)}},
                    BytesAndKeys{"\x1B!", {Special(0x78)}}, BytesAndKeys{"\x1B/", {Special(0x35)}},
                    BytesAndKeys{"\x1B\x7F", {Special(0x0E)}}),
    testing::PrintToStringParamName());

// Parameter values are capped at 9999 while being read, so the long run of nines cannot overflow
// and simply matches no key. Where a sequence is cut short, its length decides: ESC [ alone
// becomes Alt+[ (0x1A), but ESC [ 1 is already three bytes and so unknown.
INSTANTIATE_TEST_SUITE_P(
    UnknownAndMixed, DecodesAs,
    testing::Values(
        // One unknown key for a whole unknown sequence, never stray characters.
        BytesAndKeys{"\x1B[?1;2c", {Special(0x00)}}, BytesAndKeys{"\x1B[200~", {Special(0x00)}},
        BytesAndKeys{"\x1B[1:2A", {Special(0x00)}}, BytesAndKeys{"\x1BOx", {Char('8')}},
        BytesAndKeys{"\x1BOM", {Char('\r')}}, BytesAndKeys{"\x1BOz", {Special(0x00)}},
        BytesAndKeys{"\x1B[12;34;56;78x", {Special(0x00)}},
        BytesAndKeys{"\x1B[99999999999999999999~", {Special(0x00)}},
        BytesAndKeys{"a\x1B[Db", {Char('a'), Special(0x4B), Char('b')}},
        BytesAndKeys{"\x1B[A\x1B[B", {Special(0x48), Special(0x50)}},
        // A byte that cannot belong to a sequence cuts it short and counts on its own.
        BytesAndKeys{"\x1B\r", {Char('\x1B'), Char('\r')}},
        BytesAndKeys{"\x1B\t", {Char('\x1B'), Char('\t')}},
        BytesAndKeys{"\x1B ", {Char('\x1B'), Char(' ')}},
        BytesAndKeys{"\x1B[1\r", {Special(0x00), Char('\r')}},
        BytesAndKeys{"\x1B[\r", {Special(0x1A), Char('\r')}},
        BytesAndKeys{"\x1BO\x03", {Special(0x18), Char('\x03')}},
        BytesAndKeys{"\x1B[[\x1B[A", {Special(0x00), Special(0x48)}}),
    testing::PrintToStringParamName());

TEST(KeyDecoder, LoneEscapeWaitsThenBecomesEsc) {
  KeyDecoder decoder;
  decoder.Feed("\x1B");
  EXPECT_TRUE(decoder.AwaitsMoreBytes());
  EXPECT_EQ(decoder.TakeKey(), std::nullopt);
  decoder.Expire();
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('\x1B')});
  EXPECT_FALSE(decoder.AwaitsMoreBytes());
}

// The second ESC cannot extend the first, so the first resolves without Expire. The second stays
// pending and can still begin a sequence, here the Right key.
TEST(KeyDecoder, TwoEscapesAreEscThenAWaitingEscape) {
  KeyDecoder decoder;
  decoder.Feed("\x1B\x1B");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('\x1B')});
  EXPECT_TRUE(decoder.AwaitsMoreBytes());
  decoder.Feed("[C");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Special(0x4D)});
}

TEST(KeyDecoder, SequenceSplitAcrossFeeds) {
  const std::string bytes = "x\x1B[1;5Dy";
  // Both ends are included, so one of the two feeds may be empty. A split of 2 leaves a bare ESC
  // pending, which must wait for the second feed and not turn into the Esc key.
  for (size_t split = 0; split <= bytes.size(); ++split) {
    KeyDecoder decoder;
    decoder.Feed(bytes.substr(0, split));
    std::vector<Key> keys = TakeAll(decoder);
    decoder.Feed(bytes.substr(split));
    for (const Key& key : TakeAll(decoder)) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<Key>{Char('x'), Special(0x73), Char('y')})) << split;
  }
}

// Expire resolves by the length of what is pending: one byte is Esc, two are Alt with that key,
// more are one unknown key. In the last case `a` is ready before expiry and only the ESC is
// waiting.
TEST(KeyDecoder, CutOffSequencesOnExpiry) {
  const BytesAndKeys cases[] = {
      {"\x1B[", {Special(0x1A)}},     // Alt+[
      {"\x1BO", {Special(0x18)}},     // Alt+O
      {"\x1B[1;5", {Special(0x00)}},  // an unfinished sequence is one unknown key
      {"\x1B[[", {Special(0x00)}},   {"a\x1B", {Char('a'), Char('\x1B')}},
  };
  for (const BytesAndKeys& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_TRUE(decoder.AwaitsMoreBytes());
    decoder.Expire();
    const std::vector<Key> keys = TakeAll(decoder);
    EXPECT_EQ(keys, c.keys) << Describe(keys);
    EXPECT_FALSE(decoder.AwaitsMoreBytes());
  }
}

TEST(KeyDecoder, EndlessSequenceIsGivenUp) {
  KeyDecoder decoder;
  // The limit of 64 bytes is reached after ESC [ and 62 ones, which yields the unknown key. The
  // other 138 ones are then dropped without being stored, and the ~ ends the discarding, so the
  // next `a` is an ordinary character.
  decoder.Feed("\x1B[" + std::string(200, '1') + "~");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Special(0x00)});
  EXPECT_FALSE(decoder.AwaitsMoreBytes());
  decoder.Feed("a");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('a')});
}

TEST(KeyDecoder, ClearDropsKeysAndUnfinishedSequence) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1B[1");
  decoder.Clear();
  EXPECT_FALSE(decoder.AwaitsMoreBytes());
  EXPECT_EQ(decoder.TakeKey(), std::nullopt);
  // Had ESC [ 1 survived Clear, this byte would complete it as the Home key.
  decoder.Feed("~");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('~')});
}

}  // namespace
}  // namespace platform
