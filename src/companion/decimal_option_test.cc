/*
 * Pins down the accepted spellings, the range limits and the exact wording of refusals. The form
 * check is tried by itself first, then through DecimalOptionValue, where a refusal has to be a
 * CLI::ValidationError that starts with the option's name.
 */
#include "companion/decimal_option.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <utility>

namespace companion {
namespace {

TEST(DecimalOption, TakesPlainDecimalIntegersOnly) {
  // Only the form counts here: the last two are the ends of int64_t, and a longer run of digits
  // would pass as well.
  for (const char* text : {"0", "-0", "+0", "7", "+5", "-3526", "1484872", "9223372036854775807",
                           "-9223372036854775808"}) {
    EXPECT_TRUE(IsDecimalInteger(text)) << text;
  }
  for (const char* text : {"", "+", "-", "010", "00", "-01", "0x10", "0X10", "0b1", "0o7", "1e3",
                           " 5", "5 ", "5.0", "--5", "+-5", "١", "5\n", "0x"}) {
    EXPECT_FALSE(IsDecimalInteger(text)) << text;
  }
}

TEST(DecimalOption, GivesTheValueInsideTheRangeAndNamesTheOptionOtherwise) {
  EXPECT_EQ(DecimalOptionValue("--base", "-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(DecimalOptionValue("--base", "+2147483647", INT32_MIN, INT32_MAX), INT32_MAX);
  EXPECT_EQ(DecimalOptionValue("--scale", "8", 1, 8), 8);
  // The first two miss the range by one, the third overflows int64_t, and the last two fail on
  // form.
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999", "010", ""}) {
    try {
      DecimalOptionValue("--base", text, INT32_MIN, INT32_MAX);
      ADD_FAILURE() << text << " was taken";
    } catch (const CLI::ValidationError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("--base: ")) << error.what();
    }
  }
}

TEST(DecimalOption, ShowsALongNumberByItsFirstDigitsAndItsLength) {
  // The nines are well formed and fail on size, so they stand unquoted; the leading zero fails on
  // form, and that message quotes the text.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(10000, '9'),
       "--base: 99999999999999999999... (10000 digits) is not from -2147483648 to 2147483647"},
      {std::string("0").append(10000, '7'),
       "--base: \"07777777777777777777... (10001 digits)\" is not a decimal integer from "
       "-2147483648 to 2147483647 (digits with an optional sign, no leading zero)"},
  };
  for (const auto& [text, message] : cases) {
    try {
      DecimalOptionValue("--base", text, INT32_MIN, INT32_MAX);
      ADD_FAILURE() << "taken";
    } catch (const CLI::ValidationError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace companion
