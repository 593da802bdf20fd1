// The demo's own game data file: a ramp palette and a few frames of a little
// marine, all drawn here, so the demo runs without any commercial data.
#pragma once

#include <cstdint>
#include <vector>

namespace companion {

// An IWAD with PLAYPAL and player sprite frames between S_START and S_END.
// The sprites lie past DOOM II's base offset, so the file works as doom2.wad.
std::vector<uint8_t> MakeDemoWad();

}  // namespace companion
