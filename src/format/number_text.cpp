#include "number_text.h"

#include <locale.h>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "float_to_text.h"

namespace {

// Blanks are the space and the control characters.
bool isBlank(QChar c) { return c.unicode() <= u' '; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

QStringView trimmed(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

QString trim(const QString& text) {
  const QStringView view = trimmed(text);
  return view.size() == text.size() ? text : view.toString();
}

// The C library's conversions read "." as the decimal point only in the C locale, and a Qt
// application switches the process to the user's locale; this one never changes.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

template <typename FloatField>
FloatField convertAscii(const char* text, char** end);

template <>
Extended convertAscii<Extended>(const char* text, char** end) {
  return strtold_l(text, end, cLocale());
}

template <>
double convertAscii<double>(const char* text, char** end) {
  return strtod_l(text, end, cLocale());
}

// Reads a number typed with percent signs, thousand separators, brackets or minus signs for
// negatives, and dangling exponent marks, separators and signs at its end. The text left is
// checked character by character and only then handed to the C library as plain ASCII.
// Most numbers people type have few digits. When the digits fit the type's significand and the
// power of ten is exact too, one correctly rounded multiplication or division gives the
// correctly rounded value, the same as the C library's conversion, at a fraction of its cost.
template <typename FloatField>
struct ExactDecimal;
template <>
struct ExactDecimal<long double> {
  static constexpr uint64_t maxMantissa = ~uint64_t{0};
  static constexpr int maxPower = 27;  // 5^27 still fits 64 bits
};
template <>
struct ExactDecimal<double> {
  static constexpr uint64_t maxMantissa = (uint64_t{1} << 53) - 1;
  static constexpr int maxPower = 22;
};

// Adds one digit to the mantissa of a short decimal; false when it would leave the exact range.
template <typename FloatField>
bool addMantissaDigit(uint64_t& mantissa, unsigned digit) {
  // Up to this bound any digit fits; only above it does the digit itself matter.
  constexpr uint64_t anyDigitFits = (ExactDecimal<FloatField>::maxMantissa - 9) / 10;
  if (mantissa > anyDigitFits && mantissa > (ExactDecimal<FloatField>::maxMantissa - digit) / 10)
    return false;
  mantissa = mantissa * 10 + digit;
  return true;
}

// Mantissa × 10^Power by one correctly rounded operation; false when the power is not exact.
template <typename FloatField>
bool scaleShortDecimal(uint64_t mantissa, int power, FloatField& value) {
  using Limits = ExactDecimal<FloatField>;
  if (power < -Limits::maxPower || power > Limits::maxPower) return false;
  // Exact: 10^27 < 2^64 * 2^27; the table holds the products the loop of multiplications gives.
  static constexpr auto scales = [] {
    std::array<FloatField, Limits::maxPower + 1> powers{};
    FloatField scale = 1;
    for (FloatField& p : powers) {
      p = scale;
      scale *= 10;
    }
    return powers;
  }();
  const FloatField scale = scales[static_cast<size_t>(power < 0 ? -power : power)];
  const FloatField M = static_cast<FloatField>(mantissa);
  value = power < 0 ? M / scale : M * scale;
  return true;
}

// A plain number in [P, End): a sign, digits with at most one Decimal among them, and an
// exponent (e or E), nothing else. False for anything else and for a number that the
// short-decimal conversion cannot take exactly, which the full reader then has to.
template <typename FloatField>
bool readShortDecimal(const char* p, const char* end, char decimal, FloatField& value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint64_t mantissa = 0;
  int power = 0;
  bool anyDigit = false;
  bool fraction = false;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (!addMantissaDigit<FloatField>(mantissa, static_cast<unsigned>(c - '0'))) return false;
      anyDigit = true;
      if (fraction) --power;
    } else if (c == decimal && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end) return false;
    int exponent = 0;
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9' || exponent > 1000) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    power += negativeExponent ? -exponent : exponent;
  }
  if (p != end || !scaleShortDecimal(mantissa, power, value)) return false;
  if (negative) value = -value;
  return true;
}

// The number typed most often: digits with at most one decimal separator and nothing else.
// With separators that none of the other steps of the reader touch, every step but the last
// leaves such a text as it is (a separator at its end is dropped, which adds no digit), so
// the short-decimal conversion of its digits is the reader's result. False leaves the text to
// the full reader.
template <typename FloatField>
bool plainShortDecimal(const QString& text, char16_t decimalSeparator, char16_t thousandSeparator,
                       FloatField& value) {
  if ((decimalSeparator != u'.' && decimalSeparator != u',') || thousandSeparator == decimalSeparator ||
      isDigit(thousandSeparator))
    return false;
  uint64_t mantissa = 0;
  int power = 0;
  int digits = 0;
  bool fraction = false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == decimalSeparator && !fraction) {
      fraction = true;
      continue;
    }
    if (!isDigit(u) || !addMantissaDigit<FloatField>(mantissa, static_cast<unsigned>(u - u'0'))) return false;
    ++digits;
    if (fraction) --power;
  }
  return digits > 0 && scaleShortDecimal(mantissa, power, value);
}

