// tintor2-table page: one HTML file that recolors the file's player sprites
// live in a browser, with the core compiled to WebAssembly doing every rule.
#pragma once

#include <optional>
#include <ostream>

#include "companion/command.h"
#include "page/page_data.h"

namespace companion {

// Returns the exit status: 0 written, 1 refused as export refuses, with
// nothing written. Throws CommandError for bad input, an output that would
// replace an input, sprites past what the page redraws at a key
// (page/page_limits.h), a PWAD that export refuses for size, or a companion
// built without the page.
int RunPage(const Arguments& request, std::ostream& out);

// What the page carries for the request, gathered as export gathers it for a
// map; none when refused, which it prints as export does. Throws as RunPage.
std::optional<page::PageData> GatherPageData(const Arguments& request, std::ostream& out);

}  // namespace companion
