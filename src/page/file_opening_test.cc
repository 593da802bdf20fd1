/*
 * Runs FileOpening against files built in memory, with OpenAsThePageDoes playing the part of the
 * page's script. Besides the final answer, the tests count the bytes handed over, because reading
 * no more than needed is part of what they check. The fixtures come from WadWriter or the shared
 * small WAD, and the expected values from the core's own readers over the complete bytes.
 */
#include "page/file_opening.h"

#include <gtest/gtest.h>

#include "core/palette.h"
#include "core/picture.h"
#include "core/test_fixture.h"
#include "core/wad.h"
#include "core/wad_source.h"
#include "core/wad_writer.h"

namespace page {
namespace {

// `last` is the answer that ended the loop. bytesRead adds up every slice handed over, so a slice
// asked for twice counts twice.
struct Opened {
  std::variant<FileOpening::Wanted, PageData, FileOpening::Refused> last;
  uint64_t bytesRead = 0;
  int rounds = 0;
};

// The page's script: reads each slice the core asks for until it is done.
// The page's script: reads each slice the core asks for until it is done,
// the palette's from `paletteBytes` when given.
Opened OpenAsThePageDoes(const std::string& name, const std::vector<uint8_t>& bytes,
                         const std::vector<uint8_t>* paletteBytes = nullptr) {
  FileOpening opening(name, bytes.size());
  if (paletteBytes) opening.TakePaletteFrom("doom2.wad", paletteBytes->size());
  Opened opened;
  for (;;) {
    opened.last = opening.Next();
    auto* wanted = std::get_if<FileOpening::Wanted>(&opened.last);
    if (!wanted) return opened;
    // EXPECT_LT records the failure but does not leave the loop, which is why the next line
    // returns. `last` then still holds Wanted, so a test looking for data or a refusal gets null.
    EXPECT_LT(++opened.rounds, 8) << "the core keeps asking";
    if (opened.rounds >= 8) return opened;
    // Dereferencing paletteBytes relies on Next asking for palette slices only after
    // TakePaletteFrom, which was called only if the pointer is set.
    core::MemoryWadSource disk(wanted->of == FileOpening::Of::kFile ? bytes : *paletteBytes);
    for (const Slice& slice : wanted->slices) {
      opening.Add(wanted->of, slice.offset, disk.Read(slice.offset, slice.size).value());
      opened.bytesRead += slice.size;
    }
  }
}

TEST(FileOpening, ReadsOnlyWhatThePageNeedsAndGivesWhatPageWadCarries) {
  std::vector<uint8_t> bytes = core::testing_fixture::SmallWad();
  core::Wad wad = core::ReadWadDirectory(core::MemoryWadSource(bytes)).value();
  Opened opened = OpenAsThePageDoes("freedoom2.wad", bytes);
  auto* data = std::get_if<PageData>(&opened.last);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->inputs.sources.wadPath, "freedoom2.wad");
  EXPECT_EQ(data->inputs.outputPath, "freedoom2-recolored.wad");
  EXPECT_EQ(data->fileSize, bytes.size());
  EXPECT_EQ(data->game, "DOOM");
  EXPECT_EQ(data->palette, core::ReadPalette(core::MemoryWadSource(bytes)).value());
  ASSERT_EQ(data->lumps.size(), core::PlayerSpriteLumps(wad).size());
  // A WAD's header takes 12 bytes and each directory entry 16. The palette lump is counted whole,
  // which matches only while it holds no more than one palette; the loop below adds each sprite
  // lump.
  uint64_t needed = 12 + 16 * wad.lumps.size() + core::FindLump(wad, "PLAYPAL")->size;
  for (size_t i = 0; i < data->lumps.size(); ++i) {
    const core::Lump& lump = data->lumps[i];
    EXPECT_EQ(data->lumpBytes[i],
              core::MemoryWadSource(bytes).Read(lump.offset, lump.size).value());
    needed += lump.size;
  }
  EXPECT_EQ(opened.bytesRead, needed);
  EXPECT_LE(opened.rounds, 3);  // the header, the directory, the lumps
}

// The cases fail at different depths: five bytes of text and an empty file are shorter than the
// 12-byte header, while the last is a well-formed WAD whose only sprite is not a player's.
TEST(FileOpening, GivesTheCoresWordsForWhatIsNoPageFile) {
  core::WadWriter noPlayers;
  noPlayers.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  noPlayers.AddLump("S_START", {});
  noPlayers.AddLump("TROOA1", core::EncodePicture(1, 1, 0, 0, {50}));
  noPlayers.AddLump("S_END", {});
  std::vector<uint8_t> wadWithoutSprites = noPlayers.Finish().value();
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"empty", {}},
      {"no player sprites", wadWithoutSprites},
  };
  for (const auto& file : cases) {
    Opened opened = OpenAsThePageDoes("some.wad", file.bytes);
    auto* refused = std::get_if<FileOpening::Refused>(&opened.last);
    ASSERT_NE(refused, nullptr) << file.what;
    EXPECT_FALSE(refused->words.empty()) << file.what;
    EXPECT_EQ(refused->words.find("has not read"), std::string::npos) << refused->words;
  }
}

