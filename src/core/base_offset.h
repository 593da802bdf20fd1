// The base offset that the tool's detection would use for a file, from its
// name and length, so a table built here maps onto the same bytes there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture.h"
#include "core/result.h"

namespace core {

// The base offset tables get for a file named for no game: tintor2 reads
// such a file under no name it has, so the table is for this tool alone.
inline constexpr int32_t kOwnBase = 0;

// How a base offset was chosen; each front end words it.
enum class BaseSource {
  kNotChosen,  // nothing was chosen yet (the table was refused before)
  kGiven,      // the user gave it
  kRelease,    // the file's name and length tell a release: `foundLine`
  kOwnUse,     // kOwnBase, for a file named for no game
  kTableFits,  // the one known base at which the table fits: `namesReadingIt`
  kSprites,    // no table: one made now from the sprites, at kOwnBase
};

struct BaseChoice {
  int32_t baseOffset = 0;
  BaseSource source = BaseSource::kNotChosen;
  std::string_view foundLine;  // kRelease: the line tintor2's detection prints
  // kTableFits: the names under which tintor2 reads this file at this base.
  std::vector<std::string_view> namesReadingIt;

  // Chosen for this tool alone, for a file tintor2 reads under no name it
  // has: tintor2 needs a table built with the base of the name it gets.
  bool OwnUse() const { return source == BaseSource::kOwnUse; }
};

// What tintor2 makes of a file of this length under each name it reads.
BasesByName BasesForLength(uint64_t length);

// `override` wins in every case. A file named neither of the game's file
// names gets kOwnBase; a game file name of a length tintor2 refuses is a
// failure about that (kUnknownRelease).
Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                    std::optional<int32_t> override);

// For a table whose base the file's name does not tell: the one base offset
// of the known releases at which `tableBytes` fits `sprites` (the companion's
// own base 0 among them), told by what it is for a file of this length, not
// by a release the file may not be. A failure about the table's base
// (kTableBase), with what fits, when none or several do.
Result<BaseChoice> BaseWhereTableFits(std::string_view fileName, uint64_t length,
                                      const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes);

// The base offset for a table: `override`, else the file name's, else (a
// name tintor2 does not read) the one known base at which the table fits.
Result<BaseChoice> ChooseBaseForTable(std::string_view fileName, uint64_t length,
                                      std::optional<int32_t> override, const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes);

// Whether tintor2 reads a file of this length at `baseOffset` under none of
// the names it could take: renamed for tintor2, a table built at that base
// would write outside the sprites.
bool ReadElsewhereUnderEveryName(uint64_t length, int32_t baseOffset);

// What a front end calls the two bases that it, not tintor2, decides.
struct BaseWording {
  std::string_view given;    // kGiven: how the user gave it
  std::string_view ownBase;  // kOwnBase, for a file tintor2 reads under no name
};

// Why this base, as a summary tells it: the release tintor2 finds, the
// names tintor2 reads the file under at a fitting base, or the wording's.
std::string DescribeBaseChoice(const BaseChoice& base, const BaseWording& wording);

// "doom.wad or doom2.wad"
std::string JoinedByOr(const std::vector<std::string_view>& names);

}  // namespace core
