/*
 * Picks the game data file by trying the profiles in order, and tells the release from the file's
 * length unless the profile takes any length. A candidate is probed first and opened again to be
 * measured, so a file that vanishes between the two counts as absent and the search moves on. The
 * first profile whose file is present and measured settles the matter: an unknown length ends the
 * run without a look at later profiles.
 */
#include "tool/detect.h"

#include "core/failure_sites.h"
#include "core/game_profile.h"
#include "platform/files.h"
#include "support/console.h"
#include "support/error_report.h"
#include "tool/run.h"

namespace tool {
namespace {

using platform::Access;

bool Present(const std::string& entry) {
  int16_t result = 0;
  FileExists(entry + '\0', result);
  return result != 0;
}

// Opens for measuring only; a file that cannot be written is measured all
// the same. Deviation: nullopt when the file has vanished since the probe.
std::optional<platform::FileId> OpenForMeasuring(const std::string& entry) {
  platform::OpenResult opened{};
  // Only a denied access leads to the next mode; success or any other error ends the loop. A
  // read-only file is denied kReadWrite and kWrite, then opens with kRead.
  for (Access access : {Access::kReadWrite, Access::kWrite, Access::kRead}) {
    opened = platform::OpenExisting(entry, access);
    if (opened.errorNumber == 0 || !opened.accessDenied) break;
  }
  // Tested before errorNumber, so a vanished file goes back to the caller instead of stopping the
  // run.
  if (opened.missing) return std::nullopt;
  if (opened.errorNumber != 0)
    support::StopWithError({opened.errorNumber, core::sites::kMeasureOpen});
  return opened.file;
}

uint64_t MeasureAndClose(platform::FileId file) {
  uint64_t length = 0;
  platform::TransferResult measured = platform::MeasureLength(file, &length);
  if (measured.errorNumber != 0) {
    support::StopWithError({measured.errorNumber, core::sites::kMeasureLength});
  }
  platform::Close(file);
  return length;
}

[[noreturn]] void RefuseLength(const core::GameProfile& profile) {
  support::Console& console = support::TheConsole();
  for (std::string_view line : profile.wrongLengthLines) console.WriteLine(line);
  EndRun(support::kStatusNoInput);
}

DetectedWad Found(const core::GameProfile& profile, const core::Release& release,
                  std::string entry) {
  support::TheConsole().WriteLine(release.foundLine);
  return DetectedWad{std::move(entry), release.baseOffset, profile.sprites->keptBand};
}

}  // namespace

void FileExists(std::string_view name, int16_t& result) {
  // Without a NUL, find gives npos and substr keeps the whole name.
  std::string_view upToNul = name.substr(0, name.find('\0'));
  result = platform::CanOpenForReading(std::string(upToNul)) ? -1 : 0;
}

DetectedWad DetectGameData() {
  for (const core::GameProfile& profile : core::GameProfiles()) {
    std::string entry = platform::ResolveName(profile.dataFileName);
    if (!Present(entry)) continue;
    // A file of any length is not even opened.
    if (profile.anyLength) return Found(profile, *profile.anyLength, entry);
    auto file = OpenForMeasuring(entry);
    if (!file) continue;
    // The file is closed before its length is judged, so neither outcome below leaves it open.
    auto release = core::ReleaseForLength(profile, MeasureAndClose(*file));
    if (!release) RefuseLength(profile);
    return Found(profile, *release, entry);
  }

  support::Console& console = support::TheConsole();
  console.WriteLine("Cannot find Doom.Wad or Doom2.Wad");
  console.WriteLine("");
  EndRun(support::kStatusNoInput);
}

}  // namespace tool
