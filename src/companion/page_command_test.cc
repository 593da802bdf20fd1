// tintor2-table page through the companion's command line, on the small
// fixture: the page it writes (or, built without the page, its refusal), and
// what it refuses as export refuses it.
#include "companion/page_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "companion/companion.h"
#include "companion/companion_test_fixture.h"
#include "companion/file_io.h"
#include "companion/page_shell.h"
#include "core/byte_order.h"
#include "core/wad_writer.h"
#include "page/page_session.h"

namespace companion {
namespace {

class PageCommandTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
    page = Path("page.html");
  }

  std::string Page() const {
    std::vector<uint8_t> bytes = core::ReadFileBytes(page).value();
    return std::string(bytes.begin(), bytes.end());
  }

  std::string page;
};

// The page saves what export writes: its session over the data the command
// gathers, against the PWAD that export itself writes for the same map.
TEST_F(PageCommandTest, ItsSessionSavesWhatExportWrites) {
  Arguments request;
  request.wadPath = wad;
  request.base = 0;
  request.outputPath = page;
  std::ostringstream said;
  std::optional<page::PageData> data = GatherPageData(request, said);
  ASSERT_TRUE(data) << said.str();
  page::PageSession session(*std::move(data));
  const std::string exported = Path("exported.wad");
  // The fixture's sprites hold no index that green moves.
  for (const auto& [map, changed] : {std::pair{"4=200, 130=7", true}, std::pair{"green", false},
                                     std::pair{"0:255=[255,0,0]", true}}) {
    SCOPED_TRACE(map);
    ASSERT_EQ(session.SetMap(map), std::nullopt);
    EXPECT_EQ(session.changedBytes() > 0, changed);
    ASSERT_EQ(Run({"export", wad, "--base", "0", "--map", map, "-o", exported}), kStatusSuccess)
        << err.str();
    EXPECT_EQ(session.Pwad(), core::ReadFileBytes(exported).value());
  }
}

TEST_F(PageCommandTest, WritesOneSelfContainedPageOrSaysItWasBuiltWithout) {
  int status = Run({"page", wad, "-o", page, "--base", "0"});
  if (!EmbeddedPage()) {
    EXPECT_EQ(status, kStatusBadInput);
    EXPECT_NE(err.str().find("tintor2-table: built without the page"), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(page));
    return;
  }
  ASSERT_EQ(status, kStatusSuccess) << err.str();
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
  EXPECT_EQ(core::ReadFileBytes(wad), core::testing_fixture::SmallWad());
}

// A picture of any size in a few bytes: every column is the same post.
std::vector<uint8_t> SharedColumnPicture(int width, int height) {
  std::vector<uint8_t> bytes;
  core::AppendInt16(bytes, static_cast<int16_t>(width));
  core::AppendInt16(bytes, static_cast<int16_t>(height));
  core::AppendInt32(bytes, 0);  // the offsets
  const auto column = static_cast<int32_t>(8 + 4 * width);
  for (int x = 0; x < width; ++x) core::AppendInt32(bytes, column);
  bytes.insert(bytes.end(), {0, 1, 0, 112, 0, 255});
  return bytes;
}

std::vector<uint8_t> WadOfPictures(const std::vector<std::tuple<std::string, int, int>>& pictures) {
  core::WadWriter writer;
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  writer.AddLump("S_START", {});
  for (const auto& [name, width, height] : pictures)
    writer.AddLump(name, SharedColumnPicture(width, height));
  writer.AddLump("S_END", {});
  return writer.Finish().value();
}

TEST_F(PageCommandTest, RefusesPicturesTheBrowserCannotRedrawAtEveryKey) {
  if (!EmbeddedPage()) GTEST_SKIP() << "built without the page";
  struct Case {
    const char* what;
    std::vector<std::tuple<std::string, int, int>> pictures;
    const char* says;
  };
  const Case cases[] = {
      {"one giant picture", {{"PLAYA1", 16384, 16384}}, "at most 1048576 pixels (1024 x 1024)"},
      {"a picture one row past the limit",
       {{"PLAYA1", 1, 1}, {"PLAYB1", 1024, 1025}},
       "PLAYB1, a picture of 1024 x 1025 pixels"},
      {"many large pictures",
       {{"PLAYA1", 1, 1}, {"PLAYB1", 1024, 1024}, {"PLAYC1", 1024, 1024}},
       "2097157 pixels (every frame after the map, and frame A as each player sees it), where it "
       "redraws at most 2097152"},
  };
  // Away from the table that SetUp built: the sprites' own colours.
  std::filesystem::create_directory(Path("big"));
  const std::string file = Path("big/big.wad");
  for (const Case& c : cases) {
    WriteFileAtomically(file, WadOfPictures(c.pictures));
    EXPECT_EQ(Run({"page", file, "-o", page}), kStatusBadInput) << c.what;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.what << ": " << err.str();
    EXPECT_FALSE(std::filesystem::exists(page)) << c.what;
  }
  // At the limits, written.
  WriteFileAtomically(
      file,
      WadOfPictures(
          {{"PLAYA1", 1, 1}, {"PLAYB1", 1024, 1024}, {"PLAYC1", 1024, 1023}, {"PLAYD1", 1019, 1}}));
  EXPECT_EQ(Run({"page", file, "-o", page}), kStatusSuccess) << err.str();
}

