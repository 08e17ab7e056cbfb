/*
 * DateFormatter keeps the options for writing and reading dates and times: the words for today and
 * its neighbours, era settings, Jewish and Muslim month-name tables, and the time display and
 * layout. It turns date-time numbers into text and back by passing those options and the settings
 * from formatRecord to the convert.h functions. DateSection owns one DateFormatter and exposes
 * each option through setters that compare with the current value first and call changed() only on
 * a real difference. reset and usingDefaults must name the same values, because DateSection::reset
 * relies on usingDefaults to skip needless work.
 */
#include "date_formatter.h"

#include <cmath>

#include "convert.h"
#include "foundation/resources_calendar.h"
#include "foundation/resources_globals.h"
#include "math/compare.h"

namespace {

// The message identifiers of months 1 to 12 (the table lists them in text order: 1, 10, 11, 12, 2 ...).
constexpr ResCalendar JewishDefault[12] = {ectJewishMonth1_1,  ectJewishMonth1_2,  ectJewishMonth1_3,
                                           ectJewishMonth1_4,  ectJewishMonth1_5,  ectJewishMonth1_6,
                                           ectJewishMonth1_7,  ectJewishMonth1_8,  ectJewishMonth1_9,
                                           ectJewishMonth1_10, ectJewishMonth1_11, ectJewishMonth1_12};
// The second naming of the Jewish months; setJewishMonths selects it only for jmAlternate1.
constexpr ResCalendar JewishAlternate[12] = {ectJewishMonth2_1,  ectJewishMonth2_2,  ectJewishMonth2_3,
                                             ectJewishMonth2_4,  ectJewishMonth2_5,  ectJewishMonth2_6,
                                             ectJewishMonth2_7,  ectJewishMonth2_8,  ectJewishMonth2_9,
                                             ectJewishMonth2_10, ectJewishMonth2_11, ectJewishMonth2_12};
constexpr ResCalendar MuslimDefault[12] = {ectMuslimMonth1_1,  ectMuslimMonth1_2,  ectMuslimMonth1_3,
                                           ectMuslimMonth1_4,  ectMuslimMonth1_5,  ectMuslimMonth1_6,
                                           ectMuslimMonth1_7,  ectMuslimMonth1_8,  ectMuslimMonth1_9,
                                           ectMuslimMonth1_10, ectMuslimMonth1_11, ectMuslimMonth1_12};
constexpr ResCalendar MuslimAlternate[12] = {ectMuslimMonth2_1,  ectMuslimMonth2_2,  ectMuslimMonth2_3,
                                             ectMuslimMonth2_4,  ectMuslimMonth2_5,  ectMuslimMonth2_6,
                                             ectMuslimMonth2_7,  ectMuslimMonth2_8,  ectMuslimMonth2_9,
                                             ectMuslimMonth2_10, ectMuslimMonth2_11, ectMuslimMonth2_12};

// Looks up each of the twelve identifiers, so index m holds the name of month m+1. It is also
// called on every areDefault…MonthsSet check, which reloads all twelve strings each time.
MonthNames monthNames(const ResCalendar (&ids)[12]) {
  MonthNames names;
  for (int m = 0; m < 12; ++m) names[m] = getCalendarStr(ids[m]);
  return names;
}

// The texts that customBCEStored and customCEStored compare against.
const QString DefaultBCE = QStringLiteral("BC");
const QString DefaultCE = QStringLiteral("AD");

}  // namespace

// ---- DateFormatter ----

DateFormatter::DateFormatter() { DateFormatter::reset(); }

// The base part is reset first, then each field is set back in turn. Any field added here must
// also be tested in usingDefaults, or DateSection::reset will stop raising changed() for it.
void DateFormatter::reset() {
  BaseDataFormatter::reset();
  m_timeStrings.setDefaults();
  m_dateStrings.setDefaults();
  m_eraAbbrev = eaSpaceBCOnly;
  m_eraLayout = elMonthNames;
  m_longMonthName = false;
  m_longDayName = false;
  m_inclDOW = false;
  m_dateOrder = DefaultDateOrder;
  // Both tables are rebuilt from their identifiers, so they take the current resource strings.
  m_jewishMonths = monthNames(JewishDefault);
  m_muslimMonths = monthNames(MuslimDefault);
  m_ampmAllowFirst = false;
  m_usePlatformConvert = false;
  m_useCommonNames = false;
  m_timeDisplayType = td24Hour;
  m_timeLayoutType = tlHourMinSec;
  m_calendarType = qorGregorian;
}

