// The float writers on any 80-bit pattern: never crash, and a fixed text reads back to within
// one unit in its last written place (or in its 18th significant digit, where that limit
// cuts in); a scientific text reads back to within one unit of its last mantissa digit.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/float_to_text.h"
#include "format/number_text.h"
#include "foundation/errors.h"

namespace {

// Number of integer digits of the magnitude after rounding to 18 significant digits
// (negative or zero below 1).
int decimalExponent(Extended magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
  const char* e = std::strchr(buffer, 'e');
  return e ? std::atoi(e + 1) + 1 : 0;
}

Extended powerOfTen(int exponent) { return std::pow(10.0L, static_cast<Extended>(exponent)); }

bool checkSpecial(const QString& text, Extended value) {
  if (std::isnan(value)) {
    if (text != QStringLiteral("NaN")) std::abort();
    return true;
  }
  if (std::isinf(value)) {
    if (text != (value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity"))) std::abort();
    return true;
  }
  return false;
}

void checkFixed(const QString& text, Extended value, int limit, int decimals,
                const FormatSettings& settings) {
  if (checkSpecial(text, value) || text.isEmpty() || text.contains(u'E')) return;
  const Extended magnitude = std::fabs(value);
  if (magnitude >= powerOfTen(limit)) std::abort();  // must have fallen back to the scientific form
  Extended parsed = 0;
  if (!tryParseExtended(text, settings, parsed)) std::abort();
  const int exponent = decimalExponent(magnitude);
  const int kept = std::min(limit, exponent + decimals);
  // Places beyond 18 are not written and not rounded: they add up to one more unit there.
  Extended tolerance = powerOfTen(exponent - kept);
  if (decimals > 18) tolerance += powerOfTen(-18);
  tolerance = tolerance * (1 + 1E-15L) + magnitude * 1E-18L;
  if (!(std::fabs(std::fabs(parsed) - magnitude) <= tolerance)) std::abort();
}

void checkScientific(const QString& text, Extended value, int decimals, const FormatSettings& settings) {
  if (checkSpecial(text, value) || text.isEmpty()) return;
  if (!text.contains(u'E')) std::abort();
  Extended parsed = 0;
  const Extended magnitude = std::fabs(value);
  if (!tryParseExtended(text, settings, parsed)) {
    if (magnitude > 1E4931L) return;  // rounded up beyond the largest extended value
    std::abort();
  }
  if (magnitude == 0) return;
  const int significant = std::clamp(decimals + 1, 2, 18);
  const Extended tolerance = powerOfTen(decimalExponent(magnitude) - significant) * (1 + 1E-15L);
  if (!(std::fabs(std::fabs(parsed) - magnitude) <= tolerance + magnitude * 1E-18L)) std::abort();
}

// Every digit of the first rounding stage, as the scientific form with 17 places writes
// them, must be the C library's correctly rounded printing.
void checkAllDigits(Extended value) {
  if (!std::isfinite(value) || value == 0) return;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  const char* e = std::strchr(buffer, 'e');
  if (e == nullptr) std::abort();
  char expected[80];
  std::snprintf(expected, sizeof expected, "%s%.*sE%c%d", value < 0 ? "-" : "", static_cast<int>(e - buffer),
                buffer, e[1], std::atoi(e + 2));
  if (extendedToExpStr(value, FormatSettings(), 17) != QLatin1String(expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13) return 0;
  Extended raw = 0;
  std::memcpy(&raw, data, 10);
  // The FPU's reading of the pattern: an arithmetic step turns a pseudo-denormal into its
  // normal value and an unnormal into naN. The writers get the raw pattern.
  volatile Extended one = 1;
  const Extended value = raw * one;
  const uint8_t decimals = data[10];
  const uint8_t options = data[11];
  const int width = data[12] % 40 - 4;
  // The unit split reads the blank switch as its leading zeroes; each writer ignores the
  // switches that do not apply to its form.
  const FloatTextOptions text{.blankWhenZero = (options & 1) != 0,
                              .trimTrailingZeroes = (options & 2) != 0,
                              .showPlusSign = (options & 4) != 0,
                              .bracketsForNegative = (options & 8) != 0,
                              .lakhFormatting = (options & 16) != 0,
                              .leadingZeroes = (options & 1) != 0};
  FormatSettings settings;
  if (options & 32) {
    settings.decimalSeparator = u',';
    settings.thousandSeparator = u'.';
  }

  checkFixed(extendedToFixedStr(raw, settings, decimals, text), value, 18, decimals, settings);
  checkFixed(extendedToGroupedStr(raw, settings, decimals, text), value, 18, decimals, settings);
  checkScientific(extendedToExpStr(raw, settings, decimals, text), value, decimals, settings);

  checkAllDigits(value);
  // The same significand at the magnitudes people use most.
  uint64_t significand = 0;
  std::memcpy(&significand, data, sizeof significand);
  checkAllDigits(std::ldexp(static_cast<Extended>(significand | (uint64_t{1} << 63)), data[8] % 200 - 100));

  const double doubleSeparator = static_cast<double>(value);
  checkFixed(doubleToFixedStr(doubleSeparator, settings, decimals, text), doubleSeparator, 15, decimals,
             settings);
  checkFixed(doubleToGroupedStr(doubleSeparator, settings, decimals, text), doubleSeparator, 15, decimals,
             settings);
  checkScientific(doubleToExpStr(doubleSeparator, settings, decimals, text), doubleSeparator, decimals,
                  settings);

  const QString padded = doubleToPaddedStr(width, doubleSeparator, settings, decimals, text);
  if (width <= 0 && !padded.isEmpty()) std::abort();
  if (width > 0 && std::isfinite(doubleSeparator) && std::fabs(doubleSeparator) >= 5E-250) {
    const bool signedValue =
        !padded.isEmpty() && (padded[0] == u'-' || padded[0] == u'+' || padded[0] == u'(');
    if (padded.size() != width && padded.size() != width + (signedValue ? 1 : 0)) std::abort();
  }

  QString whole, mid, sub;
  double factor = 60;
  if (size >= 21) std::memcpy(&factor, data + 13, sizeof factor);
  try {
    splitToUnitStrs(doubleSeparator, factor, settings, decimals, text, whole, sub);
    splitToUnitStrs(doubleSeparator, 60.0, factor, settings, decimals, text, whole, mid, sub);
  } catch (const MathError&) {
    if (!whole.isEmpty() || !mid.isEmpty() || !sub.isEmpty()) std::abort();
  }
  return 0;
}
