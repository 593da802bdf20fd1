/*
 * Works out the base offset at which a table is laid over a file, and words the reason for the
 * choice. ChooseBaseForTable is the widest way in: a file without an override whose name matches
 * no profile goes to BaseWhereTableFits, which tries the table itself, and the rest goes to
 * ChooseBaseOffset, which looks at name and length alone. Both record a BaseSource in the
 * BaseChoice, and DescribeBaseChoice later turns that into text. Nothing is kept between calls;
 * the release data comes from GameProfiles() each time.
 */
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

// The names under which tintor2 reads a file of this length at `baseOffset`.
std::vector<std::string_view> NamesWithBase(uint64_t length, int32_t baseOffset) {
  std::vector<std::string_view> names;
  for (const BasesByName::Name& name : BasesForLength(length).names) {
    // A name with no release for this length holds nullopt, which equals no int32_t, so it drops
    // out here without a test of its own.
    if (name.baseOffset == baseOffset) names.push_back(name.fileName);
  }
  return names;
}

// Every base offset of a known release and kOwnBase, each once, in the
// profiles' order.
std::vector<int32_t> KnownBases() {
  std::vector<int32_t> bases;
  auto add = [&bases](int32_t base) {
    // Were a base listed twice, BaseWhereTableFits would count one fit as two and report the table
    // as ambiguous.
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

// Leaves foundLine and namesReadingIt empty; a caller whose source has one of them fills it in
// afterwards.
BaseChoice Chosen(int32_t baseOffset, BaseSource source) {
  BaseChoice choice;
  choice.baseOffset = baseOffset;
  choice.source = source;
  return choice;
}

}  // namespace

BasesByName BasesForLength(uint64_t length) {
  BasesByName bases;
  bases.length = length;
  for (const GameProfile& profile : GameProfiles()) {
    std::optional<Release> release = ReleaseForLength(profile, length);
    // A profile that has no release for this length still gets its entry, with nullopt, so the
    // list has one name per profile in their order.
    bases.names.push_back({profile.dataFileName,
                           release ? std::optional<int32_t>(release->baseOffset) : std::nullopt});
  }
  return bases;
}

Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                    std::optional<int32_t> override) {
  // Returned before the name or the length is looked at, so a given base, even a negative one such
  // as -5, also works for a length no release has.
  if (override) return Chosen(*override, BaseSource::kGiven);
  const GameProfile* profile = ProfileForFileName(fileName);
  if (!profile) return Chosen(kOwnBase, BaseSource::kOwnUse);
  std::optional<Release> release = ReleaseForLength(*profile, length);
  // A game's file name does not fall back to kOwnBase when its length is unknown; the failure
  // lists the lengths that would have matched.
  if (!release) {
    return Failure::About(FailureSubject::Kind::kUnknownRelease,
                          std::string(fileName) + " is " + std::to_string(length) +
                              " bytes long, which is none of the " +
                              std::string(profile->sprites->gameName) +
                              " releases tintor2 recognises (" + KnownLengths(*profile) + ")");
  }
  BaseChoice found = Chosen(release->baseOffset, BaseSource::kRelease);
  found.foundLine = release->foundLine;
  return found;
}

Result<BaseChoice> BaseWhereTableFits(std::string_view fileName, uint64_t length,
                                      const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes) {
  std::vector<int32_t> fitting;
  for (int32_t known : KnownBases()) {
    // The loop goes on after a first fit, because a second one means the table alone cannot settle
    // the base.
    if (CheckTable(sprites, tableBytes, known).Fits()) fitting.push_back(known);
  }
  if (fitting.size() == 1) {
    BaseChoice fits = Chosen(fitting[0], BaseSource::kTableFits);
    fits.namesReadingIt = NamesWithBase(length, fitting[0]);
    return fits;
  }
  std::string which;
  // Fits at 0 and 12 would give "0, 12", so the message ends in "at each of 0, 12"; with no fit it
  // ends in "at none of the known base offsets".
  for (int32_t base : fitting) which += (which.empty() ? "" : ", ") + std::to_string(base);
  Failure failure =
      Failure::About(FailureSubject::Kind::kTableBase,
                     "the table fits " + std::string(fileName) + " at " +
                         (fitting.empty() ? "none of the known base offsets" : "each of " + which));
  // The bases by name go along with the failure, so that a front end can suggest one.
  failure.subject.bases = BasesForLength(length);
  return failure;
}

Result<BaseChoice> ChooseBaseForTable(std::string_view fileName, uint64_t length,
                                      std::optional<int32_t> override, const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes) {
  // With a game's file name the release decides, and the table is not tried here; whether it fits
  // at that base is left to the caller to check.
  if (!override && !ProfileForFileName(fileName)) {
    return BaseWhereTableFits(fileName, length, sprites, tableBytes);
  }
  return ChooseBaseOffset(fileName, length, override);
}

bool ReadElsewhereUnderEveryName(uint64_t length, int32_t baseOffset) {
  // Also true for a length that no profile has a release for, since every name then holds nullopt.
  return NamesWithBase(length, baseOffset).empty();
}

std::string JoinedByOr(const std::vector<std::string_view>& names) {
  std::string list;
  for (std::string_view name : names) {
    if (!list.empty()) list += " or ";
    list += name;
  }
  return list;
}

std::string DescribeBaseChoice(const BaseChoice& base, const BaseWording& wording) {
  switch (base.source) {
    case BaseSource::kNotChosen:
      return "";
    case BaseSource::kGiven:
      return std::string(wording.given);
    case BaseSource::kRelease:
      return std::string(base.foundLine);
    case BaseSource::kOwnUse:
      return std::string(wording.ownBase);
    case BaseSource::kTableFits: {
      const std::string fits = "the one known base offset at which the table fits: ";
      // Asked before the kOwnBase test: if a release also uses base 0, the names tintor2 reads the
      // file under are told rather than the tool's own wording.
      if (!base.namesReadingIt.empty())
        return fits + "tintor2's for this file as " + JoinedByOr(base.namesReadingIt);
      if (base.baseOffset == kOwnBase) return fits + std::string(wording.ownBase);
      return fits + "one tintor2 gives files of other lengths, none of this one under any name";
    }
    case BaseSource::kSprites:
      return "the file's own sprites: there is no table";
  }
  return "";
}

}  // namespace core
