/*
 * Both functions stop the run through StopWithError at the caller's site, and read the result
 * afterwards on the footing that this call does not return.
 */
#include "support/number_stops.h"

#include "support/error_report.h"

namespace support {

double TextToNumber(std::string_view text, core::FailureSite site) {
  const core::Result<double> reading = core::ReadNumber(text);
  if (!reading) StopWithError(reading.failure().At(site));
  return *reading;
}

int16_t ToInt16(double x, core::FailureSite site) {
  const core::Result<int16_t> conversion = core::ConvertToInt16(x);
  if (!conversion) StopWithError(conversion.failure().At(site));
  return *conversion;
}

}  // namespace support
