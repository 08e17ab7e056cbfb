/*
 * Keeps an angle as signed whole degrees, whole minutes and seconds, with a null state for an
 * angle that has never been set. Every write goes through one of two paths. build folds three
 * components into a signed count of seconds. setTotal splits a total in one unit back into
 * components: it truncates, carries rounding overflow upwards and puts the sign on the first
 * non-zero component. Readers call checkNotNull first. parse rewrites unit words and symbols to
 * the three default symbols, reads the number in front of each symbol and hands the parts to
 * build.
 */
#include "dms_angle.h"

#include <cmath>
#include <functional>
#include <limits>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/format_settings.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "math/compare.h"
#include "math/math_tools.h"
#include "text_tools.h"

namespace {

// The symbols parse rewrites every unit marking to, and the values setSymbol falls back to on
// empty text.
const QString DefaultDegreeSymbol = QStringLiteral("°");
const QString DefaultMinuteSymbol = QStringLiteral("'");
const QString DefaultSecondSymbol = QStringLiteral("\"");
// The typographic primes, which a pasted angle often carries.
const QString PrimeSymbol = QStringLiteral("′");
const QString DoublePrimeSymbol = QStringLiteral("″");

// Decimal places on the last unit when toString has no formatter.
constexpr uint8_t PlainDecimals = 4;

[[noreturn]] void raiseMath(ResMath Id) { throw MathError(getMathStr(Id)); }

int signOf(Extended x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

// A zero typed with a minus sign ("-0° 30'") still marks the angle negative.
bool negative(Extended x) { return x < 0 || (x == 0 && std::signbit(x)); }

// Empty text restores the default; a value equal to the stored one, ignoring case, keeps the
// stored spelling.
void setSymbol(QString& symbol, const QString& value, const QString& defaultValue) {
  if (value.isEmpty()) {
    symbol = defaultValue;
    return;
  }
  if (QString::compare(symbol, value, Qt::CaseInsensitive) == 0) return;
  symbol = value;
}

// Rewrites every occurrence of each text, ignoring case.
void replaceAll(QString& text, std::initializer_list<QString> from, const QString& to) {
  // Empty entries are skipped, and each text is replaced in list order.
  for (const QString& f : from)
    if (!f.isEmpty()) text.replace(f, to, Qt::CaseInsensitive);
}

// Runs of blanks become one blank, so that "12  30" reads as 12 and 30.
QString collapseBlanks(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
    if (c != u' ' || result.isEmpty() || result.back() != u' ') result.append(c);
  return result;
}

// The number written immediately before position End: digits, decimal separator, signs and
// exponent letters, walking backwards to the first other character.
QString numberBefore(const QString& text, qsizetype end, QChar decimalSeparator) {
  // For "12°30'" with End at the apostrophe (5), the walk passes '0' and '3' and stops at '°',
  // giving "30". It gives an empty text when a blank or symbol sits right before End.
  qsizetype start = end;
  while (start > 0) {
    const QChar c = text[start - 1];
    if (!(c.isDigit() || c == decimalSeparator || c == u'-' || c == u'+' || c == u'e' || c == u'E')) break;
    --start;
  }
  return text.mid(start, end - start);
}

// The rules of one reading: the separators and the number reader.
struct AngleReader {
  QChar thousandSeparator;
  QChar decimalSeparator;
  std::function<double(const QString&)> Number;
};

}  // namespace

// Goes through build, so the value is checked against the range like any other total.
DMSAngle::DMSAngle(int32_t value) { build(value, 0, 0); }

// Components may be out of range or signed freely; build turns them into one total and normalises
// it.
DMSAngle DMSAngle::create(int32_t vDegrees, int32_t vMinutes, double vSeconds) {
  DMSAngle a;
  a.build(vDegrees, vMinutes, vSeconds);
  return a;
}

DMSAngle DMSAngle::fromPointer(const void* pointer) {
  if (pointer != nullptr) throw Error(getGlobalStr(egtPointerMustBeNil));
  return DMSAngle();
}

DMSAngle DMSAngle::fromDegrees(Extended degrees) {
  DMSAngle a;
  a.setAsDegrees(degrees);
  return a;
}

// Called by every reader of the components and totals, so reading a null angle raises instead of
// returning the zeros it holds.
void DMSAngle::checkNotNull() const {
  if (m_null) throw Error(getGlobalStr(egtFieldIsNull));
}

int32_t DMSAngle::degrees() const {
  checkNotNull();
  return m_degrees;
}

int32_t DMSAngle::minutes() const {
  checkNotNull();
  return m_minutes;
}

double DMSAngle::seconds() const {
  checkNotNull();
  return m_seconds;
}

// A null angle holds 0, 0, 0, so setting one component on it gives, for example, 5° 0' 0".
void DMSAngle::setDegrees(int32_t value) {
  if (m_null || value != m_degrees) build(value, m_minutes, m_seconds);
}

void DMSAngle::setMinutes(int32_t value) {
  if (m_null || value != m_minutes) build(m_degrees, value, m_seconds);
}

void DMSAngle::setSeconds(double value) {
  // Seconds are compared with isDifferent at 1E-13, not exactly, so a value that is only nearly
  // the same rebuilds nothing.
  if (m_null || isDifferent(value, m_seconds, 1E-13, true)) build(m_degrees, m_minutes, value);
}

// Sums the magnitudes and applies sign() once. 0, -30, 0 in degrees is 0 + 30/60 = 0.5, times -1 =
// -0.5.
Extended DMSAngle::total(Unit unit) const {
  checkNotNull();
  const Extended d = std::fabs(static_cast<Extended>(m_degrees));
  const Extended M = std::fabs(static_cast<Extended>(m_minutes));
  const Extended s = std::fabs(static_cast<Extended>(m_seconds));
  Extended magnitude = 0;
  switch (unit) {
    case Unit::Seconds: magnitude = d * 3600 + M * 60 + s; break;
    case Unit::Minutes: magnitude = d * 60 + M + s / 60; break;
    case Unit::Degrees: magnitude = d + M / 60 + s / 3600; break;
  }
  return sign() * magnitude;
}

void DMSAngle::setTotal(Unit unit, Extended value) {
  // A total equal to the current one returns early and keeps the stored components exactly. The
  // NaN check follows, so NaN never reaches the decomposition.
  if (!m_null && !isDifferent(total(unit), value, 1E-17L, false)) return;
  if (std::isnan(value)) raiseMath(emtInvalidAngle);
  // The decomposition works on the magnitude, and the sign is put back at the end. In degrees,
  // 12.5042 gives d = 12, r = 0.5042·60 = 30.252, M = 30, s = 0.252·60 = 15.12.
  const int valueSign = signOf(value);
  const Extended x = std::fabs(value);
  Extended d = 0, r = 0, M = 0, s = 0;
  switch (unit) {
    case Unit::Seconds:
      d = std::trunc(x / 3600);
      r = std::fabs(x - d * 3600);
      M = std::trunc(r / 60);
      s = r - M * 60;
      break;
    case Unit::Minutes:
      d = std::trunc(x / 60);
      r = std::fabs(x - d * 60);
      M = std::trunc(r);
      s = (r - M) * 60;
      break;
    case Unit::Degrees:
      d = std::trunc(x);
      r = std::fabs(x - d) * 60;
      M = std::trunc(r);
      s = std::fabs(r - M) * 60;
      break;
  }
  // One below the limit, so that a carry from the minutes still fits (infinity lands here too).
  if (!(d < std::numeric_limits<int32_t>::max())) raiseMath(emtAngleTooLarge);
  // Each raise comes before these assignments, so a failed write leaves the stored components
  // untouched.
  m_null = false;
  m_degrees = static_cast<int32_t>(d);
  m_minutes = static_cast<int32_t>(M);
  m_seconds = static_cast<double>(s);
  // A zero total stays 0, 0, 0, and a negative zero loses its sign here.
  if (sign() == 0) return;
  // Seconds that round up to 60 in double precision carry into the minutes, and those into the
  // degrees.
  if (m_seconds >= 60) {
    m_seconds -= 60;
    ++m_minutes;
  }
  if (m_minutes >= 60) {
    m_minutes -= 60;
    ++m_degrees;
  }
  // The sign goes to the first non-zero component: -0.5 degrees becomes 0, -30, 0.
  if (valueSign < 0) {
    if (m_degrees > 0)
      m_degrees = -m_degrees;
    else if (m_minutes > 0)
      m_minutes = -m_minutes;
    else
      m_seconds = -m_seconds;
  }
}

// The first component in the order checked that is negative decides the sign, and the later ones
// are taken as magnitudes. -12, 30, 15 gives -43200 - 1800 - 15 = -45015, which setTotal splits
// back into -12, 30, 15. 1, 75, 0 gives 8100 seconds, which splits into 2, 15, 0.
void DMSAngle::build(Extended d, Extended M, Extended s) {
  Extended seconds;
  if (negative(d))
    seconds = d * 3600 - M * 60 - s;
  else if (d == 0 && negative(M))
    seconds = M * 60 - s;
  else if (d == 0 && M == 0)
    seconds = s;
  else
    seconds = d * 3600 + M * 60 + s;
  // A null angle holds 0, so a total of 0 leaves nothing to decompose; the angle still becomes 0.
  const bool wasNull = m_null;
  // Clearing the flag first lets total() run inside setTotal on an angle that was null.
  m_null = false;
  // On a raise the null flag is put back, so a failed build leaves a null angle null.
  try {
    setTotal(Unit::Seconds, seconds);
  } catch (...) {
    m_null = wasNull;
    throw;
  }
}

Extended DMSAngle::asSeconds() const { return total(Unit::Seconds); }
void DMSAngle::setAsSeconds(Extended value) { setTotal(Unit::Seconds, value); }
Extended DMSAngle::asMinutes() const { return total(Unit::Minutes); }
void DMSAngle::setAsMinutes(Extended value) { setTotal(Unit::Minutes, value); }
Extended DMSAngle::asDegrees() const { return total(Unit::Degrees); }
void DMSAngle::setAsDegrees(Extended value) { setTotal(Unit::Degrees, value); }
// The round trip goes through double, so it carries less precision than the Extended totals.
Extended DMSAngle::asRadians() const { return degToRad(static_cast<double>(asDegrees())); }

void DMSAngle::setAsRadians(Extended value) { setTotal(Unit::Degrees, radToDeg(static_cast<double>(value))); }

void DMSAngle::setSymbolDegree(const QString& value) {
  setSymbol(m_degreeSymbol, value, DefaultDegreeSymbol);
}
void DMSAngle::setSymbolMinute(const QString& value) {
  setSymbol(m_minuteSymbol, value, DefaultMinuteSymbol);
}
void DMSAngle::setSymbolSecond(const QString& value) {
  setSymbol(m_secondSymbol, value, DefaultSecondSymbol);
}

// Mirrors the sign rule of setTotal: the first non-zero component decides.
int DMSAngle::sign() const {
  if (m_null) return 0;
  if (m_degrees != 0) return m_degrees > 0 ? 1 : -1;
  if (m_minutes != 0) return m_minutes > 0 ? 1 : -1;
  return signOf(m_seconds);
}

bool DMSAngle::isZero() const { return !m_null && m_degrees == 0 && m_minutes == 0 && m_seconds == 0; }

// Every form is derived from the decimal degrees, not from the stored components.
QString DMSAngle::toString(DMSAngleType angleType, WhenZero blankWhenZero) const {
  if (m_null) return getGlobalStr(egtEmpty);
  if (blankWhenZero == wzDisplayBlank && isZero()) return QString();
  const FormatSettings& settings = defaultFormatSettings();
  const double v = static_cast<double>(asDegrees());
  QString d, M, s;
  switch (angleType) {
    case atDMS:
      splitToUnitStrs(v, 60, 60, settings, PlainDecimals, {}, d, M, s);
      return d + m_degreeSymbol + u' ' + M + m_minuteSymbol + u' ' + s + m_secondSymbol;
    case atDM:
      splitToUnitStrs(v, 60, settings, PlainDecimals, {}, d, M);
      return d + m_degreeSymbol + u' ' + M + m_minuteSymbol;
    case atDegrees: return doubleToFixedStr(v, settings, PlainDecimals) + m_degreeSymbol;
    case atRadians: return doubleToFixedStr(static_cast<double>(asRadians()), settings, PlainDecimals);
  }
  // Reached only for a value outside the four enumerators.
  return QString();
}

QString DMSAngle::toString(const FloatFormatter* formatter, DMSAngleType angleType) const {
  // Without a formatter the plain text always shows zero rather than blanking it.
  if (formatter == nullptr) return toString(angleType, wzDisplayZero);
  if (m_null) return getGlobalStr(egtEmpty);
  if (formatter->getBlankWhenZero() && isZero()) return QString();
  const double v = static_cast<double>(asDegrees());
  QString d, M, s;
  switch (angleType) {
    case atDMS:
      formatter->doubleToStrings(v, 60, 60, d, M, s);
      return d + m_degreeSymbol + u' ' + M + m_minuteSymbol + u' ' + s + m_secondSymbol;
    case atDM: formatter->doubleToStrings(v, 60, d, M); return d + m_degreeSymbol + u' ' + M + m_minuteSymbol;
    case atDegrees: return formatter->doubleToStr(v) + m_degreeSymbol;
    case atRadians: return formatter->doubleToStr(static_cast<double>(asRadians()));
  }
  return QString();
}

void DMSAngle::parse(const QString& s, DMSAngleType angleType) { parse(s, nullptr, angleType); }

void DMSAngle::parse(const QString& s, const FloatFormatter* formatter, DMSAngleType angleType) {
  // A radians reading bypasses all symbol handling.
  if (angleType == atRadians) {
    setAsRadians(formatter != nullptr ? formatter->strToExtended(s) : parseExtended(s));
    return;
  }
  const FormatSettings settings =
      formatter != nullptr ? formatter->getFormatSettings() : defaultFormatSettings();
  // One number reader for every part, so the formatter or the regional settings decide how each
  // number reads.
  const auto Number = [&](const QString& text) {
    return formatter != nullptr ? formatter->strToDouble(text) : parseDouble(text, settings);
  };

  QString t = s;
  // Thousand separators are removed before any search, so "1,234" reads as one number where ','
  // groups thousands.
  t.remove(settings.thousandSeparator);
  t = collapseBlanks(trimBlanks(t));

  // Every way of writing a unit becomes one of the three default symbols.
  const QString degree = DefaultDegreeSymbol;
  const QString minute = DefaultMinuteSymbol;
  const QString second = DefaultSecondSymbol;
  const QString blank = QStringLiteral(" ");
  // The blank-prefixed forms go first, so "12 °" becomes "12°" and numberBefore finds the digits
  // right before the symbol.
  replaceAll(t, {blank + m_secondSymbol, blank + DoublePrimeSymbol}, second);
  replaceAll(t, {blank + m_minuteSymbol, blank + PrimeSymbol}, minute);
  replaceAll(t, {blank + m_degreeSymbol}, degree);
  // Seconds come before minutes, so a second symbol that contains the minute symbol is replaced
  // before the minute pass can split it.
  replaceAll(t, {m_secondSymbol, DoublePrimeSymbol}, second);
  replaceAll(t, {m_minuteSymbol, PrimeSymbol}, minute);
  replaceAll(t, {m_degreeSymbol}, degree);
  // Within each list the longer words come before their prefixes, so "degrees" does not become
  // "°rees".
  replaceAll(t,
             {QStringLiteral(" degrees"), QStringLiteral("degrees"), QStringLiteral(" degree"),
              QStringLiteral("degree"), QStringLiteral(" degs"), QStringLiteral("degs"),
              QStringLiteral(" deg"), QStringLiteral("deg")},
             degree);
  replaceAll(t,
             {QStringLiteral(" minutes"), QStringLiteral("minutes"), QStringLiteral(" minute"),
              QStringLiteral("minute"), QStringLiteral(" mins"), QStringLiteral("mins"),
              QStringLiteral(" min"), QStringLiteral("min")},
             minute);
  replaceAll(t,
             {QStringLiteral(" seconds"), QStringLiteral("seconds"), QStringLiteral(" second"),
              QStringLiteral("second"), QStringLiteral(" secs"), QStringLiteral("secs"),
              QStringLiteral(" sec"), QStringLiteral("sec")},
             second);
  // Single letters come last, after the words that contain them ("seconds" has a 'd') have already
  // been replaced.
  replaceAll(t, {QStringLiteral(" d"), QStringLiteral("d")}, degree);
  replaceAll(t, {QStringLiteral(" m"), QStringLiteral("m")}, minute);
  replaceAll(t, {QStringLiteral(" s"), QStringLiteral("s")}, second);

  // Only the first occurrence of each symbol counts.
  const qsizetype positions[3] = {t.indexOf(degree), t.indexOf(minute), t.indexOf(second)};
  double parts[3] = {0, 0, 0};
  // With no symbol at all, "12 30.25" gives 12 and 30.25. The third number takes the whole
  // remainder, blanks and all.
  if (positions[0] < 0 && positions[1] < 0 && positions[2] < 0) {
    // Blank-separated numbers: degrees, then minutes, then seconds.
    QString rest = t;
    for (int unit = 0; unit < 3 && !rest.isEmpty(); ++unit) {
      const qsizetype blank = unit < 2 ? rest.indexOf(u' ') : -1;
      parts[unit] = Number(blank < 0 ? rest : rest.left(blank));
      rest = blank < 0 ? QString() : rest.mid(blank + 1);
    }
  } else {
    // last ends as the unit whose symbol sits furthest right. "12°30" gives positions {2, -1, -1},
    // parts[0] = 12 and last = 0.
    int last = -1;
    for (int unit = 0; unit < 3; ++unit) {
      if (positions[unit] < 0) continue;
      parts[unit] = Number(numberBefore(t, positions[unit], settings.decimalSeparator));
      if (last < 0 || positions[unit] > positions[last]) last = unit;
    }
    // An unmarked number after the last symbol is the next smaller unit, when that unit has no
    // symbol of its own: "12°30" is 12° 30'.
    const int next = last + 1;
    if (next < 3 && positions[next] < 0) {
      // Skips the one-character default symbol and reads what follows it; after a seconds symbol
      // nothing more is read.
      const QString tail = trimBlanks(t.mid(positions[last] + 1));
      if (!tail.isEmpty()) parts[next] = Number(tail);
    }
  }
  // build normalises the parts, so "12 75" reads as 13° 15'.
  build(parts[0], parts[1], parts[2]);
}

// Compares decimal degrees, so a null operand raises through checkNotNull.
bool operator<(const DMSAngle& a, const DMSAngle& b) { return a.asDegrees() < b.asDegrees(); }
