#include "companion/recolor_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace companion {
namespace {

// The core gives a refusal's kind and its own words; the command line adds
// what to run about it, and names what would stop as the user asked for it.
TEST(ReportRefusal, AddsTheCommandThatHelpsOrNamesWhatRuns) {
  using Kind = core::Refusal::Kind;
  struct Case {
    Kind kind;
    const char* why;
    const char* said;
  };
  const Case cases[] = {
      {Kind::kMisfit, "the table does not fit d.wad: 1 of its 4 records would write outside",
       "Nothing written: the table does not fit d.wad: 1 of its 4 records would write outside "
       "(tintor2-table check tells more).\n"},
      {Kind::kEmptyTable, "t.dat is empty: it holds no pixels, so it recolors nothing",
       "Nothing written: t.dat is empty: it holds no pixels, so it recolors nothing "
       "(tintor2-table build writes a table).\n"},
      {Kind::kStoppedPass, "",
       "Nothing written: tintor2 999 Z would stop with error 5 (Illegal function call).\n"},
  };
  for (const Case& c : cases) {
    core::Refusal refusal;
    refusal.kind = c.kind;
    refusal.why = c.why;
    refusal.stop = core::Failure(5);
    refusal.origin.originals = core::Originals::kSprites;
    refusal.origin.tablePath = "play.dat";
    std::ostringstream out;
    ReportRefusal(refusal, "tintor2 999 Z", out);
    EXPECT_EQ(
        out.str(),
        std::string("Original colours: the file's own sprites (play.dat is not there)\n") + c.said);
  }
}

}  // namespace
}  // namespace companion
