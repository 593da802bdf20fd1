// tintor2-table page through the companion's command line, on the small
// fixture: the page it writes (or, built without the page, its refusal), and
// what it refuses as export refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "companion/companion.h"
#include "companion/companion_test_fixture.h"
#include "companion/file_io.h"
#include "companion/page_shell.h"

namespace table {
namespace {

class PageCommandTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusFits) << err.str();
    page = Path("page.html");
  }

  std::string Page() const {
    std::vector<uint8_t> bytes = ReadFileBytes(page).value();
    return std::string(bytes.begin(), bytes.end());
  }

  std::string page;
};

TEST_F(PageCommandTest, WritesOneSelfContainedPageOrSaysItWasBuiltWithout) {
  int status = Run({"page", wad, "-o", page, "--base", "0"});
  if (!EmbeddedPage()) {
    EXPECT_EQ(status, kStatusBadInput);
    EXPECT_NE(err.str().find("tintor2-table: built without the page"), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(page));
    return;
  }
  ASSERT_EQ(status, kStatusFits) << err.str();
  std::string html = Page();
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  for (const char* id : {"tintor2-wasm", "tintor2-data"}) {
    EXPECT_NE(
        html.find("<script type=\"application/octet-stream\" id=\"" + std::string(id) + "\">"),
        std::string::npos)
        << id;
  }
  EXPECT_EQ(html.find("<!--tintor2:"), std::string::npos) << "a template marker is left";
  EXPECT_NE(out.str().find("1 player sprite lumps"), std::string::npos) << out.str();
}

TEST_F(PageCommandTest, RefusesWhatExportRefuses) {
  if (!EmbeddedPage()) GTEST_SKIP() << "built without the page";
  // Another base: every record misses the sprite.
  EXPECT_EQ(Run({"page", wad, "-o", page, "--base", "7"}), kStatusBadResult);
  EXPECT_NE(out.str().find("Nothing written: the table does not fit"), std::string::npos)
      << out.str();
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_EQ(Run({"page", wad, "-o", wad, "--base", "0"}), kStatusBadInput);
  EXPECT_EQ(ReadFileBytes(wad), testing_fixture::SmallWad());
}

}  // namespace
}  // namespace table
