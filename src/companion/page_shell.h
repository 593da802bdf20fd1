// The recolor page's HTML shell, embedded at build time (cmake/Page.cmake):
// the page's script, styles and the core compiled to WebAssembly, awaiting
// only the file's data. Absent in a companion built without emscripten.
#pragma once

#include <optional>
#include <string_view>

namespace table {

std::optional<std::string_view> PageShell();

}  // namespace table
