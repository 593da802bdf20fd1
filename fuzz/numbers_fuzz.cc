// Number reading on arbitrary text: the reading's error numbers, agreement
// with the stopping form, plain decimal and radix forms (with type
// characters) against independent readings, and the 16-bit conversion
// against the C library's rounding.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "fuzz_check.h"
#include "platform/ascii.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/number_stops.h"

namespace {

// A reading as the checks compare it: the value (0 on failure) and the
// error number (0 when it reads).
struct NumberReading {
  double value = 0;
  int errorNumber = 0;
};

NumberReading ReadingOf(const core::Result<double>& read) {
  return read ? NumberReading{*read, 0} : NumberReading{0, read.failure().errorNumber};
}

bool SameReading(const NumberReading& a, const NumberReading& b) {
  return a.errorNumber == b.errorNumber &&
         std::memcmp(&a.value, &b.value, sizeof a.value) == 0;  // tells 0 from -0
}

// A plain decimal number: a sign, digits with at most one point, at most 18
// significant digits, an exponent (E or D) of at most five digits, and at
// most a type character after it; nothing else. The C library reads the
// same value from `forLibrary`.
struct PlainDecimal {
  std::string forLibrary;
  bool whole = true;  // no point and no exponent
  char typeCharacter = 0;
};

bool ReadPlainDecimal(std::string_view text, PlainDecimal& plain) {
  size_t i = 0;
  std::string& out = plain.forLibrary;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
  int significant = 0;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && plain.whole) {
      plain.whole = false;
    } else if (platform::IsAsciiDigit(c)) {
      anyDigit = true;
      if (significant > 0 || c != '0') ++significant;
    } else {
      break;
    }
    out.push_back(c);
  }
  if (!anyDigit || significant > 18) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    plain.whole = false;
    out.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
    int exponentDigits = 0;
    for (; i < text.size() && platform::IsAsciiDigit(text[i]); ++i, ++exponentDigits)
      out.push_back(text[i]);
    if (exponentDigits == 0 || exponentDigits > 5) return false;
  }
  if (i < text.size() && std::string_view("#!%&").find(text[i]) != std::string_view::npos) {
    plain.typeCharacter = text[i++];
  }
  return i == text.size();
}

// The type character is judged before the number's size: a "%" or "&" that
// does not fit is a type mismatch however large the number.
void CheckPlainDecimal(std::string_view text, const NumberReading& reading) {
  PlainDecimal plain;
  if (!ReadPlainDecimal(text, plain)) return;
  const double expected = std::strtod(plain.forLibrary.c_str(), nullptr);
  if (plain.typeCharacter == '%' || plain.typeCharacter == '&') {
    const double limit = plain.typeCharacter == '%' ? 32768.0 : 2147483648.0;
    if (!plain.whole || expected < -limit || expected >= limit) {
      FUZZ_REQUIRE(reading.errorNumber == 13);
      return;
    }
  }
  if (std::fabs(expected) >= DBL_MAX) {
    FUZZ_REQUIRE(reading.errorNumber == 6);
    return;
  }
  FUZZ_REQUIRE(reading.errorNumber == 0);
  // Below the normal range the value may be kept or become 0.
  if (expected != 0 && std::fabs(expected) < DBL_MIN) {
    FUZZ_REQUIRE(reading.value == expected || reading.value == 0);
    return;
  }
  FUZZ_REQUIRE(reading.value == expected);
}

// A radix number and nothing else: "&H", "&O" or "&", a sign, at most 8
// hexadecimal or 10 octal digits, and a type character. The pattern's upper
// 16 bits decide how it reads; the type character judges the plain value.
void CheckPlainRadix(std::string_view text, const NumberReading& reading) {
  if (text.empty() || text[0] != '&') return;
  size_t i = 1;
  uint32_t radix = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    radix = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t plain = 0;
  size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    const char c = text[i];
    uint32_t digit;
    if (platform::IsAsciiDigit(c)) {
      digit = static_cast<uint32_t>(c - '0');
    } else if (radix == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (radix == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      break;
    }
    if (digit >= radix) break;
    plain = plain * radix + digit;
  }
  if (digits > (radix == 16 ? 8u : 10u)) return;
  char typeCharacter = 0;
  if (i < text.size() && std::string_view("#!%&").find(text[i]) != std::string_view::npos) {
    typeCharacter = text[i++];
  }
  if (i != text.size()) return;

  const int64_t signedPlain = negative ? -static_cast<int64_t>(plain) : static_cast<int64_t>(plain);
  if (typeCharacter == '%' || typeCharacter == '&') {
    const int64_t limit = typeCharacter == '%' ? 32768 : 2147483648;
    if (digits == 0 || signedPlain < -limit || signedPlain >= limit) {
      FUZZ_REQUIRE(reading.errorNumber == 13);
      return;
    }
  }
  uint32_t pattern = static_cast<uint32_t>(plain);
  if (negative) pattern = 0u - pattern;
  const double expected = pattern <= 0xFFFF ? static_cast<double>(static_cast<int16_t>(pattern))
                                            : static_cast<double>(static_cast<int32_t>(pattern));
  FUZZ_REQUIRE(reading.errorNumber == 0);
  FUZZ_REQUIRE(reading.value == expected);
}

// The stopping form gives the same value, or stops with the same error.
void CheckTextToNumber(std::string_view text, const NumberReading& reading) {
  static support::MemoryConsoleDevice device;
  support::InstallConsole(device);
  device.text.clear();
  try {
    const double value = support::TextToNumber(text, core::FailureSite{1, 2});
    FUZZ_REQUIRE(reading.errorNumber == 0);
    FUZZ_REQUIRE(std::memcmp(&value, &reading.value, sizeof value) == 0);
    FUZZ_REQUIRE(device.text.empty());
  } catch (const support::RunEnded& ended) {
    FUZZ_REQUIRE(reading.errorNumber != 0);
    FUZZ_REQUIRE(ended.errorNumber == reading.errorNumber);
    FUZZ_REQUIRE(device.text.find(support::ErrorMessage(reading.errorNumber)) != std::string::npos);
  }
}

// Nearest whole number, halves to the even neighbour: the C library's
// rounding in its default mode.
void CheckConversion(double x) {
  const core::Result<int16_t> conversion = core::ConvertToInt16(x);
  const double nearest = std::nearbyint(x);
  if (!(nearest >= -32768.0 && nearest <= 32767.0)) {
    FUZZ_REQUIRE(!conversion && conversion.failure().errorNumber == 6);
    return;
  }
  FUZZ_REQUIRE(conversion.ok());
  FUZZ_REQUIRE(*conversion == nearest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const NumberReading reading = ReadingOf(core::ReadNumber(text));

  FUZZ_REQUIRE(reading.errorNumber == 0 || reading.errorNumber == 6 || reading.errorNumber == 13);
  FUZZ_REQUIRE(std::isfinite(reading.value) && std::fabs(reading.value) < DBL_MAX);
  FUZZ_REQUIRE(!(reading.value == 0 && std::signbit(reading.value)));  // never a negative zero
  if (reading.errorNumber != 0) FUZZ_REQUIRE(reading.value == 0);

  // Blanks before the number never matter.
  FUZZ_REQUIRE(SameReading(ReadingOf(core::ReadNumber(" \t\n" + std::string(text))), reading));

  CheckPlainDecimal(text, reading);
  CheckPlainRadix(text, reading);
  CheckTextToNumber(text, reading);

  CheckConversion(reading.value);
  CheckConversion(core::RoundDown(reading.value));
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckConversion(raw);
  }
  return 0;
}
