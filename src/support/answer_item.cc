#include "support/answer_item.h"

#include "platform/ascii.h"

namespace support {
namespace {

size_t SkipBlanks(std::string_view line, size_t position) {
  while (position < line.size() && platform::IsBlank(line[position])) ++position;
  return position;
}

// Blanks and commas inside the quotes belong to the item; the closing quote
// may be missing.
std::optional<std::string> QuotedItem(std::string_view line, size_t openingQuote) {
  const size_t start = openingQuote + 1;
  const size_t closingQuote = line.find('"', start);
  if (closingQuote == std::string_view::npos) return std::string(line.substr(start));
  if (SkipBlanks(line, closingQuote + 1) != line.size()) return std::nullopt;
  return std::string(line.substr(start, closingQuote - start));
}

// Up to the first comma; a quote in here is an ordinary character.
std::optional<std::string> UnquotedItem(std::string_view line, size_t start) {
  const size_t comma = line.find(',', start);
  if (comma != std::string_view::npos) return std::nullopt;
  return std::string(platform::WithoutTrailingSpaces(line.substr(start)));
}

}  // namespace

std::optional<std::string> ExtractAnswerItem(std::string_view line) {
  const size_t start = SkipBlanks(line, 0);
  if (start < line.size() && line[start] == '"') return QuotedItem(line, start);
  return UnquotedItem(line, start);
}

}  // namespace support
