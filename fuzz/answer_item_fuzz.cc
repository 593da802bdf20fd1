// The answer line's item rules on arbitrary lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "support/answer_item.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> item = support::ExtractAnswerItem(line);

  const bool hasQuote = line.find('"') != std::string_view::npos;
  const bool hasComma = line.find(',') != std::string_view::npos;
  // Without quotes and commas a line is always one item: itself, trimmed.
  if (!hasQuote && !hasComma) {
    FUZZ_REQUIRE(item && *item == Trimmed(line));
  }
  // A line that does not start with a quote and holds a comma is refused.
  if (hasComma && (Trimmed(line).empty() || Trimmed(line).front() != '"')) FUZZ_REQUIRE(!item);
  if (!item) return 0;

  FUZZ_REQUIRE(item->size() <= line.size());
  FUZZ_REQUIRE(line.find(*item) != std::string_view::npos);
  // Quoting an item without quotes gives it back, blanks and commas included.
  if (item->find('"') == std::string::npos) {
    FUZZ_REQUIRE(support::ExtractAnswerItem("\"" + *item + "\"") == *item);
    FUZZ_REQUIRE(support::ExtractAnswerItem(" \t\"" + *item + "\"  ") == *item);
  }
  return 0;
}
