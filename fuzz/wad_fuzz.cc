// WAD and picture reading on mutated files, and what the companion's
// commands (build, check, preview, export) do with what was read. The first
// byte chooses the base offset and the preview's argument; the rest is the
// file. info's census runs on every picture. A table built from a file must fit it, restore it
// unchanged and recolor only its sprite pixels; the export of the recolored file must hold the same
// pictures, each name once and shared bytes once.
#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "companion/command_error.h"
#include "companion/png_writer.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/sprite_census.h"
#include "core/sprite_pwad.h"
#include "core/table_build.h"
#include "core/table_check.h"
#include "core/tool_argument.h"
#include "core/wad.h"
#include "fuzz_check.h"
#include "testing/memory_pass.h"

namespace {

using core::PlayerSprites;

constexpr int32_t kBaseOffsets[] = {0, -3526, 64, 751376};
constexpr const char* kArguments[] = {"120 A", "120", "C A", "C", "0 A", "255", "R", "7 P"};

// Every decoded pixel lies inside its picture and the file and holds the
// file's byte; the map of pixel bytes and how many distinct ones there are.
struct SpritePixels {
  std::vector<bool> isPixel;
  uint64_t distinct = 0;
};

SpritePixels CheckSprites(std::span<const uint8_t> file, const PlayerSprites& sprites) {
  SpritePixels pixels{std::vector<bool>(file.size(), false), 0};
  for (const core::SpriteFrame& frame : sprites.frames) {
    FUZZ_REQUIRE(frame.picture < sprites.pictures.size());
  }
  for (const core::Picture& picture : sprites.pictures) {
    FUZZ_REQUIRE(picture.width > 0 && picture.height > 0);
    FUZZ_REQUIRE(picture.columnOfX.size() == static_cast<size_t>(picture.width));
    for (uint32_t column : picture.columnOfX) FUZZ_REQUIRE(column < picture.columns.size());
    for (const core::Column& column : picture.columns) {
      for (const core::ColumnPixel& pixel : column) {
        FUZZ_REQUIRE(pixel.y >= 0 && pixel.y < picture.height);
        FUZZ_REQUIRE(pixel.fileOffset < file.size() && file[pixel.fileOffset] == pixel.index);
        if (!pixels.isPixel[pixel.fileOffset]) ++pixels.distinct;
        pixels.isPixel[pixel.fileOffset] = true;
      }
    }
  }
  return pixels;
}

bool SamePixels(const core::Picture& a, const core::Picture& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int x = 0; x < a.width; ++x) {
    const core::Column& left = a.ColumnAt(x);
    const core::Column& right = b.ColumnAt(x);
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
      if (left[i].y != right[i].y || left[i].index != right[i].index) return false;
    }
  }
  return true;
}

// The export of a file after a pass: a PWAD that holds the same player
// sprite lumps, which decode to the same pictures as in that file.
void CheckExport(std::span<const uint8_t> file, std::span<const uint8_t> after) {
  const core::Wad directory = core::ReadWadDirectory(core::MemoryWadSource(file)).value();
  const std::vector<uint8_t> pwad =
      core::PlayerSpritePwad(directory, core::MemoryWadSource(after)).value();
  const core::Wad exported = core::ReadWadDirectory(core::MemoryWadSource(pwad)).value();
  FUZZ_REQUIRE(exported.identification == "PWAD");
  const std::vector<core::Lump> lumps = core::PlayerSpriteLumps(directory);
  const std::vector<core::Lump> exportedLumps = core::PlayerSpriteLumps(exported);
  FUZZ_REQUIRE(lumps.size() == exportedLumps.size());
  // Each name once, and the bytes of a lump listed under several names once:
  // a repeated directory never multiplies the PWAD.
  std::set<std::string> names;
  std::set<std::pair<uint64_t, uint64_t>> distinctBytes;
  uint64_t dataSize = 0;
  for (size_t i = 0; i < lumps.size(); ++i) {
    FUZZ_REQUIRE(lumps[i].name == exportedLumps[i].name && lumps[i].size == exportedLumps[i].size);
    FUZZ_REQUIRE(names.insert(lumps[i].name).second);
    if (lumps[i].size > 0 && distinctBytes.insert({lumps[i].offset, lumps[i].size}).second) {
      dataSize += lumps[i].size;
    }
  }
  FUZZ_REQUIRE(pwad.size() == 12 + dataSize + 16 * (lumps.size() + 2));
  // Undecodable when the pass wrote into a byte that another picture reads as
  // a header.
  const core::Result<PlayerSprites> decodedAfter =
      core::DecodePlayerSprites(core::MemoryWadSource(after));
  if (!decodedAfter) return;
  const PlayerSprites& inAfter = *decodedAfter;
  const PlayerSprites inPwad = core::DecodePlayerSprites(core::MemoryWadSource(pwad)).value();
  FUZZ_REQUIRE(inPwad.frames.size() == inAfter.frames.size());
  for (size_t i = 0; i < inAfter.frames.size(); ++i) {
    FUZZ_REQUIRE(inPwad.frames[i].name == inAfter.frames[i].name);
    FUZZ_REQUIRE(
        SamePixels(inPwad.PictureOf(inPwad.frames[i]), inAfter.PictureOf(inAfter.frames[i])));
  }
}

