#pragma once

#include <QString>
#include <array>
#include <memory>

#include "calendar_globals.h"
#include "format/formatter_component.h"
#include "format/formatters.h"

enum TQorEraAbbrev : int {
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
enum TQorEraLayout : int { elMonthNames, elNumeric };
enum TQorJewishMonthType : int { jmDefault, jmAlternate1 };
enum TQorMuslimMonthType : int { mmDefault, mmAlternate1 };

// The order every new date formatter starts with.
inline TQorDateOrder DefaultDateOrder = edoSystem;

using TQorMonthNames = std::array<QString, 12>;

// How dates and times are written and read: the date and time words, the clock and layout of
// times, and whether common words replace dates and times. The era, layout, order, name and
// calendar options are held for the date displays that use them; the four conversions do not
// read them. The conversions format with the record the custom-formatting hook supplies (inside
// the formatter component, the component's format-settings section), else with the formatter's
// own record, which starts as the regional settings.
class TQorDateFormatter : public TQorBaseDataFormatter {
 public:
  TQorDateFormatter();
  void Reset() override;
  bool UsingDefaults() const override;

  virtual void SetEraAbbrev(TQorEraAbbrev Value);
  virtual TQorEraAbbrev GetEraAbbrev() const { return FEraAbbrev; }
  virtual void SetEraLayout(TQorEraLayout Value);
  virtual TQorEraLayout GetEraLayout() const { return FEraLayout; }
  virtual void SetCustomBCE(const QString& Value);
  virtual QString GetCustomBCE() const { return FDateStrings.StrBCE; }
  virtual void SetCustomCE(const QString& Value);
  virtual QString GetCustomCE() const { return FDateStrings.StrCE; }
  virtual bool GetLongMonthName() const { return FLongMonthName; }
  virtual void SetLongMonthName(bool Value);
  virtual bool GetLongDayName() const { return FLongDayName; }
  virtual void SetLongDayName(bool Value);
  virtual bool GetInclDOW() const { return FInclDOW; }
  virtual void SetInclDOW(bool Value);
  virtual bool GetAMPMAllowFirst() const { return FAMPMAllowFirst; }
  virtual void SetAMPMAllowFirst(bool Value);
  virtual bool GetUsePlatformConvert() const { return FUsePlatformConvert; }
  virtual void SetUsePlatformConvert(bool Value);
  virtual bool GetUseCommonNames() const { return FUseCommonNames; }
  virtual void SetUseCommonNames(bool Value);
  virtual TQorTimeDisplay GetTimeDisplayType() const { return FTimeDisplayType; }
  virtual void SetTimeDisplayType(TQorTimeDisplay Value);
  virtual TQorTimeLayout GetTimeLayoutType() const { return FTimeLayoutType; }
  virtual void SetTimeLayoutType(TQorTimeLayout Value);
  virtual TQorCalendarType GetCalendarType() const { return FCalendarType; }
  virtual void SetCalendarType(TQorCalendarType Value);
  virtual QString GetStrNoon() const { return FTimeStrings.StrNoon; }
  virtual QString GetStrNow() const { return FTimeStrings.StrNow; }
  virtual QString GetStrMidnight() const { return FTimeStrings.StrMidnight; }
  virtual QString GetStrToday() const { return FDateStrings.StrToday; }
  virtual QString GetStrYesterday() const { return FDateStrings.StrYesterday; }
  virtual QString GetStrTomorrow() const { return FDateStrings.StrTomorrow; }

  void SetStrNoon(const QString& Value) { Assign(FTimeStrings.StrNoon, Value); }
  void SetStrNow(const QString& Value) { Assign(FTimeStrings.StrNow, Value); }
  void SetStrMidnight(const QString& Value) { Assign(FTimeStrings.StrMidnight, Value); }
  void SetStrToday(const QString& Value) { Assign(FDateStrings.StrToday, Value); }
  void SetStrYesterday(const QString& Value) { Assign(FDateStrings.StrYesterday, Value); }
  void SetStrTomorrow(const QString& Value) { Assign(FDateStrings.StrTomorrow, Value); }
  TQorDateOrder GetDateOrder() const { return FDateOrder; }
  void SetDateOrder(TQorDateOrder Value) { Assign(FDateOrder, Value); }
  const TQorDateStrings& DateStrings() const { return FDateStrings; }
  const TQorTimeStrings& TimeStrings() const { return FTimeStrings; }

  // Month m (1 to 12) of the calendar message table's default or alternate set, in the current
  // language.
  void SetJewishMonths(TQorJewishMonthType DesiredMonths);
  void SetMuslimMonths(TQorMuslimMonthType DesiredMonths);
  bool AreDefaultJewishMonthsSet() const;
  bool AreDefaultMuslimMonthsSet() const;
  const TQorMonthNames& JewishMonths() const { return FJewishMonths; }
  const TQorMonthNames& MuslimMonths() const { return FMuslimMonths; }

  QString DateToStr(double DT) const;
  double StrToDate(const QString& DateStr, TQorYearImplied YearImplied) const;
  QString TimeToStr(double DT) const;
  double StrToTime(const QString& TimeStr) const;

