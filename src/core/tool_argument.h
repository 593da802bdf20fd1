// The settings of a tintor2 run, taken from the argument a user would give the
// tool, wherever a recolor runs tintor2's own rule.
#pragma once

#include <string_view>

#include "core/result.h"
#include "core/run_settings.h"

namespace core {

// The settings `tintor2 ARGUMENT` would run with; a failure for an argument
// that would not reach the pass (help, version, a bad number, none).
Result<RunSettings> SettingsForArgument(std::string_view argument);

}  // namespace core
