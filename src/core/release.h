// The release table: which game data file, recognised how, maps the pixel
// table's positions with which base offset.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tool {

struct Release {
  std::string_view foundLine;  // the line detection prints
  int32_t baseOffset;
};

// DOOM's releases by exact file length; nullopt for any other length.
std::optional<Release> DoomReleaseForLength(uint64_t length);

// DOOM II's file is accepted by name whatever its length.
Release Doom2Release();

inline constexpr int32_t kDoom11Base = -3526;
inline constexpr int32_t kDoom12Base = 0;
inline constexpr int32_t kDoom1666Base = 751376;
inline constexpr int32_t kDoom2Base = 1484872;

}  // namespace tool
