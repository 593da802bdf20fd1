// The recolor the command line asks for: --as, --map, or --map-file (read
// here) with --name.
#pragma once

#include <optional>
#include <string>

#include "companion/command.h"
#include "core/recolor_choice.h"

namespace companion {

// The translation given, if any: --map's text, or --map-file's read. Throws
// CommandError for both, for --name without --map-file, or a file that cannot
// be read.
std::optional<core::MapSource> MapSourceOf(const Arguments& arguments);

// Throws CommandError as MapSourceOf and ChooseRecolor do; a preset is taken
// when any game has it, and RecolorRequestFor takes it as the file's game has it.
core::RecolorChoice ChooseRecolorFor(const Arguments& arguments);

// What runs, as the summary names it: "tintor2 120 A", "--map red",
// "--map-file T --name Ice". Only for arguments ChooseRecolorFor took.
std::string RecolorLabel(const Arguments& arguments);

// What a preview heads its after half with: "120 A", "--map red".
std::string RecolorTitle(const Arguments& arguments);

}  // namespace companion
