/*
 * Holds the formatting record and builds number texts from it. TQorFormatSettings keeps a
 * FormatSettings record with a regional flag and a locale name; every BaseDataFormatter owns one,
 * and formatRecord decides whether a conversion uses that record or one a custom-formatting hook
 * writes. IntegerFormatter adds sign and grouping switches, FloatFormatter decimals, trimming and
 * a scientific range, and both pass the chosen record and switches to the writers in number_text
 * and float_to_text. The currency, percent and null formatters keep their own switches and reset
 * to their own defaults.
 */
#include "formatters.h"

#include <QLocale>
#include <cmath>

#include "float_to_text.h"
#include "foundation/resources_globals.h"
#include "math/compare.h"
#include "number_text.h"

namespace {

bool sameRecord(const FormatSettings& a, const FormatSettings& b) { return sameFormatSettings(a, b); }

// Whether a magnitude lies outside [sciMin, sciMax] beyond the comparison tolerance.
bool outsideSciRange(Extended magnitude, double sciMin, double sciMax) {
  // Strictly beyond, with a tolerance of 1E-17: with sciMax 1E6 a magnitude of exactly 1E6 is not
  // outside, so it stays in the fixed form.
  return isGreater(magnitude, static_cast<Extended>(sciMax), 1E-17L) ||
         isLess(magnitude, static_cast<Extended>(sciMin), 1E-17L);
}

// The double overload uses the coarser tolerance 1E-13.
bool outsideSciRange(double magnitude, double sciMin, double sciMax) {
  return isGreater(magnitude, sciMax, 1E-13) || isLess(magnitude, sciMin, 1E-13);
}

}  // namespace

// ---- TQorFormatSettings ----

TQorFormatSettings::TQorFormatSettings() { reset(); }

// Defaults: the default record, regional on, no locale name.
void TQorFormatSettings::reset() {
  m_settings = defaultFormatSettings();
  m_useRegional = true;
  m_localeName.clear();
}

void TQorFormatSettings::setFormatSettings(const FormatSettings& value) {
  // An equal record changes nothing, not even the flag: setting the default record while regional
  // leaves useRegional on.
  if (sameRecord(m_settings, value)) return;
  m_settings = value;
  m_useRegional = false;
}

void TQorFormatSettings::setUseRegional(bool value) {
  if (value == m_useRegional) return;
  m_useRegional = value;
  // Switching on replaces the record with the defaults; switching off keeps the current record as
  // the explicit one.
  if (value) m_settings = defaultFormatSettings();
}

void TQorFormatSettings::setLocaleName(const QString& value) {
  if (value == m_localeName) return;
  // The empty name clears the stored name and returns to the regional defaults.
  if (value.isEmpty()) {
    m_localeName.clear();
    setUseRegional(true);
    return;
  }
  // Set here too because setFormatSettings returns early when the locale's record equals the held
  // one, which would leave regional on.
  m_useRegional = false;
  m_localeName = value;
  setFormatSettings(FormatSettings::fromLocale(QLocale(value)));
}

uint8_t TQorFormatSettings::currencyFormat() const {
  // Codes above 3 all read as 4; a stored 7 gives 4.
  return m_settings.currencyFormat > 3 ? uint8_t{4} : m_settings.currencyFormat;
}

uint8_t TQorFormatSettings::negCurrencyFormat() const {
  // Codes above 15 all read as 16; a stored 20 gives 16.
  return m_settings.negCurrFormat > 15 ? uint8_t{16} : m_settings.negCurrFormat;
}

// ---- BaseDataFormatter ----

BaseDataFormatter::BaseDataFormatter() : m_settings(std::make_unique<TQorFormatSettings>()) {
  // The qualified call runs this class's reset; each derived constructor runs its own reset again,
  // which chains back down to this one.
  BaseDataFormatter::reset();
}

void BaseDataFormatter::reset() {
  m_blankWhenZero = false;
  if (m_settings) m_settings->reset();
}

void BaseDataFormatter::setBlankWhenZero(bool value) { assign(m_blankWhenZero, value); }

FormatSettings BaseDataFormatter::getFormatSettings() const {
  FormatSettings scratch;
  return formatRecord(scratch);
}