// True only when the base part and every field equal what reset sets. DateSection::reset and
// getAllDefaults depend on this.
bool DateFormatter::usingDefaults() const {
  return BaseDataFormatter::usingDefaults() && m_timeStrings.usingDefaults() &&
         m_dateStrings.usingDefaults() && m_eraAbbrev == eaSpaceBCOnly && m_eraLayout == elMonthNames &&
         !m_longMonthName && !m_longDayName && !m_inclDOW && m_dateOrder == DefaultDateOrder &&
         areDefaultJewishMonthsSet() && areDefaultMuslimMonthsSet() && !m_ampmAllowFirst &&
         !m_usePlatformConvert && !m_useCommonNames && m_timeDisplayType == td24Hour &&
         m_timeLayoutType == tlHourMinSec && m_calendarType == qorGregorian;
}

void DateFormatter::setEraAbbrev(EraAbbrev value) { assign(m_eraAbbrev, value); }
void DateFormatter::setEraLayout(EraLayout value) { assign(m_eraLayout, value); }
void DateFormatter::setCustomBCE(const QString& value) { assign(m_dateStrings.strBCE, value); }
void DateFormatter::setCustomCE(const QString& value) { assign(m_dateStrings.strCE, value); }
void DateFormatter::setLongMonthName(bool value) { assign(m_longMonthName, value); }
void DateFormatter::setLongDayName(bool value) { assign(m_longDayName, value); }
void DateFormatter::setInclDOW(bool value) { assign(m_inclDOW, value); }
void DateFormatter::setAMPMAllowFirst(bool value) { assign(m_ampmAllowFirst, value); }
void DateFormatter::setUsePlatformConvert(bool value) { assign(m_usePlatformConvert, value); }
void DateFormatter::setUseCommonNames(bool value) { assign(m_useCommonNames, value); }
void DateFormatter::setTimeDisplayType(TimeDisplay value) { assign(m_timeDisplayType, value); }
void DateFormatter::setTimeLayoutType(TimeLayout value) { assign(m_timeLayoutType, value); }
void DateFormatter::setCalendarType(CalendarType value) { assign(m_calendarType, value); }

// Any value other than jmAlternate1 selects the default table.
void DateFormatter::setJewishMonths(JewishMonthType desiredMonths) {
  assign(m_jewishMonths, monthNames(desiredMonths == jmAlternate1 ? JewishAlternate : JewishDefault));
}

void DateFormatter::setMuslimMonths(MuslimMonthType desiredMonths) {
  assign(m_muslimMonths, monthNames(desiredMonths == mmAlternate1 ? MuslimAlternate : MuslimDefault));
}

// The comparison is by loaded names, not by identifiers, so any table whose twelve strings equal
// the default ones counts as default.
bool DateFormatter::areDefaultJewishMonthsSet() const { return m_jewishMonths == monthNames(JewishDefault); }

bool DateFormatter::areDefaultMuslimMonthsSet() const { return m_muslimMonths == monthNames(MuslimDefault); }

// Blanking is decided here with |dt| < 1, which covers any value whose whole part is 0 on either
// side of zero. For example, 0.75 and -0.5 both give empty text. That is why the writer is then
// called with blankZero false.
QString DateFormatter::dateToStr(double dt) const {
  if (getBlankWhenZero() && std::fabs(dt) < 1) return QString();
  FormatSettings scratch;
  return dateToTextEx(formatRecord(scratch), m_dateStrings, false, m_useCommonNames, dt);
}

// With platform conversion on, only the strict reader runs, and it accepts just the short date
// format; its success flag is not passed on. Otherwise the forgiving reader runs, and it gives 0
// for unreadable text.
double DateFormatter::strToDate(const QString& dateStr, YearImplied yearImplied) const {
  FormatSettings scratch;
  const FormatSettings& settings = formatRecord(scratch);
  if (m_usePlatformConvert) {
    double date;
    tryStrictTextToDate(dateStr, settings, date);
    return date;
  }
  return textToDateEx(dateStr, settings, m_dateStrings, yearImplied);
}

