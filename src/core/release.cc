/*
 * Gives the base offset for a recognised game file: DOOM's by exact byte length, so one byte more
 * gives nullopt, DOOM II's without looking at the length.
 */
#include "core/release.h"

namespace tool {

std::optional<Release> DoomReleaseForLength(uint64_t length) {
  switch (length) {
    case 10396254:
      return Release{"Doom.Wad for version 1.1 found.", kDoom11Base};
    case 10399316:
      return Release{"Doom.Wad for version 1.2 found.", kDoom12Base};
    case 11159840:
      return Release{"Doom.Wad for version 1.666 found.", kDoom1666Base};
    default:
      return std::nullopt;
  }
}

Release Doom2Release() {
  return Release{"Doom2.Wad for version 1.666 found.", kDoom2Base};
}

}  // namespace tool
