#pragma once

#include <QString>
#include <array>
#include <memory>

#include "calendar_globals.h"
#include "format/formatter_component.h"
#include "format/formatters.h"

enum EraAbbrev : int {
  eaBCandAD,
  eaSpaceBCandAD,
  eaBCEandCE,
  eaSpaceBCEandCE,
  eaBCOnly,
  eaSpaceBCOnly,
  eaBCEOnly,
  eaSpaceBCEOnly,
  eaCustom
};
enum EraLayout : int { elMonthNames, elNumeric };
enum JewishMonthType : int { jmDefault, jmAlternate1 };
enum MuslimMonthType : int { mmDefault, mmAlternate1 };

// The order every new date formatter starts with.
inline DateOrder DefaultDateOrder = edoSystem;

using MonthNames = std::array<QString, 12>;

// How dates and times are written and read: the date and time words, the clock and layout of
// times, and whether common words replace dates and times. The era, layout, order, name and
// calendar options are held for the date displays that use them; the four conversions do not
// read them. The conversions format with the record the custom-formatting hook supplies (inside
// the formatter component, the component's format-settings section), else with the formatter's
// own record, which starts as the regional settings.
class DateFormatter : public BaseDataFormatter {
 public:
  DateFormatter();
  void reset() override;
  bool usingDefaults() const override;

  virtual void setEraAbbrev(EraAbbrev value);
  virtual EraAbbrev getEraAbbrev() const { return m_eraAbbrev; }
  virtual void setEraLayout(EraLayout value);
  virtual EraLayout getEraLayout() const { return m_eraLayout; }
  virtual void setCustomBCE(const QString& value);
  virtual QString getCustomBCE() const { return m_dateStrings.strBCE; }
  virtual void setCustomCE(const QString& value);
  virtual QString getCustomCE() const { return m_dateStrings.strCE; }
  virtual bool getLongMonthName() const { return m_longMonthName; }
  virtual void setLongMonthName(bool value);
  virtual bool getLongDayName() const { return m_longDayName; }
  virtual void setLongDayName(bool value);
  virtual bool getInclDOW() const { return m_inclDOW; }
  virtual void setInclDOW(bool value);
  virtual bool getAMPMAllowFirst() const { return m_ampmAllowFirst; }
  virtual void setAMPMAllowFirst(bool value);
  virtual bool getUsePlatformConvert() const { return m_usePlatformConvert; }
  virtual void setUsePlatformConvert(bool value);
  virtual bool getUseCommonNames() const { return m_useCommonNames; }
  virtual void setUseCommonNames(bool value);
  virtual TimeDisplay getTimeDisplayType() const { return m_timeDisplayType; }
  virtual void setTimeDisplayType(TimeDisplay value);
  virtual TimeLayout getTimeLayoutType() const { return m_timeLayoutType; }
  virtual void setTimeLayoutType(TimeLayout value);
  virtual CalendarType getCalendarType() const { return m_calendarType; }
  virtual void setCalendarType(CalendarType value);
  virtual QString getStrNoon() const { return m_timeStrings.strNoon; }
  virtual QString getStrNow() const { return m_timeStrings.strNow; }
  virtual QString getStrMidnight() const { return m_timeStrings.strMidnight; }
  virtual QString getStrToday() const { return m_dateStrings.strToday; }
  virtual QString getStrYesterday() const { return m_dateStrings.strYesterday; }
  virtual QString getStrTomorrow() const { return m_dateStrings.strTomorrow; }

  void setStrNoon(const QString& value) { assign(m_timeStrings.strNoon, value); }
  void setStrNow(const QString& value) { assign(m_timeStrings.strNow, value); }
  void setStrMidnight(const QString& value) { assign(m_timeStrings.strMidnight, value); }
  void setStrToday(const QString& value) { assign(m_dateStrings.strToday, value); }
  void setStrYesterday(const QString& value) { assign(m_dateStrings.strYesterday, value); }
  void setStrTomorrow(const QString& value) { assign(m_dateStrings.strTomorrow, value); }
  DateOrder getDateOrder() const { return m_dateOrder; }
  void setDateOrder(DateOrder value) { assign(m_dateOrder, value); }
  const DateStrings& dateStrings() const { return m_dateStrings; }
  const TimeStrings& timeStrings() const { return m_timeStrings; }

  // Month m (1 to 12) of the calendar message table's default or alternate set, in the current
  // language.
  void setJewishMonths(JewishMonthType desiredMonths);
  void setMuslimMonths(MuslimMonthType desiredMonths);
  bool areDefaultJewishMonthsSet() const;
  bool areDefaultMuslimMonthsSet() const;
  const MonthNames& jewishMonths() const { return m_jewishMonths; }
  const MonthNames& muslimMonths() const { return m_muslimMonths; }

  QString dateToStr(double dt) const;
  double strToDate(const QString& dateStr, YearImplied yearImplied) const;
  QString timeToStr(double dt) const;
  double strToTime(const QString& timeStr) const;

