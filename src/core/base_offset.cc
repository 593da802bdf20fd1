#include "core/base_offset.h"

#include <algorithm>

#include "core/game_profile.h"
#include "core/table_check.h"

namespace core {
namespace {

// "10396254, 10399316, 11159840"
std::string KnownLengths(const GameProfile& profile) {
  std::string lengths;
  for (const ReleaseByLength& known : profile.releasesByLength) {
    if (!lengths.empty()) lengths += ", ";
    lengths += std::to_string(known.length);
  }
  return lengths;
}

// "doom.wad or doom2.wad"
std::string KnownFileNames() {
  std::string names;
  for (const GameProfile& profile : GameProfiles()) {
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
  for (const GameProfile& profile : GameProfiles()) {
    if (!bases.empty()) bases += ", ";
    std::optional<Release> release = ReleaseForLength(profile, length);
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

// The names under which tintor2 reads a file of this length at `baseOffset`:
// "doom.wad or doom2.wad", or empty.
std::string NamesWithBase(uint64_t length, int32_t baseOffset) {
  std::string names;
  for (const GameProfile& profile : GameProfiles()) {
    std::optional<Release> release = ReleaseForLength(profile, length);
    if (!release || release->baseOffset != baseOffset) continue;
    if (!names.empty()) names += " or ";
    names += profile.dataFileName;
  }
  return names;
}

constexpr int32_t kOwnBase = 0;
constexpr char kOwnBaseReason[] = "tintor2-table's own, for a file tintor2 does not read";

// What a base offset is for a file of this length that is named for no game.
std::string DescribeBaseForLength(uint64_t length, int32_t baseOffset) {
  std::string names = NamesWithBase(length, baseOffset);
  if (!names.empty()) return "tintor2's for this file as " + names;
  if (baseOffset == kOwnBase) return kOwnBaseReason;
  return "one tintor2 gives files of other lengths, none of this one under any name";
}

// Every base offset of a known release and the companion's own, each once,
// in the profiles' order.
std::vector<int32_t> KnownBases() {
  std::vector<int32_t> bases;
  auto add = [&bases](int32_t base) {
    if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
  };
  for (const GameProfile& profile : GameProfiles()) {
    for (const ReleaseByLength& known : profile.releasesByLength) {
      add(known.release.baseOffset);
    }
    if (profile.anyLength) add(profile.anyLength->baseOffset);
  }
  add(kOwnBase);
  return bases;
}

}  // namespace

Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                    std::optional<int32_t> override) {
  if (override)
    return BaseChoice{.baseOffset = *override, .reason = "", .ownUse = false, .given = true};
  const GameProfile* profile = ProfileForFileName(fileName);
  if (!profile) return BaseChoice{kOwnBase, kOwnBaseReason, true};
  std::optional<Release> release = ReleaseForLength(*profile, length);
  if (!release) {
    return Failure::Message(std::string(fileName) + " is " + std::to_string(length) +
                            " bytes long, which is none of the DOOM releases tintor2 recognises (" +
                            KnownLengths(*profile) + "); give --base N to build anyway");
  }
  return BaseChoice{release->baseOffset, std::string(release->foundLine)};
}

Result<BaseChoice> BaseWhereTableFits(std::string_view fileName, uint64_t length,
                                      const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes) {
  std::vector<int32_t> fitting;
  for (int32_t known : KnownBases()) {
    if (CheckTable(sprites, tableBytes, known).Fits()) fitting.push_back(known);
  }
  if (fitting.size() == 1) {
    return BaseChoice{fitting[0], "the one known base offset at which the table fits: " +
                                      DescribeBaseForLength(length, fitting[0])};
  }
  std::string which;
  for (int32_t base : fitting) which += (which.empty() ? "" : ", ") + std::to_string(base);
  return Failure::Message(
      "the table fits " + std::string(fileName) + " at " +
      (fitting.empty() ? "none of the known base offsets" : "each of " + which) +
      ": give --base N, the one it was built with (" + BasesByName(length) + ")");
}

Result<BaseChoice> ChooseBaseForTable(std::string_view fileName, uint64_t length,
                                      std::optional<int32_t> override, const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes) {
  if (!override && !ProfileForFileName(fileName)) {
    return BaseWhereTableFits(fileName, length, sprites, tableBytes);
  }
  return ChooseBaseOffset(fileName, length, override);
}

std::optional<std::string> BaseWarning(uint64_t length, const BaseChoice& base) {
  if (!NamesWithBase(length, base.baseOffset).empty()) return std::nullopt;
  std::string warning =
      "tintor2 would read this table at another base offset under every name the file "
      "could take (" +
      BasesByName(length) + "), and write outside the sprites: ";
  if (base.ownUse) {
    return warning + "use it with tintor2-table only; tintor2 reads a file only as " +
           KnownFileNames() + ", and needs a table built with --base N for the name it will have";
  }
  return warning + "use it with tintor2-table and --base " + std::to_string(base.baseOffset) +
         " only";
}

}  // namespace core