// modf keeps the sign of the fraction, hence fabs. For example, 2.0 and -2.0 have fraction 0 and
// blank. isfinite comes first because modf of an infinity returns a zero fraction, which would
// otherwise blank it.
QString DateFormatter::timeToStr(double dt) const {
  double whole;
  if (getBlankWhenZero() && std::isfinite(dt) && std::fabs(std::modf(dt, &whole)) < 1 / MSecsPerDay)
    return QString();
  FormatSettings scratch;
  return timeToTextEx(formatRecord(scratch), m_timeStrings, false, m_useCommonNames, m_timeLayoutType,
                      m_timeDisplayType, dt);
}

// This has the same shape as strToDate. The forgiving reader returns midnight for text it cannot
// read and fails only on parts out of range.
double DateFormatter::strToTime(const QString& timeStr) const {
  FormatSettings scratch;
  const FormatSettings& settings = formatRecord(scratch);
  if (m_usePlatformConvert) {
    double time;
    tryStrictTextToTime(timeStr, settings, time);
    return time;
  }
  return textToTimeEx(timeStr, settings, m_ampmAllowFirst, m_timeStrings);
}

// ---- DateSection ----

DateSection::DateSection() : m_dateFormatter(std::make_unique<DateFormatter>()) {}

// Both the getter and the setter come in as member pointers. When the value already matches,
// neither the setter nor changed() runs, so listeners hear only of real changes.
template <typename T>
void DateSection::setOption(T (DateFormatter::*get)() const, void (DateFormatter::*set)(T), T value) {
  DateFormatter& f = *m_dateFormatter;
  if ((f.*get)() == value) return;
  (f.*set)(value);
  changed();
}

// This is separate from setOption because the text setters take const QString&. That parameter
// type does not fit setOption's set(T) when T is deduced as QString from the value.
void DateSection::setText(QString (DateFormatter::*get)() const, void (DateFormatter::*set)(const QString&),
                          const QString& value) {
  DateFormatter& f = *m_dateFormatter;
  if ((f.*get)() == value) return;
  (f.*set)(value);
  changed();
}

// Each word setter below routes through setText, so an unchanged word raises no changed().
void DateSection::setStrToday(const QString& value) {
  setText(&DateFormatter::getStrToday, &DateFormatter::setStrToday, value);
}
void DateSection::setStrYesterday(const QString& value) {
  setText(&DateFormatter::getStrYesterday, &DateFormatter::setStrYesterday, value);
}
void DateSection::setStrTomorrow(const QString& value) {
  setText(&DateFormatter::getStrTomorrow, &DateFormatter::setStrTomorrow, value);
}
void DateSection::setStrNoon(const QString& value) {
  setText(&DateFormatter::getStrNoon, &DateFormatter::setStrNoon, value);
}
void DateSection::setStrNow(const QString& value) {
  setText(&DateFormatter::getStrNow, &DateFormatter::setStrNow, value);
}
void DateSection::setStrMidnight(const QString& value) {
  setText(&DateFormatter::getStrMidnight, &DateFormatter::setStrMidnight, value);
}
void DateSection::setCustomBCE(const QString& value) {
  setText(&DateFormatter::getCustomBCE, &DateFormatter::setCustomBCE, value);
}
void DateSection::setCustomCE(const QString& value) {
  setText(&DateFormatter::getCustomCE, &DateFormatter::setCustomCE, value);
}
// The enum and flag setters route through setOption, with T deduced from the getter, the setter
// and the value.
void DateSection::setEraAbbrev(EraAbbrev value) {
  setOption(&DateFormatter::getEraAbbrev, &DateFormatter::setEraAbbrev, value);
}
void DateSection::setEraLayout(EraLayout value) {
  setOption(&DateFormatter::getEraLayout, &DateFormatter::setEraLayout, value);
}
void DateSection::setDateOrder(DateOrder value) {
  setOption(&DateFormatter::getDateOrder, &DateFormatter::setDateOrder, value);
}
void DateSection::setLongMonthName(bool value) {
  setOption(&DateFormatter::getLongMonthName, &DateFormatter::setLongMonthName, value);
}
void DateSection::setLongDayName(bool value) {
  setOption(&DateFormatter::getLongDayName, &DateFormatter::setLongDayName, value);
}
void DateSection::setInclDOW(bool value) {
  setOption(&DateFormatter::getInclDOW, &DateFormatter::setInclDOW, value);
}
void DateSection::setAMPMAllowFirst(bool value) {
  setOption(&DateFormatter::getAMPMAllowFirst, &DateFormatter::setAMPMAllowFirst, value);
}
void DateSection::setUsePlatformConvert(bool value) {
  setOption(&DateFormatter::getUsePlatformConvert, &DateFormatter::setUsePlatformConvert, value);
}
void DateSection::setUseCommonNames(bool value) {
  setOption(&DateFormatter::getUseCommonNames, &DateFormatter::setUseCommonNames, value);
}
void DateSection::setTimeDisplayType(TimeDisplay value) {
  setOption(&DateFormatter::getTimeDisplayType, &DateFormatter::setTimeDisplayType, value);
}
void DateSection::setTimeLayoutType(TimeLayout value) {
  setOption(&DateFormatter::getTimeLayoutType, &DateFormatter::setTimeLayoutType, value);
}
void DateSection::setCalendarType(CalendarType value) {
  setOption(&DateFormatter::getCalendarType, &DateFormatter::setCalendarType, value);
}
// T is named explicitly. This lets the arguments convert to pointers to DateFormatter members, a
// conversion that deduction alone does not perform.
void DateSection::setBlankWhenZero(bool value) {
  setOption<bool>(&DateFormatter::getBlankWhenZero, &DateFormatter::setBlankWhenZero, value);
}

