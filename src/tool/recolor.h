// The recoloring pass over the real files: the pixel table and the detected
// game data file.
#pragma once

#include "tool/detect.h"
#include "tool/run_settings.h"

namespace tool {

// Patches the game data file from "play.dat" (created empty when missing);
// returns with both files closed, or stops the run.
void RecolorPixels(const RunSettings& settings, const DetectedWad& wad);

}  // namespace tool
