/*
 * Checks an option's text in two passes, first its form and then its size, so that each kind of
 * mistake gets its own message under the option's name.
 */
#include "companion/decimal_option.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "core/translation.h"

namespace companion {

bool IsDecimalInteger(std::string_view text) {
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // A lone zero passes, with or without a sign, while 010 and 00 stop here.
  return text.size() == 1 || text.front() != '0';
}

int64_t DecimalOptionValue(const std::string& name, const std::string& text, int64_t low,
                           int64_t high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (!IsDecimalInteger(text)) {
    throw CLI::ValidationError(name, core::Quoted(core::CutLongNumbers(text)) +
                                         " is not a decimal integer from " + range +
                                         " (digits with an optional sign, no leading zero)");
  }
  // from_chars takes a minus sign but no plus sign.
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Past int64_t, from_chars reports an error and leaves value at 0, which a range such as -5 to 5
  // would accept, so the error has to be tested as well.
  if (error != std::errc() || value < low || value > high) {
    throw CLI::ValidationError(name, core::CutLongNumbers(text) + " is not from " + range);
  }
  return value;
}

}  // namespace companion
