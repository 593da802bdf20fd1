#include "page/page_error.h"

#include <gtest/gtest.h>

#include "core/base_offset.h"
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

// A base the page cannot take is told in the core's words alone, and a
// refusal names the page's map where the companion would name its options.
TEST(PageError, WordsBasesAndRefusalsWithNoOptionOrProgram) {
  core::Failure fits =
      core::Failure::About(core::FailureSubject::Kind::kTableBase,
                           "the table fits x.wad at none of the known base offsets");
  fits.subject.bases = core::BasesForLength(7);
  EXPECT_EQ(DescribePageFailure(fits), "the table fits x.wad at none of the known base offsets");
  core::Refusal stopped;
  stopped.kind = core::Refusal::Kind::kStoppedPass;
  stopped.stop = core::Failure(5);
  EXPECT_EQ(DescribePageStop(stopped),
            "Map, the pass would stop with error 5 (Illegal function call)");
  core::Refusal misfit;
  misfit.why =
      "the table does not fit x.wad: 1 of its 4 records would write outside player sprite pixels";
  EXPECT_EQ(DescribePageStop(misfit), misfit.why);
  EXPECT_EQ(DescribePageStop(core::Failure(61)), "error 61 (Disk full)");
}

}  // namespace
}  // namespace page
