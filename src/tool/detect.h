// Finding the game data file and recognising its release.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_profile.h"

namespace tool {

struct DetectedWad {
  std::string wadFile;  // the directory entry the pass patches
  int32_t baseOffset = 0;
  core::ColorRange keptBand;  // the game's, which partial coverage leaves as it is
};

// The presence probe: `name` ends at its first NUL. result is -1 when the
// file could be opened for reading, 0 otherwise.
void FileExists(std::string_view name, int16_t& result);

// Prints the release found and returns it, or prints why there is none and
// ends the run.
DetectedWad DetectGameData();

}  // namespace tool