// A directory entry, appended to `entries`.
void AppendEntry(std::vector<uint8_t>& entries, uint32_t offset, uint32_t size, std::string name) {
  core::AppendInt32(entries, static_cast<int32_t>(offset));
  core::AppendInt32(entries, static_cast<int32_t>(size));
  name.resize(8, '\0');
  entries.insert(entries.end(), name.begin(), name.end());
}

// A WAD whose lumps claim far more than is written: its first bytes, then
// its directory at `directoryAt`, the gap left a hole of the file system.
void WriteSparseWad(const std::string& file, const std::vector<uint8_t>& start,
                    uint32_t directoryAt, const std::vector<uint8_t>& entries) {
  std::ofstream sparse(file, std::ios::binary);
  sparse.write(reinterpret_cast<const char*>(start.data()),
               static_cast<std::streamsize>(start.size()));
  sparse.seekp(directoryAt);
  sparse.write(reinterpret_cast<const char*>(entries.data()),
               static_cast<std::streamsize>(entries.size()));
}

// A player sprite lump of 1 GiB in a sparse file: refused by its size in the
// directory, before it is read.
TEST_F(PageCommandTest, RefusesASpriteLumpPastAnyDrawablePictureBeforeReadingIt) {
  if (!EmbeddedPage()) GTEST_SKIP() << "built without the page";
  constexpr uint32_t kLumpSize = 1U << 30;
  const std::vector<uint8_t> picture = SharedColumnPicture(1, 1);
  const auto directoryAt = static_cast<uint32_t>(12 + 768 + kLumpSize);
  std::vector<uint8_t> start = {'P', 'W', 'A', 'D'};
  core::AppendInt32(start, 4);
  core::AppendInt32(start, static_cast<int32_t>(directoryAt));
  start.resize(12 + 768);  // PLAYPAL: all black
  start.insert(start.end(), picture.begin(), picture.end());
  std::vector<uint8_t> entries;
  AppendEntry(entries, 12, 768, "PLAYPAL");
  AppendEntry(entries, 0, 0, "S_START");
  AppendEntry(entries, 12 + 768, kLumpSize, "PLAYA1");
  AppendEntry(entries, 0, 0, "S_END");
  std::filesystem::create_directory(Path("huge"));
  const std::string file = Path("huge/huge.wad");
  WriteSparseWad(file, start, directoryAt, entries);
  EXPECT_EQ(Run({"page", file, "-o", page}), kStatusBadInput);
  EXPECT_EQ(err.str(),
            "tintor2-table: the page cannot draw PLAYA1, a lump of 1073741824 bytes: a picture it "
            "draws (at most 1048576 pixels) takes at most 5406723 bytes\n");
  EXPECT_FALSE(std::filesystem::exists(page));
}

// 160 player sprites of 14 MB each, each a 1 x 1 picture at its start, that
// overlap 32 bytes apart in a sparse file of 14 MB: a PWAD of 2.2 GB,
// refused from the directory before any lump is read.
TEST_F(PageCommandTest, RefusesAPwadPastTheFormatsOffsetsBeforeReadingIt) {
  if (!EmbeddedPage()) GTEST_SKIP() << "built without the page";
  constexpr uint32_t kLumps = 160;
  constexpr uint32_t kStride = 32;
  constexpr uint32_t kLumpSize = 14 << 20;
  const uint32_t directoryAt = 12 + kStride * kLumps + kLumpSize;
  std::vector<uint8_t> start = {'I', 'W', 'A', 'D'};
  core::AppendInt32(start, kLumps + 3);
  core::AppendInt32(start, static_cast<int32_t>(directoryAt));
  std::vector<uint8_t> entries;
  AppendEntry(entries, 12 + kStride * kLumps, 768, "PLAYPAL");  // zeros: all black
  AppendEntry(entries, 0, 0, "S_START");
  for (uint32_t i = 0; i < kLumps; ++i) {
    std::vector<uint8_t> picture = SharedColumnPicture(1, 1);
    picture.resize(kStride);
    start.insert(start.end(), picture.begin(), picture.end());
    AppendEntry(
        entries, 12 + kStride * i, kLumpSize,
        std::string("PLAY") + static_cast<char>('A' + i / 8) + static_cast<char>('1' + i % 8));
  }
  AppendEntry(entries, 0, 0, "S_END");
  std::filesystem::create_directory(Path("sparse"));
  const std::string file = Path("sparse/sparse.wad");
  WriteSparseWad(file, start, directoryAt, entries);
  EXPECT_EQ(Run({"page", file, "-o", page}), kStatusBadInput);
  EXPECT_NE(err.str().find("more than the 2147483647 that its signed 32-bit offsets can reach"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(page));
}

}  // namespace
}  // namespace companion
