// The base offset that the tool's detection would use for a file, from its
// name and length, so a table built here maps onto the same bytes there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace table {

struct BaseChoice {
  int32_t baseOffset = 0;
  std::string reason;  // how the offset was chosen, for the summary
};

// A failure for a file the tool would refuse, unless `override` is given;
// `override` wins in every case.
core::Result<BaseChoice> ChooseBaseOffset(std::string_view fileName, uint64_t length,
                                          std::optional<int32_t> override);

}  // namespace table
