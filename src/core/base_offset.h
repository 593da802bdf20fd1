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

struct BaseChoice {
  int32_t baseOffset = 0;
  std::string reason;  // how the offset was chosen, for the summary; empty when given
  // Chosen for the companion alone, for a file tintor2 reads under no name
  // it has: tintor2 needs a table built with the base of the name it gets.
  bool ownUse = false;
  bool given = false;  // the user gave it
};

// `override` wins in every case. A file named neither of the game's file
// names gets base 0, for the companion's own use; a game file name of a
// length tintor2 refuses is a failure.
Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                    std::optional<int32_t> override);

// For a table whose base the file's name does not tell: the one base offset
// of the known releases at which `tableBytes` fits `sprites` (the companion's
// own base 0 among them), told by what it is for a file of this length, not
// by a release the file may not be. A failure, naming what fits, when none
// or several do.
Result<BaseChoice> BaseWhereTableFits(std::string_view fileName, uint64_t length,
                                      const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes);

// The base offset for a table: `override`, else the file name's, else (a
// name tintor2 does not read) the one known base at which the table fits.
Result<BaseChoice> ChooseBaseForTable(std::string_view fileName, uint64_t length,
                                      std::optional<int32_t> override, const PlayerSprites& sprites,
                                      std::span<const uint8_t> tableBytes);

// A warning for a table built with `base` when tintor2 would use another
// under every name the file could take (so renamed for tintor2, the table
// would write outside the sprites); nullopt when one of them is it.
std::optional<std::string> BaseWarning(uint64_t length, const BaseChoice& base);

}  // namespace core
