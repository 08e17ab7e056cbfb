#include "float_to_text.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "math/compare.h"
#include "math/math_tools.h"

namespace {

// The first rounding stage keeps this many significant digits of any value; the fixed form of
// an extended value shows all of them, that of a double only the 15 a double can carry.
constexpr int StoredDigits = 18;
constexpr int ExtendedDigitLimit = 18;
constexpr int DoubleDigitLimit = 15;
// Decimal places the fixed form writes at most.
constexpr int MaxFixedDecimals = 18;

// A rounded magnitude: 0.d1 d2 ... dCount × 10^Exponent, digits beyond Count are zeros.
// Count 0 stands for zero.
struct DecimalDigits {
  char digit[StoredDigits];
  int count = 0;
  int exponent = 0;

  char at(int index) const { return index >= 0 && index < count ? digit[index] : '0'; }
  bool isZero() const { return count == 0; }
};

__extension__ typedef unsigned __int128 UInt128;

// The exact fast path scales by 5^0 .. 5^27 (5^27 < 2^63, so that a 64-bit significand times
// it fits 127 bits) and divides by 10^1 .. 10^21 (below 2^70).
constexpr int MaxScalePower = 27;
constexpr int MaxDividePower = 21;

constexpr std::array<uint64_t, MaxScalePower + 1> PowersOfFive = [] {
  std::array<uint64_t, MaxScalePower + 1> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

constexpr std::array<UInt128, MaxDividePower + 1> PowersOfTen = [] {
  std::array<UInt128, MaxDividePower + 1> powers{};
  UInt128 p = 1;
  for (UInt128& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// Where a scaled value's dropped part lies against one half of its last unit.
enum class Half { Below, Exact, Above };

// The integer part of Significand × 2^binaryExponent × 10^Scale and its dropped part, exactly,
// for the scales the tables hold; false outside them.
bool scaleExactly(uint64_t significand, int binaryExponent, int scale, UInt128& whole, Half& rest) {
  if (scale >= 0) {
    if (scale > MaxScalePower) return false;
    // × 10^Scale = × 5^Scale × 2^Scale.
    const UInt128 product = static_cast<UInt128>(significand) * PowersOfFive[scale];
    // A scale that leaves nothing to drop would give more than 18 digits: never asked for.
    const int right = -(binaryExponent + scale);
    if (right <= 0 || right > 127) return false;
    whole = product >> right;
    const UInt128 dropped = product & ((static_cast<UInt128>(1) << right) - 1);
    const UInt128 Half = static_cast<UInt128>(1) << (right - 1);
    rest = dropped < Half ? Half::Below : dropped == Half ? Half::Exact : Half::Above;
    return true;
  }
  if (-scale > MaxDividePower || binaryExponent > 63 || binaryExponent < -63) return false;
  UInt128 numerator = significand;
  UInt128 divisor = PowersOfTen[-scale];
  if (binaryExponent >= 0)
    numerator <<= binaryExponent;
  else if (divisor >> (127 + binaryExponent) != 0)
    return false;
  else
    divisor <<= -binaryExponent;
  whole = numerator / divisor;
  const UInt128 twice = (numerator % divisor) * 2;
  rest = twice < divisor ? Half::Below : twice == divisor ? Half::Exact : Half::Above;
  return true;
}

// How a value that lies exactly half-way between two texts is written: the full 18 digits
// follow the C library (ties to even); fewer digits, as a display shows them, round the half
// away from zero (2.5 shows as 3 with no places, 0.125 as 0.13 with two).
enum class Ties { ToEven, AwayFromZero };

constexpr std::array<uint64_t, StoredDigits + 1> DecimalPowers = [] {
  std::array<uint64_t, StoredDigits + 1> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// The 80-bit pattern of a positive normal magnitude: Magnitude = Significand × 2^binaryExponent.
bool decompose(Extended magnitude, uint64_t& significand, int& binaryExponent) {
  uint16_t exponent;
  std::memcpy(&significand, &magnitude, sizeof significand);
  std::memcpy(&exponent, reinterpret_cast<const char*>(&magnitude) + sizeof significand, sizeof exponent);
  const int biased = exponent & 0x7FFF;
  if (biased == 0 || biased == 0x7FFF || (significand >> 63) == 0 || (exponent & 0x8000) != 0) return false;
  binaryExponent = biased - 16383 - 63;
  return true;
}

// The magnitude rounded once to Keep significant digits (1 to 18), for magnitudes from about
// 1E-10 to 1E38 under round-to-nearest: exact integer arithmetic on the 64-bit significand
// instead of the C library's multi-precision printing, with the same digits. False leaves the
// value to the C library.
bool generateDigitsExactly(Extended magnitude, int keep, Ties ties, DecimalDigits& digits) {
  uint64_t significand;
  int binaryExponent;
  if (!decompose(magnitude, significand, binaryExponent)) return false;
  if (std::fegetround() != FE_TONEAREST) return false;
  const int leading = binaryExponent + 63;  // Magnitude lies in [2^Leading, 2^(Leading + 1))
  const uint64_t low = DecimalPowers[keep - 1];
  const uint64_t high = DecimalPowers[keep];
  // The decimal exponent is floor(Leading × log10 2) or one more.
  int decimal = static_cast<int>(std::floor(leading * 0.30102999566398119521)) + 1;
  UInt128 whole = 0;
  Half rest = Half::Below;
  for (int tryValue = 0;; ++tryValue) {
    if (tryValue == 2 || !scaleExactly(significand, binaryExponent, keep - 1 - decimal, whole, rest))
      return false;
    if (whole >= high) return false;  // the estimate is never too low
    if (whole >= low) break;
    --decimal;
  }
  uint64_t rounded = static_cast<uint64_t>(whole);
  const bool up =
      rest == Half::Above || (rest == Half::Exact && (ties == Ties::AwayFromZero || (rounded & 1) != 0));
  if (up) ++rounded;
  if (rounded == high) {
    rounded = low;
    ++decimal;
  }
  for (int i = keep - 1; i >= 0; --i) {
    digits.digit[i] = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  }
  digits.count = keep;
  while (digits.count > 0 && digits.digit[digits.count - 1] == '0') --digits.count;
  digits.exponent = decimal + 1;
  return true;
}

// The magnitude rounded once to Keep significant digits (1 to 18), with the ties above. Where
// the integer path does not reach, the C library's long-double printing rounds exactly (ties to
// even, or as the current rounding mode says); a half-way value needs a short decimal expansion,
// which lies in the integer path's range. Only digits and the exponent are read back, so the
// locale's decimal point does not matter.
bool generateDigits(Extended magnitude, int keep, Ties ties, DecimalDigits& digits) {
  if (generateDigitsExactly(magnitude, keep, ties, digits)) return true;
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*Le", keep - 1, magnitude);
  if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return false;
  const char* p = buffer;
  int count = 0;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < keep) digits.digit[count++] = *p;
  if (*p != 'e' || count != keep) return false;
  ++p;
  const bool negativeExponent = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int exponent = 0;
  for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
  digits.count = keep;
  while (digits.count > 0 && digits.digit[digits.count - 1] == '0') --digits.count;
  if (digits.count == 0) return false;
  digits.exponent = (negativeExponent ? -exponent : exponent) + 1;
  return true;
}

// Whether a magnitude below one unit of the last place shown (Places decimals) rounds up to
// that unit: at least half of it, exactly. A magnitude too small for the integer arithmetic is
// far below the half.
bool roundsUpToOneUnit(Extended magnitude, int places) {
  uint64_t significand;
  int binaryExponent;
  UInt128 whole = 0;
  Half rest = Half::Below;
  if (!decompose(magnitude, significand, binaryExponent) ||
      !scaleExactly(significand, binaryExponent, places, whole, rest))
    return false;
  return whole > 0 || rest != Half::Below;
}

// The texts are assembled in a fixed buffer and turned into one QString at the end. The
// longest text is a grouped fixed one: 18 integer digits, 17 separators, 18 places, brackets.
class TextBuffer {
 public:
  void add(char16_t c) { m_text[m_length++] = c; }
  void addAscii(char c) { m_text[m_length++] = static_cast<char16_t>(c); }
  void addRepeated(char16_t c, int count) {
    for (int i = 0; i < count; ++i) m_text[m_length++] = c;
  }
  char16_t last() const { return m_text[m_length - 1]; }
  void dropLast() { --m_length; }
  int length() const { return m_length; }
  const char16_t* data() const { return m_text; }
  char16_t* data() { return m_text; }
  void setLength(int length) { m_length = length; }
  QString toString() const { return QString(reinterpret_cast<const QChar*>(m_text), m_length); }

 private:
  char16_t m_text[96];
  int m_length = 0;
};

// The value the FPU sees in an 80-bit pattern. A pseudo-denormal (zero exponent field with
// the integer bit set) reads with the smallest normal exponent, while the C library's printing
// would halve it; unnormals, pseudo-infinities and pseudo-NaNs are invalid operands. The FPU
// never produces these patterns, but a value read from raw bytes may hold one.
Extended canonicalValue(Extended value) {
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
              sizeof signAndExponent);
  const bool integerBit = (significand >> 63) != 0;
  if ((signAndExponent & 0x7FFF) == 0) {
    if (!integerBit) return value;
    signAndExponent |= 1;
    Extended normal = 0;
    std::memcpy(&normal, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&normal) + sizeof significand, &signAndExponent,
                sizeof signAndExponent);
    return normal;
  }
  return integerBit ? value : std::numeric_limits<Extended>::quiet_NaN();
}

QString infiniteOrNaNText(Extended value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// Writes Count grouped characters of In to Out and returns the length written: threes, or the
// last three and then pairs in lakh style. Out must hold the separators too.
template <typename CharValue>
qsizetype groupInto(const CharValue* in, qsizetype count, CharValue separator, bool lakhFormatting,
                    CharValue* out) {
  qsizetype written = 0;
  qsizetype i = 0;
  const auto copyGroup = [&](qsizetype size) {
    for (qsizetype end = i + size; i < end; ++i) out[written++] = in[i];
  };
  if (!lakhFormatting) {
    if (count <= 0) return 0;
    copyGroup((count - 1) % 3 + 1);
    while (i < count) {
      out[written++] = separator;
      copyGroup(3);
    }
    return written;
  }
  if (count <= 3) {
    copyGroup(std::max<qsizetype>(count, 0));
    return written;
  }
  copyGroup((count - 4) % 2 + 1);
  while (i < count - 3) {
    out[written++] = separator;
    copyGroup(2);
  }
  out[written++] = separator;
  copyGroup(3);
  return written;
}

qsizetype groupedLength(qsizetype count, bool lakhFormatting) {
  if (count <= 0) return 0;
  if (!lakhFormatting) return count + (count - 1) / 3;
  if (count <= 3) return count;
  return count + (count - 4) / 2 + 1;
}

// Which twin is converting: the digit limit of its fixed form and the magnitude below which
// a value counts as zero (both thresholds are exact in the extended type).
struct Precision {
  int digitLimit;
  Extended zeroThreshold;
};

constexpr Precision ExtendedPrecision{ExtendedDigitLimit, ExtZeroThreshold};
constexpr Precision DoublePrecision{DoubleDigitLimit, static_cast<Extended>(DblZeroThreshold)};

int scientificDigits(uint8_t decimals) { return std::clamp(decimals + 1, 2, StoredDigits); }

QString expStr(Extended value, const Precision& precision, NumberSeparators separators, uint8_t decimals,
               const FloatTextOptions& options) {
  value = canonicalValue(value);
  if (!std::isfinite(value)) return infiniteOrNaNText(value);
  const Extended magnitude = std::fabs(value);
  if (magnitude < precision.zeroThreshold && options.blankWhenZero) return QString();
  const int significant = scientificDigits(decimals);
  const char16_t separator = separators.decimal.unicode();
  TextBuffer text;
  if (options.showPlusSign && value > 0) text.add(u'+');
  if (value < 0) text.add(u'-');
  DecimalDigits digits;
  int exponent = 0;
  const int separatorAt = text.length() + 1;
  if (magnitude == 0) {
    text.add(u'0');
    text.add(separator);
    text.addRepeated(u'0', significant - 1);
  } else {
    if (!generateDigits(magnitude, significant,
                        significant < StoredDigits ? Ties::AwayFromZero : Ties::ToEven, digits))
      return QString();
    text.addAscii(digits.at(0));
    text.add(separator);
    for (int i = 1; i < significant; ++i) text.addAscii(digits.at(i));
    exponent = digits.exponent - 1;
  }
  if (options.trimTrailingZeroes && decimals > 0) {
    while (text.length() > separatorAt + 1 && text.last() == u'0') text.dropLast();
    if (text.length() == separatorAt + 1) text.dropLast();
  }
  text.add(u'E');
  text.add(exponent < 0 ? u'-' : u'+');
  char Number[16];
  const int length = std::snprintf(Number, sizeof Number, "%d", exponent < 0 ? -exponent : exponent);
  for (int i = 0; i < length; ++i) text.addAscii(Number[i]);
  return text.toString();
}

enum class FixedOutcome { Written, Zero, Scientific, Failed };

// The unsigned fixed-point text of Magnitude with the trailing zeroes trimmed when asked:
// steps shared by the fixed and the grouped form. integerLength receives the number of
// characters before the decimal separator.
FixedOutcome writeFixedBody(Extended magnitude, const Precision& precision, char16_t separator,
                            uint8_t decimals, bool trimTrailingZeroes, TextBuffer& text, int& integerLength) {
  const int places = std::min<int>(decimals, MaxFixedDecimals);
  if (magnitude < precision.zeroThreshold) return FixedOutcome::Zero;
  DecimalDigits digits;
  if (!generateDigits(magnitude, StoredDigits, Ties::ToEven, digits)) return FixedOutcome::Failed;
  // The exact value is rounded once to what is shown, never the 18 digits again.
  const int keep = std::min(precision.digitLimit, digits.exponent + places);
  if (keep <= 0) {
    digits = {};
    if (keep == 0 && roundsUpToOneUnit(magnitude, places)) {
      digits.digit[0] = '1';
      digits.count = 1;
      digits.exponent = 1 - places;
    }
  } else if (keep < StoredDigits && !generateDigits(magnitude, keep, Ties::AwayFromZero, digits)) {
    return FixedOutcome::Failed;
  }
  if (!digits.isZero() && digits.exponent > precision.digitLimit) return FixedOutcome::Scientific;
  if (digits.isZero() || digits.exponent <= 0) {
    text.add(u'0');
  } else {
    for (int i = 0; i < digits.exponent; ++i) text.addAscii(digits.at(i));
  }
  integerLength = text.length();
  if (places > 0) {
    text.add(separator);
    if (digits.isZero()) {
      text.addRepeated(u'0', places);
    } else {
      for (int i = 0; i < places; ++i) text.addAscii(digits.at(digits.exponent + i));
    }
    if (trimTrailingZeroes) {
      while (text.length() > integerLength + 1 && text.last() == u'0') text.dropLast();
      if (text.length() == integerLength + 1) text.dropLast();
    }
  }
  return FixedOutcome::Written;
}

// The text of a value that counts as zero; a zero never gets a sign.
QString zeroText(NumberSeparators separators, uint8_t decimals, const FloatTextOptions& options) {
  if (options.blankWhenZero) return QString();
  if (options.trimTrailingZeroes || decimals == 0) return QStringLiteral("0");
  TextBuffer text;
  text.add(u'0');
  text.add(separators.decimal.unicode());
  text.addRepeated(u'0', std::min<int>(decimals, MaxFixedDecimals));
  return text.toString();
}

QString fixedStr(Extended value, const Precision& precision, NumberSeparators separators, uint8_t decimals,
                 const FloatTextOptions& options, bool grouped) {
  value = canonicalValue(value);
  if (!std::isfinite(value)) return infiniteOrNaNText(value);
  TextBuffer body;
  int integerLength = 0;
  switch (writeFixedBody(std::fabs(value), precision, separators.decimal.unicode(), decimals,
                         options.trimTrailingZeroes, body, integerLength)) {
    case FixedOutcome::Written: break;
    case FixedOutcome::Zero: return zeroText(separators, decimals, options);
    case FixedOutcome::Scientific:
      // Brackets are not passed on: a scientific negative always shows its minus sign.
      return expStr(value, precision, separators, decimals, options);
    case FixedOutcome::Failed: return QString();
  }
  // A negative value that rounds to zero shows no sign: "0.00", never "-0.00".
  bool showsADigit = false;
  for (int i = 0; i < body.length() && !showsADigit; ++i)
    showsADigit = body.data()[i] > u'0' && body.data()[i] <= u'9';
  const bool negative = value < 0 && showsADigit;
  TextBuffer text;
  if (negative)
    text.add(options.bracketsForNegative ? u'(' : u'-');
  else if (options.showPlusSign)
    text.add(u'+');
  if (grouped) {
    const qsizetype written = groupInto(body.data(), integerLength, separators.thousand.unicode(),
                                        options.lakhFormatting, text.data() + text.length());
    text.setLength(text.length() + static_cast<int>(written));
  } else {
    for (int i = 0; i < integerLength; ++i) text.add(body.data()[i]);
  }
  for (int i = integerLength; i < body.length(); ++i) text.add(body.data()[i]);
  if (negative && options.bracketsForNegative) text.add(u')');
  return text.toString();
}

// Prepends '0' characters to Text until the part before the decimal separator holds Width.
void padIntegerPart(QString& text, QChar decimalSeparator, int width) {
  qsizetype integerLength = text.indexOf(decimalSeparator);
  if (integerLength < 0) integerLength = text.size();
  if (integerLength < width) text.prepend(QString(width - integerLength, u'0'));
}

// The integer part of the common logarithm of a unit factor, the width its sub-unit text
// needs less one. A factor below the double zero threshold raises the math error.
int factorExponent(double factor) {
  const double log = std::trunc(safeLog10(factor, DblZeroThreshold));
  if (std::isnan(log)) return 0;
  return static_cast<int>(std::clamp(log, -400.0, 400.0));
}

}  // namespace

QString extendedToFixedStr(Extended value, NumberSeparators separators, uint8_t decimals,
                           const FloatTextOptions& options) {
  return fixedStr(value, ExtendedPrecision, separators, decimals, options, false);
}

QString extendedToFixedStr(Extended value, uint8_t decimals, const FloatTextOptions& options) {
  return extendedToFixedStr(value, defaultFormatSettings(), decimals, options);
}

QString extendedToGroupedStr(Extended value, NumberSeparators separators, uint8_t decimals,
                             const FloatTextOptions& options) {
  return fixedStr(value, ExtendedPrecision, separators, decimals, options, true);
}

QString extendedToExpStr(Extended value, NumberSeparators separators, uint8_t decimals,
                         const FloatTextOptions& options) {
  return expStr(value, ExtendedPrecision, separators, decimals, options);
}

QString extendedToExpStr(Extended value, uint8_t decimals, const FloatTextOptions& options) {
  return extendedToExpStr(value, defaultFormatSettings(), decimals, options);
}

QString doubleToFixedStr(double value, NumberSeparators separators, uint8_t decimals,
                         const FloatTextOptions& options) {
  return fixedStr(value, DoublePrecision, separators, decimals, options, false);
}

QString doubleToFixedStr(double value, uint8_t decimals, const FloatTextOptions& options) {
  return doubleToFixedStr(value, defaultFormatSettings(), decimals, options);
}

QString doubleToGroupedStr(double value, NumberSeparators separators, uint8_t decimals,
                           const FloatTextOptions& options) {
  return fixedStr(value, DoublePrecision, separators, decimals, options, true);
}

QString doubleToExpStr(double value, NumberSeparators separators, uint8_t decimals,
                       const FloatTextOptions& options) {
  return expStr(value, DoublePrecision, separators, decimals, options);
}

QString doubleToPaddedStr(int width, double value, NumberSeparators separators, uint8_t decimals,
                          const FloatTextOptions& options) {
  if (width <= 0) return QString();
  if (!std::isfinite(value)) return infiniteOrNaNText(value);
  if (std::fabs(value) >= DblZeroThreshold) {
    FloatTextOptions signedValue = options;
    signedValue.blankWhenZero = false;
    QString text = doubleToFixedStr(value, separators, decimals, signedValue);
    const qsizetype length = text.size();
    QString sign;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+' || text.front() == u'(')) {
      sign = text.front();
      text.remove(0, 1);
    }
    if (width < length)
      text.truncate(width);
    else
      text.prepend(QString(width - length, u'0'));
    return sign + text;
  }
  if (options.blankWhenZero) return QString(width, u' ');
  const int places = std::min<int>(decimals, MaxFixedDecimals);
  if (!options.trimTrailingZeroes && places > 0)
    return QString(std::max(width - places - 1, 0), u'0') + separators.decimal + QString(places, u'0');
  return QString(width, u'0');
}

QString doubleToPaddedStr(int width, double value, uint8_t decimals, const FloatTextOptions& options) {
  return doubleToPaddedStr(width, value, defaultFormatSettings(), decimals, options);
}

QString groupDigitStr(const QString& digits, const FormatSettings& settings, bool lakhFormatting) {
  const qsizetype count = digits.size();
  if (count == 0) return QString();
  QString result(groupedLength(count, lakhFormatting), Qt::Uninitialized);
  groupInto(digits.constData(), count, settings.thousandSeparator, lakhFormatting, result.data());
  return result;
}

QString groupDigitStr(const QString& digits, bool lakhFormatting) {
  return groupDigitStr(digits, defaultFormatSettings(), lakhFormatting);
}

void splitToUnitStrs(double value, double factor, NumberSeparators separators, uint8_t decimals,
                     const FloatTextOptions& options, QString& wholeStr, QString& subStr) {
  wholeStr.clear();
  subStr.clear();
  const int exponent = factorExponent(factor);
  const auto render = [&](double x, uint8_t places) {
    return doubleToFixedStr(x, separators, places, {.trimTrailingZeroes = options.trimTrailingZeroes});
  };
  const double magnitude = std::fabs(value);
  double whole = std::trunc(magnitude);
  subStr = render(factor * (magnitude - whole), decimals);
  if (subStr == render(factor, decimals)) {
    // The sub-unit rounded up to a whole unit.
    subStr = render(0, decimals);
    whole += 1;
  }
  wholeStr = render(whole, 0);
  if (options.leadingZeroes) padIntegerPart(subStr, separators.decimal, exponent + 1);
  if (value < 0) wholeStr.prepend(u'-');
}

void splitToUnitStrs(double value, double factor1, double factor2, NumberSeparators separators,
                     uint8_t decimals, const FloatTextOptions& options, QString& wholeStr, QString& midStr,
                     QString& subStr) {
  wholeStr.clear();
  midStr.clear();
  subStr.clear();
  const int exponent1 = factorExponent(factor1);
  const int exponent2 = factorExponent(factor2);
  const auto render = [&](double x, uint8_t places) {
    return doubleToFixedStr(x, separators, places, {.trimTrailingZeroes = options.trimTrailingZeroes});
  };
  const double magnitude = std::fabs(value);
  double whole = std::trunc(magnitude);
  const double mid = factor1 * (magnitude - whole);
  double midWhole = std::trunc(mid);
  subStr = render(factor2 * (mid - midWhole), decimals);
  if (subStr == render(factor2, decimals)) {
    subStr = render(0, decimals);
    midWhole += 1;
  }
  if (midWhole < factor1) {
    midStr = render(midWhole, 0);
  } else {
    midStr = render(midWhole - factor1, 0);
    whole += 1;
  }
  if (midStr == render(factor1, 0)) {
    midStr = render(0, 0);
    whole += 1;
  }
  wholeStr = render(whole, 0);
  if (options.leadingZeroes) {
    padIntegerPart(midStr, separators.decimal, exponent1 + 1);
    padIntegerPart(subStr, separators.decimal, exponent2 + 1);
  }
  if (value < 0) wholeStr.prepend(u'-');
}