// The whole record is compared with sameFormatSettings before being written into the formatter's
// settings object. An equal record therefore leaves everything untouched.
void DateSection::setCustomSettings(const FormatSettings& value) {
  if (sameFormatSettings(customSettings(), value)) return;
  m_dateFormatter->formatSettingsObject().setFormatSettings(value);
  changed();
}

// The handler is moved into the formatter; installing it raises no changed().
void DateSection::setOnCustomFormatting(BaseDataFormatter::CustomFormattingEvent handler) {
  m_dateFormatter->setOnCustomFormatting(std::move(handler));
}

// The base section resets first. The formatter is reset, and changed() raised, only when at least
// one of its options differs from the defaults.
void DateSection::reset() {
  DateSectionBase::reset();
  if (m_dateFormatter->usingDefaults()) return;
  m_dateFormatter->reset();
  changed();
}

// Both the formatter and the base section must be at their defaults.
bool DateSection::getAllDefaults() const {
  return m_dateFormatter->usingDefaults() && DateSectionBase::getAllDefaults();
}

// A word counts as stored only while it differs from the process-wide word. A value set explicitly
// but equal to that word is therefore not stored.
bool DateSection::strTodayStored() const { return strToday() != getGlobalStr(egtToday); }
bool DateSection::strYesterdayStored() const { return strYesterday() != getGlobalStr(egtYesterday); }
bool DateSection::strTomorrowStored() const { return strTomorrow() != getGlobalStr(egtTomorrow); }
bool DateSection::strNowStored() const { return strNow() != getGlobalStr(egtNow); }
bool DateSection::strMidnightStored() const { return strMidnight() != getGlobalStr(egtMidnight); }
bool DateSection::strNoonStored() const { return strNoon() != getGlobalStr(egtNoon); }
// These compare with the fixed BC and AD texts above.
bool DateSection::customBCEStored() const { return customBCE() != DefaultBCE; }
bool DateSection::customCEStored() const { return customCE() != DefaultCE; }

// The rule arrives as an int. Any value outside the range yiCutOff to yiAsIs becomes yiCutOff, so
// only a value within that range is cast to YearImplied.
double DateSection::strToDate(const QString& dateStr, int yearImplied) const {
  const YearImplied rule =
      yearImplied >= yiCutOff && yearImplied <= yiAsIs ? static_cast<YearImplied>(yearImplied) : yiCutOff;
  return m_dateFormatter->strToDate(dateStr, rule);
}

// Builds a DateSection and hands it out through the DateSectionBase interface.
std::unique_ptr<DateSectionBase> makeDateSection() { return std::make_unique<DateSection>(); }
