#pragma once

#include <string_view>

namespace core {

// The project's version, such as "2.0.0", as both programs print it. The build
// writes it into one source file of its own, so a new version recompiles that
// file alone.
std::string_view Version();

}  // namespace core
