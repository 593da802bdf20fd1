#include "page/page_error.h"

#include <gtest/gtest.h>

#include "core/recolor_choice.h"

namespace page {
namespace {

// The page has no command line: it names a failure's subject as its field.
TEST(PageError, NamesTheMapAsItsFieldWithNoOption) {
  const core::Failure failure =
      core::ChooseRecolor(std::nullopt, core::MapSource{"1=2 3", std::nullopt, ""}).failure();
  EXPECT_EQ(DescribePageFailure(failure), "Map, part 1 \"1=2 3\" has \"3\" left over");
  EXPECT_EQ(std::string(PageError(failure).what()), DescribePageFailure(failure));
  EXPECT_EQ(DescribePageFailure(core::Failure(61)), "error 61 (Disk full)");
}

}  // namespace
}  // namespace page
