#include "core/base_offset.h"

#include "core/game_profile.h"

namespace table {
namespace {

// "10396254, 10399316, 11159840"
std::string KnownLengths(const core::GameProfile& profile) {
  std::string lengths;
  for (const core::ReleaseByLength& known : profile.releasesByLength) {
    if (!lengths.empty()) lengths += ", ";
    lengths += std::to_string(known.length);
  }
  return lengths;
}

// "doom.wad or doom2.wad"
std::string KnownFileNames() {
  std::string names;
  for (const core::GameProfile& profile : core::GameProfiles()) {
    if (!names.empty()) names += " or ";
    names += profile.dataFileName;
  }
  return names;
}

}  // namespace

core::Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                          std::optional<int32_t> override) {
  if (override) return BaseChoice{*override, "given with --base"};
  const core::GameProfile* profile = core::ProfileForFileName(fileName);
  if (!profile) {
    return support::Failure::Message("tintor2 only patches files named " + KnownFileNames() +
                                     ", so the base offset of " + std::string(fileName) +
                                     " is unknown; give --base N");
  }
  std::optional<core::Release> release = core::ReleaseForLength(*profile, length);
  if (!release) {
    return support::Failure::Message(
        std::string(fileName) + " is " + std::to_string(length) +
        " bytes long, which is none of the DOOM releases tintor2 recognises (" +
        KnownLengths(*profile) + "); give --base N to build anyway");
  }
  return BaseChoice{release->baseOffset, std::string(release->foundLine)};
}

}  // namespace table
