// The recolor page's data on arbitrary bytes: a refusal is a PageError;
// accepted data encodes to bytes that decode to the same data, table record
// for record, and a session made from it either refuses with a PageError or
// takes a map and saves a PWAD of its lumps.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "page/page_data.h"
#include "page/page_error.h"
#include "page/page_session.h"

namespace {

void CheckRoundTrip(const page::PageData& data) {
  page::PageData back = page::DecodePageData(page::EncodePageData(data));
  FUZZ_REQUIRE(back == data);  // every field
}

void CheckSession(page::PageData data) {
  try {
    page::PageSession session(std::move(data));
    if (session.SetMap("red") == std::nullopt) {
      std::vector<uint8_t> pwad = session.Pwad();
      FUZZ_REQUIRE(pwad.size() >= 12);
      for (size_t lump = 0; lump < session.lumps().size(); ++lump) {
        const core::Picture& picture = session.picture(lump);
        FUZZ_REQUIRE(session.Draw(lump, true, 4).size() ==
                     static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
      }
    }
  } catch (const page::PageError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  page::PageData data;
  try {
    data = page::DecodePageData(std::span(bytes, size));
  } catch (const page::PageError&) {
    return 0;
  }
  CheckRoundTrip(data);
  CheckSession(std::move(data));
  return 0;
}