// With a hook the whole record comes from the hook writing into the caller's scratch, which starts
// default-constructed; the returned reference then points at scratch, so the caller must keep
// scratch alive while it uses the result.
const FormatSettings& BaseDataFormatter::formatRecord(FormatSettings& scratch) const {
  if (!m_onCustomFormatting) return m_settings->settings();
  m_onCustomFormatting(const_cast<BaseDataFormatter*>(this), scratch);
  return scratch;
}

NumberSeparators BaseDataFormatter::formatSeparators() const {
  // Without a hook the separators come straight from the held record, with no scratch copy.
  if (!m_onCustomFormatting) return NumberSeparators::of(m_settings->settings());
  FormatSettings scratch;
  return NumberSeparators::of(formatRecord(scratch));
}

bool BaseDataFormatter::usingDefaults() const {
  // Only the record is compared; the regional flag and locale name are not checked.
  return !m_blankWhenZero && sameRecord(m_settings->settings(), defaultFormatSettings());
}

// ---- IntegerFormatter ----

IntegerFormatter::IntegerFormatter() { IntegerFormatter::reset(); }

void IntegerFormatter::reset() {
  BaseDataFormatter::reset();
  m_showPlusSign = false;
  m_showThousands = false;
  m_lakhFormatting = false;
}

bool IntegerFormatter::usingDefaults() const {
  return BaseDataFormatter::usingDefaults() && !m_showPlusSign && !m_showThousands && !m_lakhFormatting;
}

void IntegerFormatter::setShowPlusSign(bool value) { assign(m_showPlusSign, value); }

// Lakh grouping implies thousands grouping: clearing showThousands also clears lakh, and one
// notification covers both.
void IntegerFormatter::setShowThousands(bool value) {
  if (value == m_showThousands) return;
  m_showThousands = value;
  if (!value) m_lakhFormatting = false;
  notifyChange();
}

void IntegerFormatter::setLakhFormatting(bool value) {
  if (value == m_lakhFormatting) return;
  m_lakhFormatting = value;
  // Setting lakh switches thousands grouping on, keeping the same rule from the other side.
  if (value) m_showThousands = true;
  notifyChange();
}

QString IntegerFormatter::intToStr(int32_t value) const {
  FormatSettings scratch;
  const FormatSettings& record = formatRecord(scratch);
  // The lakh switch is only read in the grouped branch.
  if (getShowThousands())
    return intToGroupedStr(value, record, getBlankWhenZero(), getLakhFormatting(), getShowPlusSign());
  return intToFormattedStr(value, record, getBlankWhenZero(), getShowPlusSign());
}

QString IntegerFormatter::int64ToStr(int64_t value) const {
  FormatSettings scratch;
  const FormatSettings& record = formatRecord(scratch);
  if (getShowThousands())
    return int64ToGroupedStr(value, record, getBlankWhenZero(), getLakhFormatting(), getShowPlusSign());
  return int64ToFormattedStr(value, record, getBlankWhenZero(), getShowPlusSign());
}

int32_t IntegerFormatter::strToInt(const QString& valueStr) const {
  // The parsers get a copy of the record, the hook's when one is set.
  return parseInt(valueStr, getFormatSettings());
}

int64_t IntegerFormatter::strToInt64(const QString& valueStr) const {
  return parseInt64(valueStr, getFormatSettings());
}

uint32_t IntegerFormatter::hexToFixedUInt(const QString& valueStr) const {
  return parseHex(valueStr, getFormatSettings());
}

QString IntegerFormatter::fixedUIntToHex(uint32_t value) const {
  // The bits pass through as int32_t, so 0xFFFFFFFF reaches the writer as -1.
  return intToHexStr(static_cast<int32_t>(value), getFormatSettings(), getBlankWhenZero());
}

QString IntegerFormatter::fixedUIntToZeroHex(uint32_t value, int length) const {
  return intToZeroPaddedHexStr(static_cast<int32_t>(value), length, getFormatSettings(), getBlankWhenZero());
}

// ---- FloatFormatter ----

FloatFormatter::FloatFormatter() { FloatFormatter::reset(); }

