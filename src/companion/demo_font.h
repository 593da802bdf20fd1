// A small font of the project's own drawing, as the game stores its own:
// one STCFN picture per character, so previews of the demo IWAD get labels.
#pragma once

#include "core/wad_writer.h"

namespace companion {

// Adds STCFN lumps for the digits, the letters and '-', in palette indices
// `ink` with a `shadow` below and to the right.
void AddDemoFont(core::WadWriter& wad, int ink, int shadow);

}  // namespace companion