 private:
  TQorTimeStrings FTimeStrings;
  TQorDateStrings FDateStrings;
  TQorEraAbbrev FEraAbbrev = eaSpaceBCOnly;
  TQorEraLayout FEraLayout = elMonthNames;
  bool FLongMonthName = false;
  bool FLongDayName = false;
  bool FInclDOW = false;
  TQorDateOrder FDateOrder = edoSystem;
  TQorMonthNames FJewishMonths;
  TQorMonthNames FMuslimMonths;
  bool FAMPMAllowFirst = false;
  bool FUsePlatformConvert = false;
  bool FUseCommonNames = false;
  TQorTimeDisplay FTimeDisplayType = td24Hour;
  TQorTimeLayout FTimeLayoutType = tlHourMinSec;
  TQorCalendarType FCalendarType = qorGregorian;
};

// The date and time section of the formatter component: owns one date formatter and exposes its
// options. Setters fire OnChange (while active) only when the formatter's value changed.
class TQorDateSection : public TQorDateSectionBase {
 public:
  TQorDateSection();

  TQorDateFormatter& Formatter() { return *FDateFormatter; }
  const TQorDateFormatter& Formatter() const { return *FDateFormatter; }

  QString StrToday() const { return FDateFormatter->GetStrToday(); }
  void SetStrToday(const QString& Value);
  QString StrYesterday() const { return FDateFormatter->GetStrYesterday(); }
  void SetStrYesterday(const QString& Value);
  QString StrTomorrow() const { return FDateFormatter->GetStrTomorrow(); }
  void SetStrTomorrow(const QString& Value);
  QString StrNoon() const { return FDateFormatter->GetStrNoon(); }
  void SetStrNoon(const QString& Value);
  QString StrNow() const { return FDateFormatter->GetStrNow(); }
  void SetStrNow(const QString& Value);
  QString StrMidnight() const { return FDateFormatter->GetStrMidnight(); }
  void SetStrMidnight(const QString& Value);
  void SetEraAbbrev(TQorEraAbbrev Value);
  void SetEraLayout(TQorEraLayout Value);
  QString CustomBCE() const { return FDateFormatter->GetCustomBCE(); }
  void SetCustomBCE(const QString& Value);
  QString CustomCE() const { return FDateFormatter->GetCustomCE(); }
  void SetCustomCE(const QString& Value);
  TQorDateOrder DateOrder() const { return FDateFormatter->GetDateOrder(); }
  void SetDateOrder(TQorDateOrder Value);
  void SetLongMonthName(bool Value);
  void SetLongDayName(bool Value);
  void SetInclDOW(bool Value);
  bool AMPMAllowFirst() const { return FDateFormatter->GetAMPMAllowFirst(); }
  void SetAMPMAllowFirst(bool Value);
  bool UsePlatformConvert() const { return FDateFormatter->GetUsePlatformConvert(); }
  void SetUsePlatformConvert(bool Value);
  bool UseCommonNames() const { return FDateFormatter->GetUseCommonNames(); }
  void SetUseCommonNames(bool Value);
  void SetTimeDisplayType(TQorTimeDisplay Value);
  void SetTimeLayoutType(TQorTimeLayout Value);
  void SetCalendarType(TQorCalendarType Value);
  bool BlankWhenZero() const { return FDateFormatter->GetBlankWhenZero(); }
  void SetBlankWhenZero(bool Value);

  // The formatter's own record (not the one a custom-formatting hook supplies).
  const TFormatSettings& CustomSettings() const { return FDateFormatter->FormatSettingsObject().Settings(); }
  void SetCustomSettings(const TFormatSettings& Value) override;
  const TQorBaseDataFormatter::TCustomFormattingEvent& OnCustomFormatting() const {
    return FDateFormatter->OnCustomFormatting();
  }
  void SetOnCustomFormatting(TQorBaseDataFormatter::TCustomFormattingEvent Handler) override;

  void Reset() override;
  bool GetAllDefaults() const override;

  // Whether each word differs from its default and so needs storing.
  bool StrTodayStored() const;
  bool StrYesterdayStored() const;
  bool StrTomorrowStored() const;
  bool StrNowStored() const;
  bool StrMidnightStored() const;
  bool StrNoonStored() const;
  bool CustomBCEStored() const;
  bool CustomCEStored() const;

  QString DateToStr(double DT) const override { return FDateFormatter->DateToStr(DT); }
  // An ordinal outside the rules reads as yiCutOff.
  double StrToDate(const QString& DateStr, int YearImplied) const override;
  double StrToDate(const QString& DateStr, TQorYearImplied YearImplied) const {
    return FDateFormatter->StrToDate(DateStr, YearImplied);
  }
  QString TimeToStr(double DT) const override { return FDateFormatter->TimeToStr(DT); }
  double StrToTime(const QString& TimeStr) const override { return FDateFormatter->StrToTime(TimeStr); }

 private:
  template <typename T>
  void SetOption(T (TQorDateFormatter::*Get)() const, void (TQorDateFormatter::*Set)(T), T Value);
  void SetText(QString (TQorDateFormatter::*Get)() const, void (TQorDateFormatter::*Set)(const QString&),
               const QString& Value);

  std::unique_ptr<TQorDateFormatter> FDateFormatter;
};

// The date section for a formatter component: TQorFormatter(Owner, MakeDateSection()).
std::unique_ptr<TQorDateSectionBase> MakeDateSection();
