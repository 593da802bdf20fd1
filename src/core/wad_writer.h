// Writing WAD files and pictures: the PWADs that export writes, the demo's own
// game data file, and the fixtures of the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace table {

inline constexpr int kTransparentPixel = -1;

// A picture in DOOM's format from row-major palette indices, where
// kTransparentPixel leaves a pixel out. Each column gets one post per run of
// opaque pixels.
std::vector<uint8_t> EncodePicture(int width, int height, int leftOffset, int topOffset,
                                   const std::vector<int>& pixels);

class WadWriter {
 public:
  void AddLump(const std::string& name, const std::vector<uint8_t>& data);
  // A second directory entry for the last lump's data.
  void AddAlias(const std::string& name);
  // Unused bytes before the next lump, so its data lands at a later offset.
  void AddGap(size_t size);
  std::vector<uint8_t> Finish(const std::string& identification = "IWAD") const;

 private:
  struct Entry {
    std::string name;
    uint32_t offset;
    uint32_t size;
  };
  std::vector<uint8_t> data_;  // everything after the 12-byte header
  std::vector<Entry> entries_;
};

}  // namespace table
