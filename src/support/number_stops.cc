#include "support/number_stops.h"

#include "support/error_report.h"

namespace support {

double TextToNumber(std::string_view text, FailureSite site) {
  const NumberReading reading = ReadNumber(text);
  if (reading.errorNumber != 0) StopWithError({reading.errorNumber, site});
  return reading.value;
}

int16_t ToInt16(double x, FailureSite site) {
  const Int16Conversion conversion = ConvertToInt16(x);
  if (conversion.errorNumber != 0) StopWithError({conversion.errorNumber, site});
  return conversion.value;
}

}  // namespace support
