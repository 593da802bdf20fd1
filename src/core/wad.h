// The WAD container: header, directory and the player sprite lumps between
// the sprite markers. Every lump is checked to lie inside the file, so later
// readers may index a lump's bytes freely within its size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/wad_source.h"

namespace core {

struct SpriteConventions;

struct Lump {
  std::string name;  // upper-cased, without the NUL padding
  uint64_t offset = 0;
  uint64_t size = 0;

  bool operator==(const Lump&) const = default;
};

struct Wad {
  std::string identification;  // "IWAD" or "PWAD"
  std::vector<Lump> lumps;     // in directory order
  // The game whose conventions its readers follow (the sprite markers and
  // prefixes, the palette lump): set by content when the directory is read,
  // or by the command that chose it; nullptr: DOOM's, as no lump says.
  const SpriteConventions* game = nullptr;
};

// Reads the header and the directory only, checked against the file's size
// before either is read; a failure for a file that is not a well-formed WAD,
// or one that holds two games' own lumps.
Result<Wad> ReadWadDirectory(const WadSource& file);

// A name listed more than once in the directory means its last entry, as
// the engines take it: the Boom family draws a sprite from the last lump of
// its name, and vanilla-style engines refuse a sprite with two.

// Lumps named with a player sprite prefix (PLAY...) between the sprite
// markers (S_START/SS_START and S_END/SS_END), each name once (its last
// entry), in directory order.
std::vector<Lump> PlayerSpriteLumps(const Wad& wad);

// The last entry of that name.
std::optional<Lump> FindLump(const Wad& wad, std::string_view name);

}  // namespace core
