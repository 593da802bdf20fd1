#include "core/numbers.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "platform/ascii.h"
#include "platform/error_numbers.h"

namespace core {
namespace {

using platform::errors::kOverflow;
using platform::errors::kTypeMismatch;

// Digits beyond this many significant ones are dropped, not rounded in; they
// still count for the magnitude before the point.
constexpr size_t kSignificantDigits = 18;

// Any exponent beyond this is as good as infinite for a double; saturating
// keeps absurdly long exponents from overflowing the counter.
constexpr int64_t kExponentLimit = 100000;

// A reading being made: the value so far, or the error number that stops it
// (0 while it reads).
struct NumberReading {
  double value = 0;
  int errorNumber = 0;
};

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }
  void Advance() { ++position_; }
  void SkipBlanks() {
    while (!AtEnd() && platform::IsBlank(Peek())) Advance();
  }
  // Takes the next character when it is one of the given ones.
  bool Take(std::string_view choices) {
    if (AtEnd() || choices.find(Peek()) == std::string_view::npos) return false;
    Advance();
    return true;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// "#" and "!" always fit a number; "%" and "&" only a whole number in the
// 16-bit or 32-bit range. wholeNumber is empty when the number is not a plain
// whole number (no digit, a point or an exponent).
int CheckSuffix(char suffix, std::optional<double> wholeNumber) {
  double low = 0;
  double high = 0;
  if (suffix == '%') {
    low = -32768.0;
    high = 32767.0;
  } else if (suffix == '&') {
    low = -2147483648.0;
    high = 2147483647.0;
  } else {
    return 0;
  }
  if (!wholeNumber || *wholeNumber < low || *wholeNumber > high) return kTypeMismatch;
  return 0;
}

int RadixDigitValue(char c, int radix) {
  int value = 99;
  if (IsDecimalDigit(c)) {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < radix ? value : -1;
}

// The cursor stands after the "&". The pattern keeps the low 32 bits of the
// digits when more come; such a number never fits a "%" or "&" suffix.
NumberReading ReadRadixNumber(TextCursor& cursor) {
  int radix = 8;
  if (cursor.Take("Hh")) {
    radix = 16;
  } else {
    cursor.Take("Oo");
  }
  const bool negative = cursor.Peek() == '-';
  cursor.Take("+-");

  uint32_t pattern = 0;
  uint64_t plainValue = 0;
  bool tooWide = false;
  bool anyDigit = false;
  for (int digit; (digit = RadixDigitValue(cursor.Peek(), radix)) >= 0; cursor.Advance()) {
    anyDigit = true;
    pattern = pattern * static_cast<uint32_t>(radix) + static_cast<uint32_t>(digit);
    if (!tooWide) {
      plainValue = plainValue * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
      tooWide = plainValue > UINT32_MAX;
    }
  }
  if (negative) pattern = 0u - pattern;

  NumberReading reading;
  if ((pattern >> 16) == 0) {
    reading.value = static_cast<int16_t>(pattern);
  } else {
    reading.value = static_cast<int32_t>(pattern);
  }
  std::optional<double> wholeNumber;
  if (anyDigit && !tooWide) {
    const double plain = static_cast<double>(plainValue);
    wholeNumber = negative ? -plain : plain;
  }
  reading.errorNumber = CheckSuffix(cursor.Peek(), wholeNumber);
  return reading;
}

// A decimal number as its significant digits and a power of ten.
struct DecimalParts {
  bool negative = false;
  bool anyDigit = false;
  bool hasPoint = false;
  bool hasExponent = false;
  std::string digits;  // significant digits, no leading zeros, at most 18
  int64_t powerOfTen = 0;
};

int64_t SaturatedExponent(int64_t value) {
  return std::clamp(value, -kExponentLimit, kExponentLimit);
}

void ReadMantissa(TextCursor& cursor, DecimalParts& parts) {
  for (;;) {
    cursor.SkipBlanks();
    const char c = cursor.Peek();
    if (c == '.' && !parts.hasPoint) {
      parts.hasPoint = true;
    } else if (IsDecimalDigit(c)) {
      parts.anyDigit = true;
      const bool leadingZero = parts.digits.empty() && c == '0';
      const bool kept = !leadingZero && parts.digits.size() < kSignificantDigits;
      if (kept) parts.digits.push_back(c);
      if (parts.hasPoint && (kept || leadingZero)) --parts.powerOfTen;
      if (!parts.hasPoint && !kept && !leadingZero) ++parts.powerOfTen;
    } else {
      return;
    }
    cursor.Advance();
  }
}

// An exponent letter with no digits after it counts as exponent 0.
void ReadExponent(TextCursor& cursor, DecimalParts& parts) {
  cursor.SkipBlanks();
  if (!cursor.Take("EeDd")) return;
  parts.hasExponent = true;
  cursor.SkipBlanks();
  const bool negative = cursor.Peek() == '-';
  cursor.Take("+-");
  int64_t exponent = 0;
  for (cursor.SkipBlanks(); IsDecimalDigit(cursor.Peek()); cursor.SkipBlanks()) {
    exponent = SaturatedExponent(exponent * 10 + (cursor.Peek() - '0'));
    cursor.Advance();
  }
  parts.powerOfTen = SaturatedExponent(parts.powerOfTen + (negative ? -exponent : exponent));
}

// Correctly rounded from the collected digits, by fast_float: the standard
// library's floating-point from_chars is missing from some libc++ releases,
// and the C library's strtod is not correctly rounded everywhere. A value
// past the largest double comes back infinite, one below the smallest
// denormal comes back 0.
NumberReading DecimalValue(const DecimalParts& parts) {
  NumberReading reading;
  if (parts.digits.empty()) return reading;  // zero, and never a negative one
  const int64_t power = SaturatedExponent(parts.powerOfTen);
  const std::string text = parts.digits + "e" + std::to_string(power);
  double magnitude = 0;
  fast_float::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (magnitude >= DBL_MAX) {
    reading.errorNumber = kOverflow;
    return reading;
  }
  if (magnitude == 0) return reading;
  reading.value = parts.negative ? -magnitude : magnitude;
  return reading;
}

NumberReading ReadDecimalNumber(TextCursor& cursor) {
  DecimalParts parts;
  parts.negative = cursor.Peek() == '-';
  cursor.Take("+-");
  ReadMantissa(cursor, parts);
  if (parts.anyDigit) ReadExponent(cursor, parts);

  NumberReading reading = DecimalValue(parts);
  const bool tooLarge = reading.errorNumber != 0;
  // The type character is judged before the size: digits too large for a
  // double never fit "%" or "&".
  cursor.SkipBlanks();
  std::optional<double> wholeNumber;
  if (parts.anyDigit && !parts.hasPoint && !parts.hasExponent && !tooLarge) {
    wholeNumber = reading.value;
  }
  if (const int mismatch = CheckSuffix(cursor.Peek(), wholeNumber)) reading.errorNumber = mismatch;
  if (reading.errorNumber != 0) reading.value = 0;
  return reading;
}

}  // namespace

Result<double> ReadNumber(std::string_view text) {
  TextCursor cursor(text);
  cursor.SkipBlanks();
  NumberReading reading = cursor.Take("&") ? ReadRadixNumber(cursor) : ReadDecimalNumber(cursor);
  if (reading.errorNumber != 0) return Failure(reading.errorNumber);
  return reading.value;
}

double RoundDown(double x) {
  return std::floor(x);
}

Result<int16_t> ConvertToInt16(double x) {
  // Also refuses infinities before any arithmetic on them.
  if (!(x >= -32768.5 && x <= 32767.5)) return Failure(kOverflow);
  double whole = std::floor(x);
  const double fraction = x - whole;  // exact in this range
  const bool wholeIsOdd = std::fmod(whole, 2.0) != 0;
  if (fraction > 0.5 || (fraction == 0.5 && wholeIsOdd)) whole += 1;
  if (whole > 32767.0) return Failure(kOverflow);
  return static_cast<int16_t>(whole);
}

}  // namespace core
