// Table checking on random tables against the companion's test WAD. The
// check's counts must add up, and must agree with what the tool's pass does
// with the same table: a table that fits patches only sprite pixels and
// never stops; one with nothing outside stops exactly when a stored color
// is 0.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/picture.h"
#include "core/table_check.h"
#include "core/test_fixture.h"
#include "fuzz_check.h"
#include "testing/memory_pass.h"

namespace {

struct Fixture {
  std::vector<uint8_t> file = core::testing_fixture::SmallWad();
  core::PlayerSprites sprites = core::DecodePlayerSprites(core::MemoryWadSource(file)).value();
  std::vector<bool> isPixel = PixelMap();

  std::vector<bool> PixelMap() const {
    std::vector<bool> map(file.size(), false);
    for (const core::Picture& picture : sprites.pictures) {
      for (const core::Column& column : picture.columns) {
        for (const core::ColumnPixel& pixel : column) map[pixel.fileOffset] = true;
      }
    }
    return map;
  }
};

const Fixture& TheFixture() {
  static const Fixture fixture;
  return fixture;
}

// The first byte chooses the base offset (and, for 3, takes it from the
// next four bytes) and the settings; the rest is the table.
int32_t BaseOffset(uint8_t choice, std::span<const uint8_t>& rest) {
  constexpr int32_t kBases[] = {0, -3526, 751376};
  if (choice % 4 < 3 || rest.size() < 4) return kBases[choice % 4 % 3];
  int32_t base;
  std::memcpy(&base, rest.data(), sizeof base);
  rest = rest.subspan(4);
  return base;
}

core::RunSettings Settings(uint8_t choice) {
  core::RunSettings settings;
  switch (choice / 4 % 4) {
    case 0:
      settings.restore = 1;
      settings.wholeBody = 1;
      break;
    case 1:
      settings.camouflage = 1;
      break;
    case 2:
      settings.color = 200;
      settings.wholeBody = 1;
      break;
    default:
      settings.color = 120;
  }
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Fixture& fixture = TheFixture();
  std::span<const uint8_t> tableBytes(data + 1, size - 1);
  const int32_t base = BaseOffset(data[0], tableBytes);
  const core::RunSettings settings = Settings(data[0]);

  const core::CheckCounts counts = core::CheckTable(fixture.sprites, tableBytes, base);
  FUZZ_REQUIRE(counts.records == (tableBytes.size() + 4) / 5);
  FUZZ_REQUIRE(counts.trailingBytes == static_cast<int>(tableBytes.size() % 5));
  FUZZ_REQUIRE(counts.skipped + counts.inside + counts.outside == counts.records);
  FUZZ_REQUIRE(counts.equal + counts.recolored <= counts.inside);
  FUZZ_REQUIRE(counts.inside - counts.equal - counts.recolored <= counts.storedZero);

  const test_helpers::PreviewPass pass =
      test_helpers::RunPassInMemory(settings, base, tableBytes, fixture.file);
  FUZZ_REQUIRE(pass.after.size() == fixture.file.size());
  if (counts.outside == 0) {
    FUZZ_REQUIRE(pass.bytesPastEnd == 0);
    FUZZ_REQUIRE(pass.failure.has_value() == (counts.storedZero > 0));
    if (pass.failure) FUZZ_REQUIRE(pass.failure->errorNumber == 5);
    for (size_t i = 0; i < fixture.file.size(); ++i) {
      if (pass.after[i] != fixture.file[i]) FUZZ_REQUIRE(fixture.isPixel[i]);
    }
    if (settings.restore == 1 && counts.Fits() && counts.equal == counts.inside) {
      FUZZ_REQUIRE(pass.after == fixture.file);
    }
  }
  if (pass.failure && pass.failure->errorNumber != 5) FUZZ_REQUIRE(counts.outside > 0);
  return 0;
}
