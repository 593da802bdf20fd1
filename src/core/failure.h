// One description of a failure: the error number that ends the run, and the
// place in the tool where it arose.
#pragma once

#include <cstdint>
#include <string>

namespace support {

// Shown as SSSS:OOOO in the error report. Every failure site has its own
// fixed pair; the values only have to be stable and distinct.
struct FailureSite {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

struct Failure {
  int errorNumber = 0;
  FailureSite site{};
};

// The one wording of an error number for a message: "error 5 (Illegal
// function call)". Each front end adds its own prefix and status.
std::string DescribeError(int errorNumber);

// The run-time's own failure sites; the tool names its own.
namespace sites {
inline constexpr uint16_t kRuntimeSegment = 0x0E71;
inline constexpr FailureSite kOutOfMemory{kRuntimeSegment, 0x0042};
inline constexpr FailureSite kLineInputEnd{kRuntimeSegment, 0x01E3};
}  // namespace sites

}  // namespace support
