// The command lines that give what the page shows: `export` and `apply` with
// the page's map, quoted for a POSIX shell and for Windows' cmd (typed at its
// prompt, or in a batch file), so that a line pasted into either runs
// exactly that map.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/prepared_recolor.h"

namespace page {

// The file and options the page was made from, as they were given.
struct CommandInputs {
  core::RecolorSources sources;
  std::string outputPath;  // the PWAD that export writes

  bool operator==(const CommandInputs&) const = default;
};

// cmd expands %NAME% in a batch file whatever its quotes, where a line
// needs each % doubled; at the prompt it keeps an undefined name as typed,
// and the map's %[ parts start a name with [, which no variable has.
enum class Shell { kPosix, kCmd, kCmdBatch };

// One argument as the shell hands it on unchanged. `alwaysQuote` quotes even
// a word that needs no quotes, for a map that reads better quoted.
std::string QuoteArgument(std::string_view argument, Shell shell, bool alwaysQuote = false);

struct CommandLines {
  std::string exportLine;
  std::string applyLine;   // empty where apply would refuse the file
  std::string applyNeeds;  // then what apply needs, which the page cannot give
};

// `applyNeeds`: none where the apply line works as it stands.
CommandLines MakeCommandLines(const CommandInputs& inputs, std::string_view map, Shell shell,
                              const std::optional<std::string>& applyNeeds = std::nullopt);

}  // namespace page
