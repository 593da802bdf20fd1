// The tool's number rules: typed text into numbers (decimal, hexadecimal and
// octal forms, type characters), and numbers into 16-bit whole numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/result.h"

namespace core {

// Reads a number from the start of the text; the rest of the text is ignored.
// A text that does not read fails with the error number that stops the run
// (6 "Overflow", 13 "Type mismatch"), its site left to the caller.
Result<double> ReadNumber(std::string_view text);

// The largest whole number not greater than x.
double RoundDown(double x);

// The nearest whole number of x as a signed 16-bit integer, a value exactly
// halfway going to the even neighbour; error 6 when it lies outside -32768 to
// 32767, its site left to the caller.
Result<int16_t> ConvertToInt16(double x);

}  // namespace core
