#include "core/base_offset.h"

#include "core/game_profile.h"
#include "core/table_check.h"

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

// What tintor2 makes of a file of this length under each name it reads:
// "--base 751376 for doom.wad (Doom.Wad for version 1.666 found.)" or
// "none for doom.wad (tintor2 refuses it at 28544136 bytes)".
std::string BasesByName(uint64_t length) {
  std::string bases;
  for (const core::GameProfile& profile : core::GameProfiles()) {
    if (!bases.empty()) bases += ", ";
    std::optional<core::Release> release = core::ReleaseForLength(profile, length);
    if (release) {
      bases += "--base " + std::to_string(release->baseOffset) + " for " +
               std::string(profile.dataFileName);
    } else {
      bases += "none for " + std::string(profile.dataFileName) + " (tintor2 refuses one of " +
               std::to_string(length) + " bytes)";
    }
  }
  return bases;
}

// Every base offset of a known release, each once, in the profiles' order.
std::vector<std::pair<int32_t, std::string_view>> KnownBases() {
  std::vector<std::pair<int32_t, std::string_view>> bases;
  auto add = [&bases](const core::Release& release) {
    for (const auto& [base, _] : bases) {
      if (base == release.baseOffset) return;
    }
    bases.emplace_back(release.baseOffset, release.foundLine);
  };
  for (const core::GameProfile& profile : core::GameProfiles()) {
    for (const core::ReleaseByLength& known : profile.releasesByLength) add(known.release);
    if (profile.anyLength) add(*profile.anyLength);
  }
  return bases;
}

}  // namespace

core::Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                          std::optional<int32_t> override) {
  if (override) return BaseChoice{*override, "given with --base"};
  const core::GameProfile* profile = core::ProfileForFileName(fileName);
  if (!profile) {
    return support::Failure::Message(
        "tintor2 reads a file only as " + KnownFileNames() +
        ", and a table's positions depend on which, so the base offset of " +
        std::string(fileName) +
        " is unknown: give --base N for the name it will "
        "have, " +
        BasesByName(length));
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

core::Result<BaseChoice> BaseWhereTableFits(std::string_view fileName, uint64_t length,
                                            const PlayerSprites& sprites,
                                            std::span<const uint8_t> tableBytes) {
  std::vector<std::pair<int32_t, std::string_view>> fitting;
  for (const auto& known : KnownBases()) {
    if (CheckTable(sprites, tableBytes, known.first).Fits()) fitting.push_back(known);
  }
  if (fitting.size() == 1) {
    return BaseChoice{fitting[0].first, "the one known base offset at which the table fits: " +
                                            std::string(fitting[0].second)};
  }
  std::string which;
  for (const auto& [base, _] : fitting) which += (which.empty() ? "" : ", ") + std::to_string(base);
  return support::Failure::Message(
      "the table fits " + std::string(fileName) + " at " +
      (fitting.empty() ? "none of the known base offsets" : "each of " + which) +
      ": give --base N, the one it was built with (" + BasesByName(length) + ")");
}

core::Result<BaseChoice> ChooseBaseForTable(std::string_view fileName, uint64_t length,
                                            std::optional<int32_t> override,
                                            const PlayerSprites& sprites,
                                            std::span<const uint8_t> tableBytes) {
  if (!override && !core::ProfileForFileName(fileName)) {
    return BaseWhereTableFits(fileName, length, sprites, tableBytes);
  }
  return ChooseBaseOffset(fileName, length, override);
}

std::optional<std::string> BaseWarning(uint64_t length, int32_t baseOffset) {
  for (const core::GameProfile& profile : core::GameProfiles()) {
    std::optional<core::Release> release = core::ReleaseForLength(profile, length);
    if (release && release->baseOffset == baseOffset) return std::nullopt;
  }
  return "tintor2 would read this table at another base offset under every name the file "
         "could take (" +
         BasesByName(length) +
         "), and write outside the sprites: use it with tintor2-table and --base " +
         std::to_string(baseOffset) + " only";
}

}  // namespace table