template <typename FloatField>
NumberReading readFloat(const QString& text, const FormatSettings& settings, FloatField& value) {
  constexpr NumberReading fail = NumberReading::NotANumber;
  value = 0;
  const char16_t thousandSeparator = settings.thousandSeparator.unicode();
  const char16_t decimalSeparator = settings.decimalSeparator.unicode();
  if (plainShortDecimal(text, decimalSeparator, thousandSeparator, value)) return NumberReading::Number;

  // Percent signs and thousand separators go first; brackets anywhere mark a negative. Taking
  // them out in one pass gives the same text as removing them in turn and trimming in between.
  bool negative = false;
  QVarLengthArray<char16_t, 128> chars;
  chars.reserve(text.size());
  for (QChar c : text) {
    if (c == u'%' || c == thousandSeparator) continue;
    if (c == u'(' || c == u')')
      negative = true;
    else
      chars.append(c.unicode());
  }
  // Then leading and trailing minus signs mark it.
  QStringView t = trimmed(QStringView(chars.constData(), chars.size()));
  while (!t.isEmpty() && t.front() == u'-') {
    t = t.sliced(1);
    negative = true;
  }
  while (!t.isEmpty() && t.back() == u'-') {
    t.chop(1);
    negative = true;
  }
  t = trimmed(t);
  if (t.isEmpty()) return fail;

  while (!t.isEmpty()) {
    const char16_t c = t.back().unicode();
    if (c != u'e' && c != u'E' && c != decimalSeparator && c != u'-' && c != u'+') break;
    t = trimmed(t.chopped(1));
  }
  if (t.isEmpty()) return fail;

  // Sign, digits with at most one decimal separator, and an optional exponent with digits.
  QVarLengthArray<char, 128> ascii;
  ascii.reserve(t.size() + 1);
  qsizetype i = 0;
  const qsizetype size = t.size();
  const auto at = [&](qsizetype index) { return t[index].unicode(); };
  while (i < size && at(i) == u' ') ++i;
  if (i < size && (at(i) == u'+' || at(i) == u'-')) ascii.append(static_cast<char>(at(i++)));
  int mantissaDigits = 0;
  bool separatorSeen = false;
  for (; i < size; ++i) {
    const char16_t c = at(i);
    if (isDigit(c)) {
      ascii.append(static_cast<char>(c));
      ++mantissaDigits;
    } else if (c == decimalSeparator && !separatorSeen) {
      ascii.append('.');
      separatorSeen = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return fail;
  if (i < size && (at(i) == u'e' || at(i) == u'E')) {
    ascii.append('e');
    ++i;
    if (i < size && (at(i) == u'+' || at(i) == u'-')) ascii.append(static_cast<char>(at(i++)));
    int exponentDigits = 0;
    for (; i < size && isDigit(at(i)); ++i, ++exponentDigits) ascii.append(static_cast<char>(at(i)));
    if (exponentDigits == 0) return fail;
  }
  while (i < size && at(i) == u' ') ++i;
  if (i != size) return fail;
  ascii.append('\0');

  FloatField Number = 0;
  if (!readShortDecimal(ascii.constData(), ascii.constData() + ascii.size() - 1, '.', Number)) {
    char* end = nullptr;
    Number = convertAscii<FloatField>(ascii.constData(), &end);
    if (end != ascii.constData() + ascii.size() - 1) return fail;
  }
  value = negative ? -Number : Number;
  // Beyond the range the reading is an infinity of the number's sign; results that underflow
  // to a subnormal or to zero are kept.
  if (std::isinf(Number) || std::isnan(Number)) return NumberReading::OutOfRange;
  return NumberReading::Number;
}

template <typename FloatField>
bool tryParseFloat(const QString& text, const FormatSettings& settings, FloatField& value) {
  if (readFloat(text, settings, value) == NumberReading::Number) return true;
  value = 0;
  return false;
}

// The integer scan shared by the decimal and hexadecimal readers: a sign, then "$", "x", "X",
// "0x" or "0X" for hexadecimal digits, else decimal ones. The scan stops at the first other
// character or before a digit that would leave the 64-bit range, keeping what it read.
struct IntegerScan {
  int64_t value = 0;
  bool wellFormed = false;
};

int hexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

IntegerScan scanInteger(QStringView text) {
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size && text[i] == u' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  bool hex = false;
  if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < size && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // Hexadecimal digits fill the whole 64-bit pattern; decimal ones stay within the signed range.
  const uint64_t limit = hex        ? std::numeric_limits<uint64_t>::max()
                         : negative ? uint64_t{1} << 63
                                    : (uint64_t{1} << 63) - 1;
  const unsigned base = hex ? 16 : 10;
  uint64_t magnitude = 0;
  int digits = 0;
  for (; i < size; ++i) {
    const int digit =
        hex ? hexDigitValue(text[i].unicode()) : (isDigit(text[i].unicode()) ? text[i].unicode() - u'0' : -1);
    if (digit < 0 || magnitude > (limit - static_cast<unsigned>(digit)) / base) break;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    ++digits;
  }
  IntegerScan scan;
  scan.value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
  scan.wellFormed = i == size && digits > 0;
  return scan;
}

QString decimalDigits(uint64_t magnitude) { return QString::number(magnitude); }

QString signedText(bool negative, bool plus, const QString& digits) {
  if (negative) return QChar(u'-') + digits;
  if (plus) return QChar(u'+') + digits;
  return digits;
}

uint64_t magnitudeOf(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

}  // namespace

bool readPlainDecimal(const char* p, const char* end, char decimal, Extended& value) {
  return readShortDecimal(p, end, decimal, value);
}

QString removeChar(const QString& text, QChar ch) {
  if (!text.contains(ch)) return text;
  QString result = text;
  result.remove(ch);
  return result;
}

QString stripThousandSeparators(const QString& text, const FormatSettings& settings) {
  return trim(removeChar(text, settings.thousandSeparator));
}

QString stripThousandSeparators(const QString& text) {
  return stripThousandSeparators(text, defaultFormatSettings());
}

QString stripNegativeMarks(const QString& text, bool& negative) {
  negative = false;
  QString t = trim(text);
  if (t.contains(u'(')) {
    t.remove(u'(');
    negative = true;
  }
  if (t.contains(u')')) {
    t.remove(u')');
    negative = true;
  }
  QStringView view = trimmed(t);
  while (view.startsWith(u'-')) {
    view = view.sliced(1);
    negative = true;
  }
  while (view.endsWith(u'-')) {
    view.chop(1);
    negative = true;
  }
  return trimmed(view).toString();
}

QString insertThousandSeparators(const QString& text, const FormatSettings& settings, bool lakhFormatting) {
  return insertThousandSeparators(text, NumberSeparators::of(settings), lakhFormatting);
}

// The text loses its separators and the blanks around it, and the part before the decimal
// separator gets them back: written from the decimal separator backwards, a separator before
// every fourth digit in a row (every third after the first group in lakh style); anything but
// a digit starts the count again.
QString insertThousandSeparators(const QString& text, NumberSeparators separators, bool lakhFormatting) {
  const char16_t thousand = separators.thousand.unicode();
  QVarLengthArray<char16_t, 64> chars;
  chars.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() != thousand) chars.append(c.unicode());
  const QStringView t = trimmed(QStringView(chars.constData(), chars.size()));
  if (t.isEmpty()) return QString();
  qsizetype point = t.indexOf(separators.decimal);
  if (point < 0) point = t.size();
  QVarLengthArray<char16_t, 128> grouped(2 * point);
  qsizetype start = grouped.size();
  int count = 0;
  int group = 3;
  for (qsizetype i = point - 1; i >= 0; --i) {
    const char16_t c = t[i].unicode();
    if (isDigit(c))
      ++count;
    else
      count = 0;
    if (count > group) {
      grouped[--start] = thousand;
      count = 1;
      if (lakhFormatting) group = 2;
    }
    grouped[--start] = c;
  }
  const qsizetype integerLength = grouped.size() - start;
  QString result(integerLength + t.size() - point, Qt::Uninitialized);
  std::copy(grouped.constData() + start, grouped.constData() + grouped.size(), result.data());
  std::copy(t.utf16() + point, t.utf16() + t.size(), result.data() + integerLength);
  return result;
}

QString insertThousandSeparators(const QString& text, bool lakhFormatting) {
  return insertThousandSeparators(text, defaultFormatSettings(), lakhFormatting);
}

NumberReading readExtended(const QString& text, const FormatSettings& settings, Extended& value) {
  return readFloat(text, settings, value);
}

bool tryParseExtended(const QString& text, const FormatSettings& settings, Extended& value) {
  return tryParseFloat(text, settings, value);
}

bool tryParseExtended(const QString& text, Extended& value) {
  return tryParseExtended(text, defaultFormatSettings(), value);
}

Extended parseExtended(const QString& text, const FormatSettings& settings) {
  Extended value;
  return tryParseExtended(text, settings, value) ? value : 0;
}

Extended parseExtended(const QString& text) { return parseExtended(text, defaultFormatSettings()); }

Extended parseExtendedDef(const QString& text, Extended defaultValue) {
  Extended value;
  return tryParseExtended(text, defaultFormatSettings(), value) ? value : defaultValue;
}

bool tryParseDouble(const QString& text, const FormatSettings& settings, double& value) {
  return tryParseFloat(text, settings, value);
}

bool tryParseDouble(const QString& text, double& value) {
  return tryParseDouble(text, defaultFormatSettings(), value);
}

double parseDouble(const QString& text, const FormatSettings& settings) {
  double value;
  return tryParseDouble(text, settings, value) ? value : 0;
}

double parseDouble(const QString& text) { return parseDouble(text, defaultFormatSettings()); }

bool tryParseInt(const QString& text, const FormatSettings& settings, int32_t& value) {
  value = 0;
  const QString t = stripThousandSeparators(text, settings);
  if (t.isEmpty()) return false;
  const IntegerScan scan = scanInteger(t);
  if (scan.value > std::numeric_limits<int32_t>::max()) {
    value = std::numeric_limits<int32_t>::max();
    return false;
  }
  if (scan.value < std::numeric_limits<int32_t>::min()) {
    value = std::numeric_limits<int32_t>::min();
    return false;
  }
  value = static_cast<int32_t>(scan.value);
  return scan.wellFormed;
}

bool tryParseInt(const QString& text, int32_t& value) {
  return tryParseInt(text, defaultFormatSettings(), value);
}

int32_t parseInt(const QString& text, const FormatSettings& settings) {
  int32_t value;
  tryParseInt(text, settings, value);
  return value;
}

int32_t parseInt(const QString& text) { return parseInt(text, defaultFormatSettings()); }

bool tryParseInt64(const QString& text, const FormatSettings& settings, int64_t& value) {
  value = 0;
  const QString t = stripThousandSeparators(text, settings);
  if (t.isEmpty()) return false;
  const IntegerScan scan = scanInteger(t);
  value = scan.value;
  return scan.wellFormed;
}

bool tryParseInt64(const QString& text, int64_t& value) {
  return tryParseInt64(text, defaultFormatSettings(), value);
}

int64_t parseInt64(const QString& text, const FormatSettings& settings) {
  int64_t value;
  tryParseInt64(text, settings, value);
  return value;
}

int64_t parseInt64(const QString& text) { return parseInt64(text, defaultFormatSettings()); }

bool tryParseHex(const QString& text, const FormatSettings& settings, uint32_t& value) {
  value = 0;
  QString t = stripThousandSeparators(text, settings);
  if (t.isEmpty()) return false;
  // Only a lower-case "0x" is taken off here; "0X" is left for the scan, which then stops.
  if (t.size() >= 2 && t[0] == u'0' && t[1] == u'x') t.remove(0, 2);
  if (!t.isEmpty() && t[0] != u'$') t.prepend(u'$');
  const IntegerScan scan = scanInteger(t);
  if (scan.value > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
    value = std::numeric_limits<uint32_t>::max();
    return false;
  }
  if (scan.value < 0) return false;
  value = static_cast<uint32_t>(scan.value);
  return scan.wellFormed;
}

bool tryParseHex(const QString& text, uint32_t& value) {
  return tryParseHex(text, defaultFormatSettings(), value);
}

uint32_t parseHex(const QString& text, const FormatSettings& settings) {
  uint32_t value;
  tryParseHex(text, settings, value);
  return value;
}

uint32_t parseHex(const QString& text) { return parseHex(text, defaultFormatSettings()); }

QString intToFormattedStr(int32_t value, const FormatSettings& settings, bool blankWhenZero,
                          bool showPlusSign) {
  return int64ToFormattedStr(value, settings, blankWhenZero, showPlusSign);
}

QString intToFormattedStr(int32_t value, bool blankWhenZero, bool showPlusSign) {
  return intToFormattedStr(value, defaultFormatSettings(), blankWhenZero, showPlusSign);
}

QString int64ToFormattedStr(int64_t value, const FormatSettings&, bool blankWhenZero, bool showPlusSign) {
  if (blankWhenZero && value == 0) return QString();
  return signedText(value < 0, showPlusSign && value > 0, decimalDigits(magnitudeOf(value)));
}

QString int64ToFormattedStr(int64_t value, bool blankWhenZero, bool showPlusSign) {
  return int64ToFormattedStr(value, defaultFormatSettings(), blankWhenZero, showPlusSign);
}

QString intToGroupedStr(int32_t value, const FormatSettings& settings, bool blankWhenZero,
                        bool lakhFormatting, bool showPlusSign) {
  return int64ToGroupedStr(value, settings, blankWhenZero, lakhFormatting, showPlusSign);
}

QString int64ToGroupedStr(int64_t value, const FormatSettings& settings, bool blankWhenZero,
                          bool lakhFormatting, bool showPlusSign) {
  if (blankWhenZero && value == 0) return QString();
  return signedText(value < 0, showPlusSign && value > 0,
                    groupDigitStr(decimalDigits(magnitudeOf(value)), settings, lakhFormatting));
}

QString intToZeroPaddedStr(int32_t value, int width, bool showPlusSign) {
  QString text = intToFormattedStr(value, defaultFormatSettings(), false, showPlusSign);
  const qsizetype length = text.size();
  QString sign;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    sign = text.front();
    text.remove(0, 1);
  }
  if (width < length)
    text.truncate(std::max(width, 0));
  else
    text.prepend(QString(width - length, u'0'));
  return sign + text;
}