void FloatFormatter::reset() {
  IntegerFormatter::reset();
  // Float defaults: 4 decimals, scientific range off, the default bounds.
  m_decimalPlaces = 4;
  m_trimTrailingZeroes = false;
  m_leadingZeroes = false;
  m_sciRange = false;
  m_sciMin = DefaultSciMin;
  m_sciMax = DefaultSciMax;
  m_bracketsForNegative = false;
}

bool FloatFormatter::usingDefaults() const {
  // The bounds are compared within 1E-13, so bounds that differ from the defaults by less still
  // count as defaults.
  return IntegerFormatter::usingDefaults() && m_decimalPlaces == 4 && !m_trimTrailingZeroes &&
         !m_leadingZeroes && !m_sciRange && isSame(DefaultSciMax, m_sciMax, 1E-13, false) &&
         isSame(DefaultSciMin, m_sciMin, 1E-13, false) && !m_bracketsForNegative;
}

void FloatFormatter::setDecimalPlaces(uint8_t value) { assign(m_decimalPlaces, value); }
void FloatFormatter::setTrimTrailingZeroes(bool value) { assign(m_trimTrailingZeroes, value); }
void FloatFormatter::setLeadingZeroes(bool value) { assign(m_leadingZeroes, value); }
void FloatFormatter::setSciRange(bool value) { assign(m_sciRange, value); }
void FloatFormatter::setBracketsForNegative(bool value) { assign(m_bracketsForNegative, value); }

void FloatFormatter::setSciMax(double value) {
  // The sign is dropped, so -1E6 is stored as 1E6; a change within 1E-13 is ignored and not
  // notified. The two bounds are not checked against each other.
  const double magnitude = std::fabs(value);
  if (!isDifferent(m_sciMax, magnitude, 1E-13, false)) return;
  m_sciMax = magnitude;
  notifyChange();
}

void FloatFormatter::setSciMin(double value) {
  // Same rule as setSciMax: the absolute value is stored and a change within 1E-13 is ignored.
  const double magnitude = std::fabs(value);
  if (!isDifferent(m_sciMin, magnitude, 1E-13, false)) return;
  m_sciMin = magnitude;
  notifyChange();
}

FloatTextOptions FloatFormatter::textOptions() const {
  return {.blankWhenZero = getBlankWhenZero(),
          .trimTrailingZeroes = getTrimTrailingZeroes(),
          .showPlusSign = getShowPlusSign(),
          .bracketsForNegative = getBracketsForNegative(),
          .lakhFormatting = getLakhFormatting(),
          .leadingZeroes = getLeadingZeroes()};
}

FloatFormOptions FloatFormatter::formOptions() const {
  return {.sciRange = getSciRange(),
          .showThousands = getShowThousands(),
          .sciMin = getSciMin(),
          .sciMax = getSciMax(),
          .text = textOptions(),
          .separators = formatSeparators()};
}

QString extendedToFormStr(Extended value, const FloatFormOptions& options, uint8_t decimals) {
  const Extended magnitude = std::fabs(value);
  // Scientific only when sciRange is on, the magnitude is not below ExtZeroThreshold, and it lies
  // outside the bounds. With sciMin 1E-4 and sciMax 1E6, 2.5E7 is written scientific, while 3.2
  // and values that count as zero take the grouped or fixed form.
  if (options.sciRange && magnitude >= ExtZeroThreshold &&
      outsideSciRange(magnitude, options.sciMin, options.sciMax))
    return extendedToExpStr(value, options.separators, decimals, options.text);
  if (options.showThousands) return extendedToGroupedStr(value, options.separators, decimals, options.text);
  return extendedToFixedStr(value, options.separators, decimals, options.text);
}

QString FloatFormatter::extendedToStr(Extended value, uint8_t vDecimalPlaces) const {
  return extendedToFormStr(value, formOptions(), vDecimalPlaces);
}

QString FloatFormatter::extendedToSciStr(Extended value, uint8_t vDecimalPlaces) const {
  FormatSettings scratch;
  const FormatSettings& record = formatRecord(scratch);
  const Extended magnitude = std::fabs(value);
  FloatTextOptions options = textOptions();
  // The scientific form is the default here; with sciRange on, values inside the bounds or
  // counting as zero get the plain fixed form instead, never grouped, and with brackets forced
  // off.
  if (getSciRange() &&
      (magnitude < ExtZeroThreshold || !outsideSciRange(magnitude, getSciMin(), getSciMax()))) {
    options.bracketsForNegative = false;
    return extendedToFixedStr(value, record, vDecimalPlaces, options);
  }
  return extendedToExpStr(value, record, vDecimalPlaces, options);
}

