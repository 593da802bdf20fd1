#include "core/sprite_pwad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/test_fixture.h"
#include "core/wad_writer.h"

namespace core {
namespace {

struct Entry {
  std::string name;
  uint64_t offset;
  uint64_t size;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Directory(const std::vector<uint8_t>& wad) {
  std::vector<Entry> entries;
  const Wad directory = ReadWadDirectory(MemoryWadSource(wad)).value();
  for (const Lump& lump : directory.lumps) {
    entries.push_back({lump.name, lump.offset, lump.size});
  }
  return entries;
}

// A directory that lists one lump a hundred thousand times once made a PWAD
// of a hundred thousand copies; a name is one sprite, and names that share
// bytes share them in the PWAD.
TEST(SpritePwad, HoldsEachNameOnceAndSharedBytesOnce) {
  WadWriter input;
  input.AddLump("S_START", {});
  input.AddLump("PLAYA1", {1, 2, 3});
  for (int i = 0; i < 100000; ++i) input.AddAlias("PLAYA1");
  input.AddAlias("PLAYB1");
  input.AddLump("PLAYC1", {4, 5});
  input.AddAlias("PLAYD1", 1);  // PLAYA1's bytes again, after another lump
  input.AddLump("S_END", {});
  const std::vector<uint8_t> file = input.Finish().value();
  const std::vector<uint8_t> pwad =
      PlayerSpritePwad(ReadWadDirectory(MemoryWadSource(file)).value(),
                       testing_fixture::RecordingWadSource(file))
          .value();
  EXPECT_EQ(Directory(pwad), (std::vector<Entry>{{"S_START", 12, 0},
                                                 {"PLAYA1", 12, 3},
                                                 {"PLAYB1", 12, 3},
                                                 {"PLAYC1", 15, 2},
                                                 {"PLAYD1", 12, 3},
                                                 {"S_END", 17, 0}}));
  EXPECT_EQ(pwad.size(), 17u + 6 * 16);
  EXPECT_EQ(std::vector<uint8_t>(pwad.begin() + 12, pwad.begin() + 17),
            (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

// Offsets past the format's signed 32 bits once made a PWAD with a negative
// directory offset: it is refused before a byte of a lump is read.
TEST(SpritePwad, ThatWouldNotFitTheFormatIsRefusedBeforeItIsRead) {
  const uint64_t lumpSize = 1u << 30;
  Wad directory{
      "IWAD",
      {{"S_START", 0, 0}, {"PLAYA1", 12, lumpSize}, {"PLAYB1", 13, lumpSize}, {"S_END", 0, 0}}};
  testing_fixture::RecordingWadSource source(std::vector<uint8_t>(16));
  EXPECT_FALSE(PlanPlayerSpritePwad(directory, source).ok());
  EXPECT_TRUE(source.reads.empty());
  directory.lumps.erase(directory.lumps.begin() + 2);
  EXPECT_EQ(PlanPlayerSpritePwad(directory, source).value().size(), 12 + lumpSize + 3 * 16);
}

// The last byte that a signed 32-bit offset reaches is the limit, the
// directory's end included.
TEST(WadWriter, RefusesAFileBeyondSigned32BitsAndWritesNothing) {
  struct CountingSink final : platform::ByteSink {
    void Write(std::span<const uint8_t> bytes) override { written += bytes.size(); }
    uint64_t written = 0;
  };
  for (uint64_t extra : {0u, 1u}) {
    WadWriter writer;
    writer.AddLump("BIG", INT32_MAX - 12 - 16 + extra,
                   [] { return Result<std::vector<uint8_t>>(std::vector<uint8_t>()); });
    CountingSink sink;
    if (extra == 0) {
      EXPECT_TRUE(writer.RequireFits().ok());
    } else {
      EXPECT_FALSE(writer.WriteTo(sink, "PWAD").ok());
      EXPECT_EQ(sink.written, 0u);
    }
  }
}

}  // namespace
}  // namespace core