QString intToHexStr(int32_t value, const FormatSettings&, bool blankWhenZero) {
  if (blankWhenZero && value == 0) return QString();
  return QString::number(static_cast<uint32_t>(value), 16).toUpper();
}

QString intToHexStr(int32_t value, bool blankWhenZero) {
  return intToHexStr(value, defaultFormatSettings(), blankWhenZero);
}

QString intToZeroPaddedHexStr(int32_t value, int width, const FormatSettings& settings, bool blankWhenZero) {
  if (blankWhenZero && value == 0) return QString(std::max(width, 0), u' ');
  QString text = intToHexStr(value, settings, false);
  if (width < text.size())
    text.truncate(std::max(width, 0));
  else
    text.prepend(QString(width - text.size(), u'0'));
  return text;
}

QString intToZeroPaddedHexStr(int32_t value, int width, bool blankWhenZero) {
  return intToZeroPaddedHexStr(value, width, defaultFormatSettings(), blankWhenZero);
}

QString scrambleStr(const QString& text, const QString& key) {
  if (key.isEmpty()) return text;
  QString result(text.size(), Qt::Uninitialized);
  qsizetype k = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    result[i] = QChar(static_cast<char16_t>((text[i].unicode() ^ key[k].unicode()) & 0xFF));
    if (++k == key.size()) k = 0;
  }
  return result;
}

QString leftStr(const QString& text, qsizetype n) {
  return n <= 0 ? QString() : text.first(std::min(n, text.size()));
}

QString rightStr(const QString& text, qsizetype n) {
  return n <= 0 ? QString() : text.last(std::min(n, text.size()));
}

QString strAfter(const QString& text, qsizetype n) {
  if (n <= 0) return text;
  return n >= text.size() ? QString() : text.sliced(n);
}

bool charInStr(QChar ch, const QString& text) { return text.contains(ch); }
