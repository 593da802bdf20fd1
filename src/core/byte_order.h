// Little-endian fields of the WAD formats. Callers check the bounds first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace core {

inline uint32_t ReadUint32(std::span<const uint8_t> bytes, uint64_t at) {
  // Each byte is widened before its shift, as a plain uint8_t would become a signed int and a high
  // top byte would reach the sign bit. Bytes 01 02 00 80 give 0x80000201.
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline int32_t ReadInt32(std::span<const uint8_t> bytes, uint64_t at) {
  return static_cast<int32_t>(ReadUint32(bytes, at));
}

inline int16_t ReadInt16(std::span<const uint8_t> bytes, uint64_t at) {
  // The two bytes make an int from 0 to 65535, and the cast brings it into the signed range: FF FF
  // gives -1.
  return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
  // Unsigned bits keep the shifts free of sign: -5 is written as FB FF FF FF.
  uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

inline void AppendInt16(std::vector<uint8_t>& out, int16_t value) {
  uint16_t bits = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(static_cast<uint8_t>(bits >> 8));
}

}  // namespace core
