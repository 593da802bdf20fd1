/*
 * Pins down how typed text becomes a double and how a double becomes a 16-bit whole number. Short
 * texts that read are tables of text and value, grouped by form and fed through one parameterized
 * test. Failures and the extremes of digit count, exponent and size have tests of their own, some
 * on strings built hundreds of characters long or more. Expected error numbers are 6 for overflow
 * and 13 for a type character that does not fit.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "testing/test_helpers.h"

namespace core {
namespace {

// 0 for a reading that reads, else the error number it fails with.
template <typename T>
int ErrorNumberOf(const Result<T>& result) {
  return result ? 0 : result.failure().errorNumber;
}

struct TextAndValue {
  std::string text;
  double value;
};

// The suites take their test names from this output, so it must hold only letters, digits and
// underscores and differ for each text within a suite.
void PrintTo(const TextAndValue& c, std::ostream* os) {
  *os << test_helpers::TextCaseName(c.text);
}

class ReadsAs : public testing::TestWithParam<TextAndValue> {};

TEST_P(ReadsAs, Value) {
  const Result<double> reading = ReadNumber(GetParam().text);
  EXPECT_EQ(ErrorNumberOf(reading), 0);
  // Compared exactly, not within a tolerance: a reading one rounding step away from the literal is
  // a failure.
  EXPECT_EQ(reading.value(), GetParam().value);
  // -0.0 equals 0 in the comparison above, so the sign needs its own check; "-0" and "- ." are the
  // texts that would show it.
  EXPECT_FALSE(std::signbit(reading.value()) && reading.value() == 0) << "negative zero";
}

// Blanks between digits are passed over, so "2 00" is 200, and a second point ends the number. A
// radix pattern that fits 16 bits is read as signed 16-bit: "&HFFFF" is -1, but "&H10000" needs
// the wider reading and stays 65536.
INSTANTIATE_TEST_SUITE_P(
    ExampleTable, ReadsAs,
    testing::Values(TextAndValue{"7", 7}, TextAndValue{"+7", 7}, TextAndValue{" \t\n7  ", 7},
                    TextAndValue{"12ABC", 12}, TextAndValue{"2 00", 200}, TextAndValue{"- 5", -5},
                    TextAndValue{"3.7", 3.7}, TextAndValue{"1.2.3", 1.2}, TextAndValue{"1E2", 100},
                    TextAndValue{"1e2", 100}, TextAndValue{"1D2", 100}, TextAndValue{"1 E 2", 100},
                    TextAndValue{"1E", 1}, TextAndValue{".5", 0.5}, TextAndValue{"&H10", 16},
                    TextAndValue{"&h10", 16}, TextAndValue{"&O17", 15}, TextAndValue{"&17", 15},
                    TextAndValue{"&HFFFF", -1}, TextAndValue{"&H10000", 65536},
                    TextAndValue{"&H", 0}, TextAndValue{"", 0}, TextAndValue{"ABC", 0},
                    TextAndValue{".", 0}, TextAndValue{"12%", 12}),
    testing::PrintToStringParamName());

// "1 . 5 e - 1" collects the digits 15 with a power of -1 from the point and -1 from the exponent,
// giving 0.15. In "12DEF" the D is taken as an exponent letter without digits, so 12 stands. Only
// one sign is taken, so "+-5" finds no digit and reads 0.
INSTANTIATE_TEST_SUITE_P(
    DecimalForms, ReadsAs,
    testing::Values(TextAndValue{"-", 0}, TextAndValue{"+", 0}, TextAndValue{"-0", 0},
                    TextAndValue{"- .", 0}, TextAndValue{"1 . 5 e - 1", 0.15},
                    TextAndValue{"1E+2", 100}, TextAndValue{"25E-1", 2.5}, TextAndValue{"1e-", 1},
                    TextAndValue{"12DEF", 12}, TextAndValue{"0.05", 0.05},
                    TextAndValue{"000123", 123}, TextAndValue{"1,5", 1}, TextAndValue{"+-5", 0},
                    TextAndValue{"E5", 0}, TextAndValue{"12#", 12}, TextAndValue{"1.5!", 1.5},
                    TextAndValue{"32767%", 32767}, TextAndValue{"-32768 %", -32768},
                    TextAndValue{"40000&", 40000}, TextAndValue{"-2147483648&", -2147483648.0}),
    testing::PrintToStringParamName());

// The sign is applied to the 32-bit pattern before its width is judged: "&H-FFFF" becomes FFFF0001
// and reads as -65535, while "&HFFFF" is -1. No blank is skipped after the "&", so "& 7" has no
// digits and reads 0.
INSTANTIATE_TEST_SUITE_P(
    RadixForms, ReadsAs,
    testing::Values(TextAndValue{"&HFF", 255}, TextAndValue{"&H7FFF", 32767},
                    TextAndValue{"&H8000", -32768}, TextAndValue{"&hfFfF", -1},
                    TextAndValue{"&HFFFFFFFF", -1}, TextAndValue{"&H80000000", -2147483648.0},
                    TextAndValue{"&H7FFFFFFF", 2147483647}, TextAndValue{"&H-1", -1},
                    TextAndValue{"&H-FFFF", -65535}, TextAndValue{"&H+10", 16},
                    TextAndValue{"&-7", -7}, TextAndValue{"&O", 0}, TextAndValue{"&9", 0},
                    TextAndValue{"& 7", 0}, TextAndValue{"&H1G", 1}, TextAndValue{"&O78", 7},
                    // More than 32 bits of digits: the low 32 bits stay.
                    TextAndValue{"&H123456789", 0x23456789}, TextAndValue{"&O377777777777", -1},
                    TextAndValue{"&H7FFF%", 32767}, TextAndValue{"&H-8000%", -32768},
                    TextAndValue{"&HFFFF&", -1}, TextAndValue{"&HFFFF#", -1}),
    testing::PrintToStringParamName());

TEST(ReadNumber, KeepsEighteenSignificantDigits) {
  // The 19th digit and beyond are dropped, not rounded in.
  EXPECT_EQ(ReadNumber("1234567890123456789").value(), 1234567890123456780.0);
  EXPECT_EQ(ReadNumber("9999999999999999999").value(), 999999999999999999e1);
  // The four zeros after the point and the 18 kept digits each lower the power by one, giving -22;
  // the dropped 999 leaves it alone.
  EXPECT_EQ(ReadNumber("0.0000123456789012345678999").value(), 123456789012345678e-22);
  // Dropped digits before the point still count for the magnitude.
  EXPECT_EQ(ReadNumber("1" + std::string(30, '7')).value(), 177777777777777777e13);
  // 18 nines are kept and the other 282 only raise the power of ten.
  EXPECT_EQ(ReadNumber(std::string(300, '9')).value(), 999999999999999999e282);
}

TEST(ReadNumber, RoundsCorrectlyToDouble) {
  // A halfway case that naive digit-by-digit accumulation gets wrong.
  EXPECT_EQ(ReadNumber("9007199254740993").value(), 9007199254740992.0);
  EXPECT_EQ(ReadNumber("0.1").value(), 0.1);
  // The smallest normal double must not slip into the subnormal range or to 0.
  EXPECT_EQ(ReadNumber("2.2250738585072014e-308").value(), DBL_MIN);
}

TEST(ReadNumber, ExponentExtremes) {
  EXPECT_EQ(ReadNumber("1E-400").value(), 0);
  // A magnitude too small for a double gives plain 0 and drops the minus sign.
  EXPECT_FALSE(std::signbit(ReadNumber("-1E-400").value()));
  EXPECT_EQ(ReadNumber("4E-320").value(), 4e-320);  // subnormal stays
  // The exponent is clamped after each digit, so 100000 nines cannot overflow its counter; it
  // stays at the limit, and the number is too large.
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1E" + std::string(100000, '9'))), 6);
  EXPECT_EQ(ReadNumber("1E-" + std::string(100000, '9')).value(), 0);
  // With no significant digit the value is 0 whatever the exponent says, so this is no overflow.
  EXPECT_EQ(ReadNumber("0E99999999999999999999").value(), 0);
  // A long run of zeros after the point shifts the large exponent back.
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1E401").value(), 1);
  // 18 ones are kept and 382 dropped, so the power is 382 - 399 = -17. The digits alone would be
  // too large for a double; the exponent must be added before the size is judged.
  EXPECT_EQ(ReadNumber(std::string(400, '1') + "E-399").value(), 1.11111111111111111);
}

TEST(ReadNumber, OverflowAtTheLargestDouble) {
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1.7976931348623156E308")), 0);
  // This text reads as the largest double itself, which already counts as overflow; the line above
  // is the next double down and still reads.
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1.7976931348623157E308")), 6);
  EXPECT_EQ(ErrorNumberOf(ReadNumber("-1.7976931348623157E308")), 6);
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1E309")), 6);
  EXPECT_EQ(ErrorNumberOf(ReadNumber(std::string(310, '1'))), 6);
  // "#" and "!" fit any number, so the size decides.
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1E400")), 6);
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1E400#")), 6);
  EXPECT_EQ(ErrorNumberOf(ReadNumber("1E400 !")), 6);
  // Radix numbers never overflow.
  EXPECT_EQ(ErrorNumberOf(ReadNumber("&H" + std::string(400, 'F'))), 0);
}

TEST(ReadNumber, SuffixesThatDoNotFitAreTypeMismatch) {
  // The type character is judged before the size: digits too large for a
  // double are a mismatch, not an overflow.
  const std::string tooLargeForADouble(400, '9');
  // A point or an exponent rules out "%" and "&" even for a whole value, as in "12.%" and "1E2%".
  // Radix numbers are judged by their plain digits, not the signed reading: "&HFFFF%" fails
  // because 65535 is above 32767, though without the suffix it reads as -1.
  for (const std::string& text : std::initializer_list<std::string>{"1.5%",
                                                                    "40000%",
                                                                    "32768%",
                                                                    "-32769%",
                                                                    "1E2%",
                                                                    "12.%",
                                                                    "%",
                                                                    "-%",
                                                                    ".%",
                                                                    "2147483648&",
                                                                    "-2147483649&",
                                                                    "1.5&",
                                                                    "&HFFFF%",
                                                                    "&H8000%",
                                                                    "&H%",
                                                                    "&H100000000&",
                                                                    "&H123456789%",
                                                                    "1E400%",
                                                                    "73e399999999999%",
                                                                    "-1E400 &",
                                                                    tooLargeForADouble + "%",
                                                                    tooLargeForADouble + "&"}) {
    const Result<double> reading = ReadNumber(text);
    EXPECT_EQ(ErrorNumberOf(reading), 13) << text;
  }
}

TEST(RoundDown, IsFloor) {
  EXPECT_EQ(RoundDown(3.7), 3);
  EXPECT_EQ(RoundDown(255.9), 255);
  // Rounds towards minus infinity; cutting off the fraction would give 0 here.
  EXPECT_EQ(RoundDown(-0.5), -1);
  EXPECT_EQ(RoundDown(-1), -1);
}

// -2.5 has the floor -3 and a fraction of exactly 0.5; -3 is odd, so it goes up to -2.
// 0.49999999999999994 is the double just below one half: adding 0.5 and taking the floor would
// wrongly give 1. -32768.5 lies below the range but still fits, since its even neighbour is
// -32768.
TEST(ConvertToInt16, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},         {3.5, 4},         {254.5, 254},
      {255.5, 256},     {-0.5, 0},        {3.7, 4},
      {-2.5, -2},       {-3.5, -4},       {0.49999999999999994, 0},
      {32767.4, 32767}, {-32768, -32768}, {-32768.5, -32768},
      {1.5, 2},         {-1.5, -2}};
  for (const auto& [x, expected] : cases) {
    const Result<int16_t> conversion = ConvertToInt16(x);
    EXPECT_EQ(ErrorNumberOf(conversion), 0) << x;
    EXPECT_EQ(conversion.value(), expected) << x;
  }
  // Rounding down first changes the result: -0.5 converted directly is 0.
  EXPECT_EQ(ConvertToInt16(RoundDown(-0.5)).value(), -1);
}

// 32767.5 passes the first range check, then goes up to the even 32768 and is refused by the
// second. The other values, infinity among them, fail the first check, before any arithmetic.
TEST(ConvertToInt16, OutOfRangeIsOverflow) {
  for (double x : {32767.5, 32768.0, -32768.51, -32769.0, 40000.0, 1e300, -1e300, HUGE_VAL}) {
    EXPECT_EQ(ErrorNumberOf(ConvertToInt16(x)), 6) << x;
  }
}

}  // namespace
}  // namespace core
