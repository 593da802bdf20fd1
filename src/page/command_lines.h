// The command lines that give what the page shows: `export` and `apply` with
// the page's map, quoted for a POSIX shell and for Windows' cmd, so that a
// line pasted into either runs exactly that map.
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

enum class Shell { kPosix, kCmd };

// One argument as the shell hands it on unchanged. `alwaysQuote` quotes even
// a word that needs no quotes, for a map that reads better quoted.
std::string QuoteArgument(std::string_view argument, Shell shell, bool alwaysQuote = false);

struct CommandLines {
  std::string exportLine;
  std::string applyLine;
};

CommandLines MakeCommandLines(const CommandInputs& inputs, std::string_view map, Shell shell);

}  // namespace page
