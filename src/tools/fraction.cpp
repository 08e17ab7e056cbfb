#include "fraction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/format_settings.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "math/compare.h"
#include "text_tools.h"

namespace {

// Decimal places a value keeps when it becomes a fraction.
constexpr int FloatPlaces = 8;

// Products of a numerator and a denominator are exact in 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

[[noreturn]] void raiseMath(ResMath Id) { throw MathError(getMathStr(Id)); }

bool fitsInt64(Int128 value) {
  return value >= std::numeric_limits<int64_t>::min() && value <= std::numeric_limits<int64_t>::max();
}

// A result of the parts' arithmetic, which must be a numerator again.
int64_t checkedNumerator(Int128 value) {
  if (!fitsInt64(value)) raiseMath(emtInvalidValue);
  return static_cast<int64_t>(value);
}

// w·d + p for a non-negative whole part, w·d − p for a negative one (|p| < 2^64); exact where
// the result can be a numerator. Beyond ±2^126 it never can, and w·d is held there so that
// adding p cannot overflow.
Int128 compose(int64_t whole, uint64_t den, Int128 part) {
  constexpr Int128 far = static_cast<Int128>(1) << 126;
  const Int128 base = std::clamp<Int128>(static_cast<Int128>(whole) * den, -far, far);
  return whole < 0 ? base - part : base + part;
}

uint64_t magnitude(int64_t value) {
  return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Smallest terms; the sign stays on the numerator, 0/d becomes 0/1, n/0 stays.
void reduce64(int64_t& num, uint64_t& den) {
  if (den == 0) return;
  if (num == 0) {
    den = 1;
    return;
  }
  const uint64_t g = std::gcd(magnitude(num), den);
  if (g < 2) return;
  num = static_cast<int64_t>(static_cast<Int128>(num) / g);
  den /= g;
}

// Fraction (|Fraction| < 1) times 10^Places, rounded to a whole number with halves to even,
// from the exact binary value: its significand times the power is exact in 128 bits.
int64_t scaledFraction(Extended fraction, int places) {
  int exp = 0;
  const Extended mantissa = std::frexp(std::fabs(fraction), &exp);
  // Below 2^-35 even 10^8 times the value is less than one half.
  if (fraction == 0 || exp < -35) return 0;
  const auto significand = static_cast<uint64_t>(std::ldexp(mantissa, 64));
  uint64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  // |Fraction| = Significand · 2^(Exp − 64), and 64 − Exp ≤ 99.
  const int shift = 64 - exp;
  const UInt128 product = static_cast<UInt128>(significand) * power;
  UInt128 whole = product >> shift;
  const UInt128 rest = product - (whole << shift);
  const UInt128 Half = static_cast<UInt128>(1) << (shift - 1);
  if (rest > Half || (rest == Half && (whole & 1) != 0)) ++whole;
  const auto scaled = static_cast<int64_t>(whole);
  return fraction < 0 ? -scaled : scaled;
}

// The numbers of a fraction's text: the leading one as the formatter writes it, the others with
// its grouping only (a plus sign or a blank on "3" of "1 3/4" would read wrongly).
QString leadingText(const IntegerFormatter* formatter, int64_t value) {
  return formatter != nullptr ? formatter->int64ToStr(value) : QString::number(value);
}

QString partText(const IntegerFormatter* formatter, uint64_t value) {
  // The grouping routines take signed numbers; a denominator beyond them is written plain.
  if (formatter == nullptr || value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return QString::number(value);
  const FormatSettings settings = formatter->getFormatSettings();
  if (formatter->getShowThousands())
    return int64ToGroupedStr(static_cast<int64_t>(value), settings, false, formatter->getLakhFormatting(),
                             false);
  return int64ToFormattedStr(static_cast<int64_t>(value), settings, false, false);
}

// The text reader shared by both Parse overloads.
struct FractionReader {
  QChar thousandSeparator;
  const IntegerFormatter* formatter;  // none: parseInt64 with the regional settings
  bool everyBlankSeparates;           // the formatter's reading ignores no blank

  int64_t intField(const QString& text) const {
    return formatter != nullptr ? formatter->strToInt64(text) : parseInt64(text);
  }

  // A reader raises nothing: a mixed number whose numerator leaves the range is clamped to it.
  static Fraction mixed(int64_t whole, int64_t part, uint64_t den) {
    const Int128 num = std::clamp<Int128>(compose(whole, den, part), std::numeric_limits<int64_t>::min(),
                                          std::numeric_limits<int64_t>::max());
    return Fraction::create(static_cast<int64_t>(num), den);
  }

  Fraction read(const QString& text) const {
    QString s = text;
    s.remove(thousandSeparator);
    s = trimBlanks(s);
    if (s.isEmpty()) return Fraction::create(0, 1);

    const qsizetype slash = s.indexOf(u'/');
    qsizetype space = s.indexOf(u' ');
    if (!everyBlankSeparates && space >= 0 && slash >= 0) {
      // "3/ 4" and "3 /4" both mean 3/4 here.
      if (space > slash || trimBlanks(s.mid(space, slash - space)).isEmpty()) space = -1;
    }

    if (slash >= 0 && space < 0)
      return Fraction::create(intField(s.left(slash)), magnitude(intField(s.mid(slash + 1))));
    if (slash < 0 && space < 0) return Fraction::create(intField(s), 1);
    if (slash < 0) return mixed(intField(s.left(space)), intField(s.mid(space + 1)), 1);

    // Whole part, blank, numerator, slash, denominator. Without a slash after the blank the
    // rest is all denominator, as in "3/ 4" read with every blank separating (3 and 0/4). The
    // denominator is taken as its unsigned pattern here, as typed.
    const int64_t whole = intField(s.left(space));
    const QString rest = trimBlanks(s.mid(space + 1));
    const qsizetype restSlash = rest.indexOf(u'/');
    const QString numText = restSlash >= 0 ? rest.left(restSlash) : QString();
    const QString denText = trimBlanks(restSlash >= 0 ? rest.mid(restSlash + 1) : rest);
    const int64_t den = denText.isEmpty() ? 1 : intField(denText);
    return mixed(whole, intField(numText), static_cast<uint64_t>(den));
  }
};

}  // namespace

Fraction Fraction::create(int64_t vNumerator, uint64_t vDenominator) {
  Fraction f;
  f.store(vNumerator, vDenominator);
  return f;
}

Fraction Fraction::createMixed(int64_t vWholePart, uint64_t vNumerator, uint64_t vDenominator) {
  return create(checkedNumerator(compose(vWholePart, vDenominator, vNumerator)), vDenominator);
}

Fraction Fraction::fromPointer(const void* pointer) {
  if (pointer != nullptr) throw Error(getGlobalStr(egtPointerMustBeNil));
  return Fraction();
}

Fraction Fraction::fromFloat(Extended value) {
  Fraction f;
  f.setAsFloat(value);
  return f;
}

void Fraction::store(int64_t numerator, uint64_t denominator) {
  m_null = false;
  m_numerator = numerator;
  m_denominator = denominator;
}

void Fraction::checkNotNull() const {
  if (m_null) throw Error(getGlobalStr(egtFieldIsNull));
}

int64_t Fraction::numerator() const {
  checkNotNull();
  return m_numerator;
}

void Fraction::setNumerator(int64_t value) {
  if (m_null) m_denominator = 1;
  m_null = false;
  m_numerator = value;
}

uint64_t Fraction::denominator() const {
  checkNotNull();
  return m_denominator;
}

void Fraction::setDenominator(uint64_t value) {
  if (m_null) m_numerator = 1;
  m_null = false;
  m_denominator = value;
}

int64_t Fraction::wholePart() const {
  checkNotNull();
  if (m_denominator == 0) raiseMath(emtDivideByZero);
  return static_cast<int64_t>(static_cast<Int128>(m_numerator) / m_denominator);
}

void Fraction::setWholePart(int64_t value) {
  if (m_null) {
    store(value, 1);
    return;
  }
  m_numerator = checkedNumerator(compose(value, m_denominator, numeratorPart()));
}

int64_t Fraction::numeratorPart() const {
  checkNotNull();
  if (m_denominator == 0) raiseMath(emtDivideByZero);
  const Int128 remainder = static_cast<Int128>(m_numerator) % m_denominator;
  // Only -2^63 over a denominator above 2^63 leaves 2^63, one more than a numerator holds.
  return checkedNumerator(remainder < 0 ? -remainder : remainder);
}

void Fraction::setNumeratorPart(int64_t value) {
  if (m_null) {
    m_null = false;
    m_numerator = value;
    return;
  }
  m_numerator = checkedNumerator(compose(wholePart(), m_denominator, value));
}

Extended Fraction::asFloat() const {
  checkNotNull();
  if (m_denominator == 0) raiseMath(emtDivideByZero);
  // Both parts are exact in the 64-bit significand: one rounding, that of the division.
  return static_cast<Extended>(m_numerator) / static_cast<Extended>(m_denominator);
}

void Fraction::setAsFloat(Extended value) {
  // Writing back the fraction's own value keeps it (1/3 is not turned into 33333333/100000000).
  if (!m_null && m_denominator != 0 && !isDifferent(asFloat(), value, 1E-17L, false)) return;
  if (!std::isfinite(value)) raiseMath(emtInvalidValue);
  const Extended whole = std::trunc(value);
  // 2^63: the first whole number a 64-bit numerator cannot hold (-2^63 it can).
  constexpr Extended limit = 9223372036854775808.0L;
  if (whole < -limit || whole >= limit) raiseMath(emtInvalidValue);
  const auto wholeNumber = static_cast<int64_t>(whole);
  const Extended fraction = value - whole;  // exact
  // Eight places when the result fits 64 bits, else as many as fit (a large whole part times a
  // denominator of 10^8 would leave the range).
  uint64_t scale = 1;
  for (int i = 0; i < FloatPlaces; ++i) scale *= 10;
  for (int places = FloatPlaces; places >= 0; --places, scale /= 10) {
    int64_t num = scaledFraction(fraction, places);
    uint64_t den = scale;
    reduce64(num, den);
    const Int128 total = static_cast<Int128>(wholeNumber) * den + num;
    if (fitsInt64(total)) {
      store(static_cast<int64_t>(total), den);
      return;
    }
  }
  // A whole number with a fraction that rounds up past the last one (2^63 − 0.25).
  raiseMath(emtInvalidValue);
}

void Fraction::reduce() {
  if (m_null) return;
  reduce64(m_numerator, m_denominator);
}

void Fraction::invert() {
  if (m_null) return;
  const uint64_t den = m_denominator;
  const bool negative = m_numerator < 0;
  const int64_t num = checkedNumerator(negative ? -static_cast<Int128>(den) : static_cast<Int128>(den));
  m_denominator = magnitude(m_numerator);
  m_numerator = num;
}

int Fraction::sign() const {
  if (m_null || m_numerator == 0) return 0;
  return m_numerator > 0 ? 1 : -1;
}

QString Fraction::toString(FractionType fractionType, WhenZero blankWhenZero) const {
  if (m_null) return getGlobalStr(egtEmpty);
  if (blankWhenZero == wzDisplayBlank && m_numerator == 0) return QString();
  return toString(static_cast<const IntegerFormatter*>(nullptr), fractionType);
}

QString Fraction::toString(const IntegerFormatter* formatter, FractionType fractionType) const {
  if (m_null) return getGlobalStr(egtEmpty);
  if (m_numerator == 0)
    return formatter != nullptr && formatter->getBlankWhenZero() ? QString() : QStringLiteral("0");
  if (m_denominator == 1) return leadingText(formatter, m_numerator);
  // A zero denominator has no whole part; such a fraction shows as typed.
  if (fractionType == ftMixedFraction && m_denominator != 0) {
    const int64_t whole = wholePart();
    if (whole != 0)
      return leadingText(formatter, whole) + u' ' + partText(formatter, magnitude(numeratorPart())) + u'/' +
             partText(formatter, m_denominator);
  }
  return leadingText(formatter, m_numerator) + u'/' + partText(formatter, m_denominator);
}

void Fraction::parse(const QString& s) {
  *this = FractionReader{defaultFormatSettings().thousandSeparator, nullptr, false}.read(s);
}

void Fraction::parse(const QString& s, const IntegerFormatter* formatter) {
  if (formatter == nullptr) {
    parse(s);
    return;
  }
  *this = FractionReader{formatter->getFormatSettings().thousandSeparator, formatter, true}.read(s);
}

void Fraction::readText(const QString& s, const FloatFormatter* floatFormatter,
                        const IntegerFormatter* integerFormatter) {
  const QChar decimalSeparator = floatFormatter != nullptr
                                     ? floatFormatter->getFormatSettings().decimalSeparator
                                     : defaultFormatSettings().decimalSeparator;
  if (s.contains(decimalSeparator)) {
    setAsFloat(floatFormatter != nullptr ? floatFormatter->strToExtended(s) : parseExtended(s));
    return;
  }
  parse(s, integerFormatter);
}

bool operator<(const Fraction& a, const Fraction& b) { return a.asFloat() < b.asFloat(); }

Fraction fractionFromText(const QString& text, const FloatFormatter* formatter) {
  Fraction f;
  f.readText(text, formatter, formatter);
  return f;
}
