/*
 * Checks which lines ExtractAnswerItem takes as one text item and what it hands back, using a
 * table of accepted lines with their items and a list of refused ones.
 */
#include "support/answer_item.h"

#include <gtest/gtest.h>

#include <utility>

namespace support {
namespace {

TEST(ExtractAnswerItem, AcceptedLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"    ", ""},       {"12", "12"},       {" \t\n12", "12"},
      {"12   ", "12"},  {"1 2 ", "1 2"},    {"12\t", "12\t"},  // only spaces are trimmed at the end
      {"a\"b", "a\"b"}, {"12\"", "12\""},   {"\"1,2\"", "1,2"}, {"  \" 1 \"  \t", " 1 "},
      {"\"12", "12"},   {"\"a, b", "a, b"}, {"\"\"", ""},       {"\"", ""},
  };
  for (const auto& [line, item] : cases) {
    const std::optional<std::string> extracted = ExtractAnswerItem(line);
    // ASSERT leaves the test here, because reading *extracted from an empty optional in the next
    // check would be undefined behaviour.
    ASSERT_TRUE(extracted.has_value()) << line;
    EXPECT_EQ(*extracted, item) << line;
  }
}

TEST(ExtractAnswerItem, RejectedLines) {
  for (const char* line :
       {"1,2", ",", "12 ,", "a\"b,c\"", "\"1\"2", "\"1\",", "\"1\" x", "\"a\"\""}) {
    EXPECT_FALSE(ExtractAnswerItem(line).has_value()) << line;
  }
}

}  // namespace
}  // namespace support