 private:
  TimeStrings m_timeStrings;
  DateStrings m_dateStrings;
  EraAbbrev m_eraAbbrev = eaSpaceBCOnly;
  EraLayout m_eraLayout = elMonthNames;
  bool m_longMonthName = false;
  bool m_longDayName = false;
  bool m_inclDOW = false;
  DateOrder m_dateOrder = edoSystem;
  MonthNames m_jewishMonths;
  MonthNames m_muslimMonths;
  bool m_ampmAllowFirst = false;
  bool m_usePlatformConvert = false;
  bool m_useCommonNames = false;
  TimeDisplay m_timeDisplayType = td24Hour;
  TimeLayout m_timeLayoutType = tlHourMinSec;
  CalendarType m_calendarType = qorGregorian;
};

// The date and time section of the formatter component: owns one date formatter and exposes its
// options. Setters fire onChange (while active) only when the formatter's value changed.
class DateSection : public DateSectionBase {
 public:
  DateSection();

  DateFormatter& formatter() { return *m_dateFormatter; }
  const DateFormatter& formatter() const { return *m_dateFormatter; }

  QString strToday() const { return m_dateFormatter->getStrToday(); }
  void setStrToday(const QString& value);
  QString strYesterday() const { return m_dateFormatter->getStrYesterday(); }
  void setStrYesterday(const QString& value);
  QString strTomorrow() const { return m_dateFormatter->getStrTomorrow(); }
  void setStrTomorrow(const QString& value);
  QString strNoon() const { return m_dateFormatter->getStrNoon(); }
  void setStrNoon(const QString& value);
  QString strNow() const { return m_dateFormatter->getStrNow(); }
  void setStrNow(const QString& value);
  QString strMidnight() const { return m_dateFormatter->getStrMidnight(); }
  void setStrMidnight(const QString& value);
  void setEraAbbrev(EraAbbrev value);
  void setEraLayout(EraLayout value);
  QString customBCE() const { return m_dateFormatter->getCustomBCE(); }
  void setCustomBCE(const QString& value);
  QString customCE() const { return m_dateFormatter->getCustomCE(); }
  void setCustomCE(const QString& value);
  DateOrder dateOrder() const { return m_dateFormatter->getDateOrder(); }
  void setDateOrder(DateOrder value);
  void setLongMonthName(bool value);
  void setLongDayName(bool value);
  void setInclDOW(bool value);
  bool ampmAllowFirst() const { return m_dateFormatter->getAMPMAllowFirst(); }
  void setAMPMAllowFirst(bool value);
  bool usePlatformConvert() const { return m_dateFormatter->getUsePlatformConvert(); }
  void setUsePlatformConvert(bool value);
  bool useCommonNames() const { return m_dateFormatter->getUseCommonNames(); }
  void setUseCommonNames(bool value);
  void setTimeDisplayType(TimeDisplay value);
  void setTimeLayoutType(TimeLayout value);
  void setCalendarType(CalendarType value);
  bool blankWhenZero() const { return m_dateFormatter->getBlankWhenZero(); }
  void setBlankWhenZero(bool value);

  // The formatter's own record (not the one a custom-formatting hook supplies).
  const FormatSettings& customSettings() const { return m_dateFormatter->formatSettingsObject().settings(); }
  void setCustomSettings(const FormatSettings& value) override;
  const BaseDataFormatter::CustomFormattingEvent& onCustomFormatting() const {
    return m_dateFormatter->onCustomFormatting();
  }
  void setOnCustomFormatting(BaseDataFormatter::CustomFormattingEvent handler) override;

  void reset() override;
  bool getAllDefaults() const override;

  // Whether each word differs from its default and so needs storing.
  bool strTodayStored() const;
  bool strYesterdayStored() const;
  bool strTomorrowStored() const;
  bool strNowStored() const;
  bool strMidnightStored() const;
  bool strNoonStored() const;
  bool customBCEStored() const;
  bool customCEStored() const;

  QString dateToStr(double dt) const override { return m_dateFormatter->dateToStr(dt); }
  // An ordinal outside the rules reads as yiCutOff.
  double strToDate(const QString& dateStr, int yearImplied) const override;
  double strToDate(const QString& dateStr, YearImplied yearImplied) const {
    return m_dateFormatter->strToDate(dateStr, yearImplied);
  }
  QString timeToStr(double dt) const override { return m_dateFormatter->timeToStr(dt); }
  double strToTime(const QString& timeStr) const override { return m_dateFormatter->strToTime(timeStr); }

 private:
  template <typename T>
  void setOption(T (DateFormatter::*get)() const, void (DateFormatter::*set)(T), T value);
  void setText(QString (DateFormatter::*get)() const, void (DateFormatter::*set)(const QString&),
               const QString& value);

  std::unique_ptr<DateFormatter> m_dateFormatter;
};

// The date section for a formatter component: Formatter(Owner, makeDateSection()).
std::unique_ptr<DateSectionBase> makeDateSection();
