#include "tool/detect.h"

#include "core/failure_sites.h"
#include "core/release.h"
#include "platform/files.h"
#include "support/console.h"
#include "support/error_report.h"
#include "tool/run.h"

namespace tool {
namespace {

using platform::Access;

constexpr std::string_view kDoomName = "doom.wad";
constexpr std::string_view kDoom2Name = "doom2.wad";

bool Present(const std::string& entry) {
  int16_t result = 0;
  FileExists(entry + '\0', result);
  return result != 0;
}

// Opens for measuring only; a file that cannot be written is measured all
// the same. Deviation: nullopt when the file has vanished since the probe.
std::optional<platform::FileId> OpenForMeasuring(const std::string& entry) {
  platform::OpenResult opened{};
  for (Access access : {Access::kReadWrite, Access::kWrite, Access::kRead}) {
    opened = platform::OpenExisting(entry, access);
    if (opened.errorNumber == 0 || !opened.accessDenied) break;
  }
  if (opened.missing) return std::nullopt;
  if (opened.errorNumber != 0) support::StopWithError({opened.errorNumber, sites::kMeasureOpen});
  return opened.file;
}

uint64_t MeasureAndClose(platform::FileId file) {
  uint64_t length = 0;
  platform::TransferResult measured = platform::MeasureLength(file, &length);
  if (measured.errorNumber != 0) {
    support::StopWithError({measured.errorNumber, sites::kMeasureLength});
  }
  platform::Close(file);
  return length;
}

[[noreturn]] void RefuseSize() {
  support::Console& console = support::TheConsole();
  console.WriteLine("Doom.Wad is not a valid size for version 1.2 or 1.666");
  console.WriteLine("Some other program may have changed you WAD size.");
  console.WriteLine("Tintor cannot change the colors in this file.");
  console.WriteLine("");
  EndRun(support::kStatusNoInput);
}

DetectedWad Found(const Release& release, std::string entry) {
  support::TheConsole().WriteLine(release.foundLine);
  return DetectedWad{std::move(entry), release.baseOffset};
}

}  // namespace

void FileExists(std::string_view name, int16_t& result) {
  std::string_view upToNul = name.substr(0, name.find('\0'));
  result = platform::CanOpenForReading(std::string(upToNul)) ? -1 : 0;
}

DetectedWad DetectGameData() {
  std::string doomEntry = platform::ResolveName(kDoomName);
  if (Present(doomEntry)) {
    if (auto file = OpenForMeasuring(doomEntry)) {
      auto release = DoomReleaseForLength(MeasureAndClose(*file));
      if (!release) RefuseSize();
      return Found(*release, doomEntry);
    }
  }
  std::string doom2Entry = platform::ResolveName(kDoom2Name);
  if (Present(doom2Entry)) return Found(Doom2Release(), doom2Entry);

  support::Console& console = support::TheConsole();
  console.WriteLine("Cannot find Doom.Wad or Doom2.Wad");
  console.WriteLine("");
  EndRun(support::kStatusNoInput);
}

}  // namespace tool
