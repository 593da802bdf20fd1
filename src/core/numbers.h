// The tool's number rules: typed text into numbers (decimal, hexadecimal and
// octal forms, type characters), and numbers into 16-bit whole numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace support {

// What a text reads as: the value, or the error number that stops the run
// (6 "Overflow", 13 "Type mismatch"); errorNumber is 0 when the text reads.
struct NumberReading {
  double value = 0;
  int errorNumber = 0;
};

// Reads a number from the start of the text; the rest of the text is ignored.
NumberReading ReadNumber(std::string_view text);

// The largest whole number not greater than x.
double RoundDown(double x);

// The nearest whole number as a signed 16-bit integer, or error 6 when it
// lies outside -32768 to 32767.
struct Int16Conversion {
  int16_t value = 0;
  int errorNumber = 0;
};

// The nearest whole number of x, a value exactly halfway going to the even
// neighbour.
Int16Conversion ConvertToInt16(double x);

}  // namespace support