QString FloatFormatter::doubleToStr(double value, uint8_t vDecimalPlaces) const {
  FormatSettings scratch;
  const FormatSettings& record = formatRecord(scratch);
  const double magnitude = std::fabs(value);
  const FloatTextOptions options = textOptions();
  // Same choice as extendedToFormStr but with DblZeroThreshold and the double writers; the record
  // is taken once and brackets stay as set.
  if (getSciRange() && magnitude >= DblZeroThreshold && outsideSciRange(magnitude, getSciMin(), getSciMax()))
    return doubleToExpStr(value, record, vDecimalPlaces, options);
  if (getShowThousands()) return doubleToGroupedStr(value, record, vDecimalPlaces, options);
  return doubleToFixedStr(value, record, vDecimalPlaces, options);
}

Extended FloatFormatter::strToExtended(const QString& valueStr) const {
  return parseExtended(valueStr, getFormatSettings());
}

double FloatFormatter::strToDouble(const QString& valueStr) const {
  return parseDouble(valueStr, getFormatSettings());
}

void FloatFormatter::doubleToStrings(double value, double factor, QString& str1, QString& str2) const {
  // The outputs start empty; the split uses the formatter's own decimal places and the separators
  // of the record, hook-supplied if set.
  str1.clear();
  str2.clear();
  splitToUnitStrs(value, factor, getFormatSettings(), getDecimalPlaces(), textOptions(), str1, str2);
}

void FloatFormatter::doubleToStrings(double value, double factor1, double factor2, QString& str1,
                                     QString& str2, QString& str3) const {
  str1.clear();
  str2.clear();
  str3.clear();
  splitToUnitStrs(value, factor1, factor2, getFormatSettings(), getDecimalPlaces(), textOptions(), str1, str2,
                  str3);
}

// ---- CurrencyFormatter, PercentFormatter ----

CurrencyFormatter::CurrencyFormatter() { CurrencyFormatter::reset(); }

void CurrencyFormatter::reset() {
  IntegerFormatter::reset();
  m_showCurrencySymbol = true;
}

bool CurrencyFormatter::usingDefaults() const {
  return IntegerFormatter::usingDefaults() && m_showCurrencySymbol;
}

void CurrencyFormatter::setShowCurrencySymbol(bool value) { assign(m_showCurrencySymbol, value); }

PercentFormatter::PercentFormatter() { PercentFormatter::reset(); }

void PercentFormatter::reset() {
  IntegerFormatter::reset();
  m_showPercentSymbol = true;
  m_decimalPlaces = 2;
}

bool PercentFormatter::usingDefaults() const {
  return IntegerFormatter::usingDefaults() && m_showPercentSymbol && m_decimalPlaces == 2;
}

void PercentFormatter::setShowPercentSymbol(bool value) { assign(m_showPercentSymbol, value); }
void PercentFormatter::setDecimalPlaces(uint8_t value) { assign(m_decimalPlaces, value); }

// ---- NullFormatter ----

NullFormatter::NullFormatter() { NullFormatter::reset(); }

void NullFormatter::reset() {
  m_nullStr = getGlobalStr(egtEmpty);
  m_blankWhenNull = false;
}

bool NullFormatter::usingDefaults() const { return m_nullStr == getGlobalStr(egtEmpty) && !m_blankWhenNull; }

// While blankWhenNull is on this reads empty, but the stored text is kept and comes back when the
// flag goes off.
QString NullFormatter::getNullStr() const { return m_blankWhenNull ? QString() : m_nullStr; }

void NullFormatter::setNullStr(const QString& value) {
  // Compares the stored text, not getNullStr, so it can change while blankWhenNull hides it.
  if (value == m_nullStr) return;
  m_nullStr = value;
  notifyChange();
}

void NullFormatter::setBlankWhenNull(bool value) {
  if (value == m_blankWhenNull) return;
  m_blankWhenNull = value;
  notifyChange();
}
