// The one way a run stops early: the error report, the break stop, and the
// unwinding to main that every end of a run (normal ones included) uses.
#pragma once

#include "core/failure.h"
#include "platform/error_numbers.h"

namespace support {

// Thrown once the run is over; only main catches it and returns the status.
// Steps never exit the process themselves, so a test can run a step and
// observe how it ended.
struct RunEnded {
  int exitStatus;
  int errorNumber;  // 0 unless the run stopped through StopWithError
};

// Deviation: the exit status tells how the run ended; the DOS tool always
// ended with 0. Exit statuses that are not an error number:
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusNoInput = 1;  // no usable game data, or key input ran out
inline constexpr int kStatusBreak = 130;

// The fixed message of an error number; "Unprintable error" when it has none.
using platform::errors::ErrorMessage;

// Writes the report, closes every open file, waits for a key when a person is
// at the console and ends the run with the error number as its status.
[[noreturn]] void StopWithError(const core::Failure& failure);

// Ctrl+C while a line is typed: "*Break*" at the cursor, files closed, the
// key wait, status 130.
[[noreturn]] void BreakStop();

// Closes every open file and ends the run with the given status, writing
// nothing more.
[[noreturn]] void EndProcess(int exitStatus);

}  // namespace support
