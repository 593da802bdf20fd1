// The key decoder fed arbitrary byte streams. The keys must not depend on
// how the bytes are split into reads: fed whole, or split at any point with
// the keys taken in between, the stream gives the same keys. Where nothing
// is pending, a timeout changes nothing; after one, nothing is pending.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;  // every split is tried: keep each run short
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Key> whole = DecodeWhole(bytes);

  FUZZ_REQUIRE(whole.size() <= size);
  for (const Key& key : whole) FUZZ_REQUIRE(key.character == 0 || key.scanCode == 0);
  // Without ESC every byte is one key of its own.
  if (bytes.find('\x1B') == std::string_view::npos) FUZZ_REQUIRE(whole.size() == size);

  for (size_t split = 0; split <= size; ++split) {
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
