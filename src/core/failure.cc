#include "core/failure.h"

#include "platform/error_numbers.h"

namespace support {

std::string DescribeError(int errorNumber) {
  return "error " + std::to_string(errorNumber) + " (" +
         std::string(platform::errors::ErrorMessage(errorNumber)) + ")";
}

}  // namespace support
