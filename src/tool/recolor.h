// The recoloring pass over the real files: the pixel table and the detected
// game data file.
#pragma once

#include "core/run_settings.h"
#include "tool/detect.h"

namespace tool {

// Patches the game data file from "play.dat" (created empty when missing);
// returns with both files closed, or stops the run.
void RecolorPixels(const core::RunSettings& settings, const DetectedWad& wad);

}  // namespace tool