// Opens the same PWAD three times: with no palette file, with a good one, and with one that is no
// WAD. The first must ask for a palette, the second succeed, and the third blame the palette file,
// not the PWAD.
TEST(FileOpening, ASpritePwadAsksForAPaletteAndTakesTheOneOfTheFileGiven) {
  std::vector<uint8_t> iwad = core::testing_fixture::SmallWad();
  core::WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", core::EncodePicture(1, 2, 0, 0, {4, 9}));
  writer.AddLump("S_END", {});
  std::vector<uint8_t> pwad = writer.Finish().value();
  Opened alone = OpenAsThePageDoes("mod.wad", pwad);
  auto* refused = std::get_if<FileOpening::Refused>(&alone.last);
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->needsPalette);
  EXPECT_NE(refused->words.find("mod.wad has no palette"), std::string::npos) << refused->words;

  Opened opened = OpenAsThePageDoes("mod.wad", pwad, &iwad);
  auto* data = std::get_if<PageData>(&opened.last);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->palette, core::ReadPalette(core::MemoryWadSource(iwad)).value());
  EXPECT_EQ(data->inputs.sources.palettePath, "doom2.wad");
  ASSERT_EQ(data->lumps.size(), 1U);

  std::vector<uint8_t> text = {'n', 'o'};
  Opened badPalette = OpenAsThePageDoes("mod.wad", pwad, &text);
  refused = std::get_if<FileOpening::Refused>(&badPalette.last);
  ASSERT_NE(refused, nullptr);
  // rfind from position 0 can match only at the start, so this checks that the words begin with
  // the palette file's name.
  EXPECT_EQ(refused->words.rfind("doom2.wad: ", 0), 0U) << refused->words;
}

// A palette lump is read as far as its first palette, whatever it claims:
// the file's own, and another file's for a sprite PWAD.
TEST(FileOpening, ReadsOnlyThePalettesFirstPalette) {
  auto wadWith = [](std::vector<uint8_t> palette, bool sprites) {
    core::WadWriter writer;
    writer.AddLump("PLAYPAL", std::move(palette));
    if (sprites) {
      writer.AddLump("S_START", {});
      writer.AddLump("PLAYA1", core::EncodePicture(1, 1, 0, 0, {50}));
      writer.AddLump("S_END", {});
    }
    return writer.Finish().value();
  };
  // Fourteen palettes of 256 colours, three bytes each: 10752 bytes, of which only the first 768
  // should be read.
  std::vector<uint8_t> palettes(14 * 768, 9);
  const std::vector<uint8_t> file = wadWith(palettes, true);
  Opened opened = OpenAsThePageDoes("big.wad", file);
  ASSERT_NE(std::get_if<PageData>(&opened.last), nullptr);
  EXPECT_EQ(opened.bytesRead, file.size() - 13 * 768);  // all but the 13 palettes after the first

  core::WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", core::EncodePicture(1, 1, 0, 0, {50}));
  writer.AddLump("S_END", {});
  const std::vector<uint8_t> pwad = writer.Finish().value();
  // This file has no sprites, so its header, directory and first palette are all that is wanted of
  // it; the PWAD is read in full.
  const std::vector<uint8_t> iwad = wadWith(palettes, false);
  opened = OpenAsThePageDoes("mod.wad", pwad, &iwad);
  ASSERT_NE(std::get_if<PageData>(&opened.last), nullptr);
  EXPECT_EQ(opened.bytesRead, pwad.size() + iwad.size() - 13 * 768);
}

// A picture padded to the most a picture the page draws can need is read;
// one byte more and the lump is refused from the directory, never read.
TEST(FileOpening, RefusesASpriteLumpPastAnyDrawablePictureBeforeReadingIt) {
  for (const uint64_t size : {kMaxSpriteLumpBytes, kMaxSpriteLumpBytes + 1}) {
    std::vector<uint8_t> picture = core::EncodePicture(1, 1, 0, 0, {50});
    // The zeros added after the encoded picture leave it a valid one pixel wide and high, so the
    // lump's size alone decides the outcome.
    picture.resize(size);
    core::WadWriter writer;
    writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
    writer.AddLump("S_START", {});
    writer.AddLump("PLAYA1", picture);
    writer.AddLump("S_END", {});
    Opened opened = OpenAsThePageDoes("big.wad", writer.Finish().value());
    if (size == kMaxSpriteLumpBytes) {
      EXPECT_NE(std::get_if<PageData>(&opened.last), nullptr);
      continue;
    }
    auto* refused = std::get_if<FileOpening::Refused>(&opened.last);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->words,
              "the page cannot draw PLAYA1, a lump of 5406724 bytes: a picture it "
              "draws (at most 1048576 pixels) takes at most 5406723 bytes");
    // The header and four directory entries come to 12 + 4 * 16 = 76 bytes; a limit of 1024 allows
    // for these but not for the sprite lump.
    EXPECT_LT(opened.bytesRead, 1024U);
  }
}

}  // namespace
}  // namespace page
