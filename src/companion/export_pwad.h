// tintor2-table export: the recolored player sprites as a PWAD of their own,
// to load on top of the untouched game data file.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/file_spans.h"
#include "core/recolor_request.h"
#include "core/sprite_pwad.h"
#include "core/wad.h"

namespace table {

struct ExportRequest : RecolorRequest {
  std::string outputPath;
};

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, std::span<const uint8_t> file);

// Returns the exit status: 0 written, 1 refused with nothing written. Throws
// InputError for bad input or an output that would replace an input.
int RunExport(const ExportRequest& request, std::ostream& out);

}  // namespace table
