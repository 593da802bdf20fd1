// The number rules as the dialogue uses them: a text that does not read, or a
// number that does not fit, stops the run at the caller's site.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/failure.h"
#include "core/numbers.h"

namespace support {

// ReadNumber, stopping the run at the site when the text does not read.
double TextToNumber(std::string_view text, core::FailureSite site);

// ConvertToInt16, stopping the run at the site with error 6 when out of range.
int16_t ToInt16(double x, core::FailureSite site);

}  // namespace support
