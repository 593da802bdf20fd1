// The recolor page, embedded at build time (cmake/Page.cmake): its HTML
// shell (the page's script, styles and the glue of the core compiled to
// WebAssembly), awaiting only the file's data, and the core's wasm. Absent
// in a companion built without emscripten.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace companion {

struct PageParts {
  std::string_view shell;
  std::span<const uint8_t> wasm;
};

std::optional<PageParts> EmbeddedPage();

}  // namespace companion