void CheckBuiltTable(std::span<const uint8_t> file, const PlayerSprites& sprites,
                     const SpritePixels& pixels, int32_t base, const char* argument) {
  core::Result<core::BuiltTable> buildable = core::BuildTable(sprites, base);
  if (!buildable) return;  // a pixel the base offset cannot reach
  const core::BuiltTable& built = *buildable;
  FUZZ_REQUIRE(built.records + built.leftOut == pixels.distinct);
  FUZZ_REQUIRE(built.bytes.size() == built.records * 5);

  const core::CheckCounts counts = core::CheckTable(sprites, built.bytes, base);
  FUZZ_REQUIRE(counts.Fits());
  FUZZ_REQUIRE(counts.records == built.records && counts.inside == built.records);
  FUZZ_REQUIRE(counts.equal == built.records && counts.trailingBytes == 0);

  core::RunSettings restore;
  restore.restore = 1;
  restore.wholeBody = 1;
  const test_helpers::PreviewPass restored =
      test_helpers::RunPassInMemory(restore, base, built.bytes, file);
  FUZZ_REQUIRE(!restored.failure && restored.bytesPastEnd == 0);
  FUZZ_REQUIRE(std::equal(file.begin(), file.end(), restored.after.begin(), restored.after.end()));

  const core::RunSettings settings = core::SettingsForArgument(argument).value();
  const test_helpers::PreviewPass pass =
      test_helpers::RunPassInMemory(settings, base, built.bytes, file);
  FUZZ_REQUIRE(!pass.failure && pass.bytesPastEnd == 0);
  FUZZ_REQUIRE(pass.after.size() == file.size());
  for (size_t i = 0; i < file.size(); ++i) {
    if (pass.after[i] != file[i]) FUZZ_REQUIRE(pixels.isPixel[i]);
  }

  CheckExport(file, pass.after);

  const core::Result<core::Palette> palette = core::ReadPalette(core::MemoryWadSource(file));
  if (!palette) return;
  try {
    companion::SheetLabels labels;
    labels.font = companion::SheetFont::FromFile(
        core::MemoryWadSource(file), core::ReadWadDirectory(core::MemoryWadSource(file)).value());
    labels.after = std::string("after ") + argument;
    const companion::Sheet sheet =
        companion::RenderSheet(sprites, core::MemoryWadSource(pass.after), *palette, labels, 1);
    FUZZ_REQUIRE(sheet.canvas.width() > 0 && sheet.canvas.height() > 0);
    const std::vector<uint8_t> png = companion::EncodeInkPng(sheet);
    FUZZ_REQUIRE(png.size() > 8 && png[1] == 'P');
  } catch (const companion::CommandError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::span<const uint8_t> file(data + 1, size - 1);
  const core::Result<PlayerSprites> decoded =
      core::DecodePlayerSprites(core::MemoryWadSource(file));
  if (!decoded) return 0;
  const PlayerSprites& sprites = *decoded;
  const SpritePixels pixels = CheckSprites(file, sprites);
  // info's census, which must not grow with a picture's claimed size.
  for (const core::Picture& picture : sprites.pictures) {
    const uint64_t strays = core::CountStrays(picture, 112, 127);
    FUZZ_REQUIRE(strays <=
                 static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height));
  }
  CheckBuiltTable(file, sprites, pixels, kBaseOffsets[choice % 4], kArguments[choice / 4 % 8]);
  return 0;
}
