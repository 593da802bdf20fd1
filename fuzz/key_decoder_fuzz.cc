// The key decoder fed arbitrary byte streams. The keys must not depend on
// how the bytes are split into reads: fed whole, or split at any point with
// the keys taken in between, the stream gives the same keys. Where nothing
// is pending, a timeout changes nothing; after one, nothing is pending.
// Every point is tried in one pass, and short streams are also split at each
// point on their own.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace {

using platform::Key;
using platform::KeyDecoder;

void TakeAll(KeyDecoder& decoder, std::vector<Key>& keys) {
  while (std::optional<Key> key = decoder.TakeKey()) keys.push_back(*key);
}

std::vector<Key> DecodeWhole(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Expire();
  FUZZ_REQUIRE(!decoder.AwaitsMoreBytes());
  std::vector<Key> keys;
  TakeAll(decoder, keys);
  return keys;
}

std::vector<Key> DecodeSplit(std::string_view bytes, size_t split, bool expireWhenIdle) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.Feed(bytes.substr(0, split));
  TakeAll(decoder, keys);
  if (expireWhenIdle && !decoder.AwaitsMoreBytes()) decoder.Expire();
  TakeAll(decoder, keys);
  decoder.Feed(bytes.substr(split));
  decoder.Expire();
  TakeAll(decoder, keys);
  return keys;
}

// One byte at a time, taking the keys after each, with a timeout wherever
// nothing is pending.
std::vector<Key> DecodeByteByByte(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (char byte : bytes) {
    decoder.Feed(static_cast<uint8_t>(byte));
    TakeAll(decoder, keys);
    if (decoder.AwaitsMoreBytes()) continue;
    const size_t before = keys.size();
    decoder.Expire();
    TakeAll(decoder, keys);
    FUZZ_REQUIRE(keys.size() == before);
  }
  decoder.Expire();
  TakeAll(decoder, keys);
  return keys;
}

constexpr size_t kLongestSplitStream = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Key> whole = DecodeWhole(bytes);

  FUZZ_REQUIRE(whole.size() <= size);
  for (const Key& key : whole) FUZZ_REQUIRE(key.character == 0 || key.scanCode == 0);
  // Without ESC every byte is one key of its own.
  if (bytes.find('\x1B') == std::string_view::npos) FUZZ_REQUIRE(whole.size() == size);

  FUZZ_REQUIRE(DecodeByteByByte(bytes) == whole);
  for (size_t split = 0; size <= kLongestSplitStream && split <= size; ++split) {
    FUZZ_REQUIRE(DecodeSplit(bytes, split, false) == whole);
    FUZZ_REQUIRE(DecodeSplit(bytes, split, true) == whole);
  }

  // After Clear the decoder is as new.
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Clear();
  FUZZ_REQUIRE(!decoder.AwaitsMoreBytes() && !decoder.TakeKey());
  decoder.Feed(bytes);
  decoder.Expire();
  std::vector<Key> again;
  TakeAll(decoder, again);
  FUZZ_REQUIRE(again == whole);
  return 0;
}
