// The companion's number options (--base, --scale) as plain decimal
// integers, so that a number on its command line means the same to every
// reader: a leading zero, a base prefix or an exponent is refused, never
// read in another base.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace companion {

// Whether the text is a decimal integer with an optional sign: "0", or
// digits without a leading zero. No blanks, base prefixes or exponents.
bool IsDecimalInteger(std::string_view text);

// The value of option `name` given as `text`, within [low, high]. Throws
// CLI::ValidationError naming the option, with what a valid value is.
int64_t DecimalOptionValue(const std::string& name, const std::string& text, int64_t low,
                           int64_t high);

}  // namespace companion
