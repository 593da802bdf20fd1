// WAD and picture reading on mutated files, and what the companion's
// commands do with what was read. The first byte chooses the base offset and
// the preview's argument; the rest is the file. A table built from a file
// must fit it, restore it unchanged and recolor only its sprite pixels.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "table/input_error.h"
#include "table/picture.h"
#include "table/preview.h"
#include "table/table_build.h"
#include "table/table_check.h"
#include "table/wad.h"

namespace {

using table::Picture;

constexpr int32_t kBaseOffsets[] = {0, -3526, 64, 751376};
constexpr const char* kArguments[] = {"120 A", "120", "C A", "C", "0 A", "255", "R", "7 P"};

std::vector<bool> SpritePixels(size_t fileSize, const std::vector<Picture>& sprites) {
  std::vector<bool> isPixel(fileSize, false);
  for (const Picture& sprite : sprites) {
    for (const table::PicturePixel& pixel : sprite.pixels) {
      FUZZ_REQUIRE(pixel.fileOffset < fileSize);
      FUZZ_REQUIRE(pixel.x >= 0 && pixel.x < sprite.width);
      FUZZ_REQUIRE(pixel.y >= 0 && pixel.y < sprite.height);
      isPixel[pixel.fileOffset] = true;
    }
  }
  return isPixel;
}

void CheckBuiltTable(std::span<const uint8_t> file, const std::vector<Picture>& sprites,
                     int32_t base, const char* argument) {
  table::BuiltTable built;
  try {
    built = table::BuildTable(file, sprites, base);
  } catch (const table::InputError&) {
    return;  // a pixel the base offset cannot reach
  }
  uint64_t pixels = 0;
  for (const Picture& sprite : sprites) pixels += sprite.pixels.size();
  FUZZ_REQUIRE(built.records + built.leftOut == pixels);
  FUZZ_REQUIRE(built.bytes.size() == built.records * 5);

  const table::CheckCounts counts = table::CheckTable(file, sprites, built.bytes, base);
  FUZZ_REQUIRE(counts.Fits());
  FUZZ_REQUIRE(counts.records == built.records && counts.inside == built.records);
  FUZZ_REQUIRE(counts.equal == built.records && counts.trailingBytes == 0);

  tool::RunSettings restore;
  restore.restore = 1;
  restore.wholeBody = 1;
  const table::PreviewPass restored = table::RunPassInMemory(restore, base, built.bytes, file);
  FUZZ_REQUIRE(!restored.failure && restored.bytesPastEnd == 0);
  FUZZ_REQUIRE(std::equal(file.begin(), file.end(), restored.after.begin(), restored.after.end()));

  const tool::RunSettings settings = table::SettingsForArgument(argument);
  const table::PreviewPass pass = table::RunPassInMemory(settings, base, built.bytes, file);
  FUZZ_REQUIRE(!pass.failure && pass.bytesPastEnd == 0);
  FUZZ_REQUIRE(pass.after.size() == file.size());
  const std::vector<bool> isPixel = SpritePixels(file.size(), sprites);
  for (size_t i = 0; i < file.size(); ++i) {
    if (pass.after[i] != file[i]) FUZZ_REQUIRE(isPixel[i]);
  }

  try {
    const table::Palette palette = table::ReadPalette(file);
    const table::RgbaImage sheet = table::RenderSheet(sprites, file, pass.after, palette, 1);
    FUZZ_REQUIRE(sheet.rgba.size() == static_cast<size_t>(sheet.width) * sheet.height * 4);
    table::EncodePng(sheet);
  } catch (const table::InputError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::span<const uint8_t> file(data + 1, size - 1);
  std::vector<Picture> sprites;
  try {
    sprites = table::DecodePlayerSprites(file);
  } catch (const table::InputError&) {
    return 0;
  }
  SpritePixels(file.size(), sprites);
  CheckBuiltTable(file, sprites, kBaseOffsets[choice % 4], kArguments[choice / 4 % 8]);
  return 0;
}
