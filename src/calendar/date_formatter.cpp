#include "date_formatter.h"

#include <cmath>

#include "convert.h"
#include "foundation/resources_calendar.h"
#include "foundation/resources_globals.h"
#include "math/compare.h"

namespace {

// The message identifiers of months 1 to 12 (the table lists them in text order: 1, 10, 11, 12, 2 ...).
constexpr TQorResCalendar JewishDefault[12] = {ectJewishMonth1_1,  ectJewishMonth1_2,  ectJewishMonth1_3,
                                               ectJewishMonth1_4,  ectJewishMonth1_5,  ectJewishMonth1_6,
                                               ectJewishMonth1_7,  ectJewishMonth1_8,  ectJewishMonth1_9,
                                               ectJewishMonth1_10, ectJewishMonth1_11, ectJewishMonth1_12};
constexpr TQorResCalendar JewishAlternate[12] = {ectJewishMonth2_1,  ectJewishMonth2_2,  ectJewishMonth2_3,
                                                 ectJewishMonth2_4,  ectJewishMonth2_5,  ectJewishMonth2_6,
                                                 ectJewishMonth2_7,  ectJewishMonth2_8,  ectJewishMonth2_9,
                                                 ectJewishMonth2_10, ectJewishMonth2_11, ectJewishMonth2_12};
constexpr TQorResCalendar MuslimDefault[12] = {ectMuslimMonth1_1,  ectMuslimMonth1_2,  ectMuslimMonth1_3,
                                               ectMuslimMonth1_4,  ectMuslimMonth1_5,  ectMuslimMonth1_6,
                                               ectMuslimMonth1_7,  ectMuslimMonth1_8,  ectMuslimMonth1_9,
                                               ectMuslimMonth1_10, ectMuslimMonth1_11, ectMuslimMonth1_12};
constexpr TQorResCalendar MuslimAlternate[12] = {ectMuslimMonth2_1,  ectMuslimMonth2_2,  ectMuslimMonth2_3,
                                                 ectMuslimMonth2_4,  ectMuslimMonth2_5,  ectMuslimMonth2_6,
                                                 ectMuslimMonth2_7,  ectMuslimMonth2_8,  ectMuslimMonth2_9,
                                                 ectMuslimMonth2_10, ectMuslimMonth2_11, ectMuslimMonth2_12};

TQorMonthNames MonthNames(const TQorResCalendar (&Ids)[12]) {
  TQorMonthNames Names;
  for (int m = 0; m < 12; ++m) Names[m] = GetCalendarStr(Ids[m]);
  return Names;
}

const QString DefaultBCE = QStringLiteral("BC");
const QString DefaultCE = QStringLiteral("AD");

}  // namespace

// ---- TQorDateFormatter ----

TQorDateFormatter::TQorDateFormatter() { TQorDateFormatter::Reset(); }

void TQorDateFormatter::Reset() {
  TQorBaseDataFormatter::Reset();
  FTimeStrings.SetDefaults();
  FDateStrings.SetDefaults();
  FEraAbbrev = eaSpaceBCOnly;
  FEraLayout = elMonthNames;
  FLongMonthName = false;
  FLongDayName = false;
  FInclDOW = false;
  FDateOrder = DefaultDateOrder;
  FJewishMonths = MonthNames(JewishDefault);
  FMuslimMonths = MonthNames(MuslimDefault);
  FAMPMAllowFirst = false;
  FUsePlatformConvert = false;
  FUseCommonNames = false;
  FTimeDisplayType = td24Hour;
  FTimeLayoutType = tlHourMinSec;
  FCalendarType = qorGregorian;
}

bool TQorDateFormatter::UsingDefaults() const {
  return TQorBaseDataFormatter::UsingDefaults() && FTimeStrings.UsingDefaults() &&
         FDateStrings.UsingDefaults() && FEraAbbrev == eaSpaceBCOnly && FEraLayout == elMonthNames &&
         !FLongMonthName && !FLongDayName && !FInclDOW && FDateOrder == DefaultDateOrder &&
         AreDefaultJewishMonthsSet() && AreDefaultMuslimMonthsSet() && !FAMPMAllowFirst &&
         !FUsePlatformConvert && !FUseCommonNames && FTimeDisplayType == td24Hour &&
         FTimeLayoutType == tlHourMinSec && FCalendarType == qorGregorian;
}

void TQorDateFormatter::SetEraAbbrev(TQorEraAbbrev Value) { Assign(FEraAbbrev, Value); }
void TQorDateFormatter::SetEraLayout(TQorEraLayout Value) { Assign(FEraLayout, Value); }
void TQorDateFormatter::SetCustomBCE(const QString& Value) { Assign(FDateStrings.StrBCE, Value); }
void TQorDateFormatter::SetCustomCE(const QString& Value) { Assign(FDateStrings.StrCE, Value); }
void TQorDateFormatter::SetLongMonthName(bool Value) { Assign(FLongMonthName, Value); }
void TQorDateFormatter::SetLongDayName(bool Value) { Assign(FLongDayName, Value); }
void TQorDateFormatter::SetInclDOW(bool Value) { Assign(FInclDOW, Value); }
void TQorDateFormatter::SetAMPMAllowFirst(bool Value) { Assign(FAMPMAllowFirst, Value); }
void TQorDateFormatter::SetUsePlatformConvert(bool Value) { Assign(FUsePlatformConvert, Value); }
void TQorDateFormatter::SetUseCommonNames(bool Value) { Assign(FUseCommonNames, Value); }
void TQorDateFormatter::SetTimeDisplayType(TQorTimeDisplay Value) { Assign(FTimeDisplayType, Value); }
void TQorDateFormatter::SetTimeLayoutType(TQorTimeLayout Value) { Assign(FTimeLayoutType, Value); }
void TQorDateFormatter::SetCalendarType(TQorCalendarType Value) { Assign(FCalendarType, Value); }

void TQorDateFormatter::SetJewishMonths(TQorJewishMonthType DesiredMonths) {
  Assign(FJewishMonths, MonthNames(DesiredMonths == jmAlternate1 ? JewishAlternate : JewishDefault));
}

void TQorDateFormatter::SetMuslimMonths(TQorMuslimMonthType DesiredMonths) {
  Assign(FMuslimMonths, MonthNames(DesiredMonths == mmAlternate1 ? MuslimAlternate : MuslimDefault));
}

bool TQorDateFormatter::AreDefaultJewishMonthsSet() const {
  return FJewishMonths == MonthNames(JewishDefault);
}

bool TQorDateFormatter::AreDefaultMuslimMonthsSet() const {
  return FMuslimMonths == MonthNames(MuslimDefault);
}

QString TQorDateFormatter::DateToStr(double DT) const {
  if (GetBlankWhenZero() && std::fabs(DT) < 1) return QString();
  TFormatSettings Scratch;
  return DateToTextEx(FormatRecord(Scratch), FDateStrings, false, FUseCommonNames, DT);
}

double TQorDateFormatter::StrToDate(const QString& DateStr, TQorYearImplied YearImplied) const {
  TFormatSettings Scratch;
  const TFormatSettings& Settings = FormatRecord(Scratch);
  if (FUsePlatformConvert) {
    double Date;
    TryStrictTextToDate(DateStr, Settings, Date);
    return Date;
  }
  return TextToDateEx(DateStr, Settings, FDateStrings, YearImplied);
}

QString TQorDateFormatter::TimeToStr(double DT) const {
  double Whole;
  if (GetBlankWhenZero() && std::isfinite(DT) && std::fabs(std::modf(DT, &Whole)) < 1 / MSecsPerDay)
    return QString();
  TFormatSettings Scratch;
  return TimeToTextEx(FormatRecord(Scratch), FTimeStrings, false, FUseCommonNames, FTimeLayoutType,
                      FTimeDisplayType, DT);
}

double TQorDateFormatter::StrToTime(const QString& TimeStr) const {
  TFormatSettings Scratch;
  const TFormatSettings& Settings = FormatRecord(Scratch);
  if (FUsePlatformConvert) {
    double Time;
    TryStrictTextToTime(TimeStr, Settings, Time);
    return Time;
  }
  return TextToTimeEx(TimeStr, Settings, FAMPMAllowFirst, FTimeStrings);
}

// ---- TQorDateSection ----

TQorDateSection::TQorDateSection() : FDateFormatter(std::make_unique<TQorDateFormatter>()) {}

template <typename T>
void TQorDateSection::SetOption(T (TQorDateFormatter::*Get)() const, void (TQorDateFormatter::*Set)(T),
                                T Value) {
  TQorDateFormatter& F = *FDateFormatter;
  if ((F.*Get)() == Value) return;
  (F.*Set)(Value);
  Changed();
}

void TQorDateSection::SetText(QString (TQorDateFormatter::*Get)() const,
                              void (TQorDateFormatter::*Set)(const QString&), const QString& Value) {
  TQorDateFormatter& F = *FDateFormatter;
  if ((F.*Get)() == Value) return;
  (F.*Set)(Value);
  Changed();
}

void TQorDateSection::SetStrToday(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrToday, &TQorDateFormatter::SetStrToday, Value);
}
void TQorDateSection::SetStrYesterday(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrYesterday, &TQorDateFormatter::SetStrYesterday, Value);
}
void TQorDateSection::SetStrTomorrow(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrTomorrow, &TQorDateFormatter::SetStrTomorrow, Value);
}
void TQorDateSection::SetStrNoon(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrNoon, &TQorDateFormatter::SetStrNoon, Value);
}
void TQorDateSection::SetStrNow(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrNow, &TQorDateFormatter::SetStrNow, Value);
}
void TQorDateSection::SetStrMidnight(const QString& Value) {
  SetText(&TQorDateFormatter::GetStrMidnight, &TQorDateFormatter::SetStrMidnight, Value);
}
void TQorDateSection::SetCustomBCE(const QString& Value) {
  SetText(&TQorDateFormatter::GetCustomBCE, &TQorDateFormatter::SetCustomBCE, Value);
}
void TQorDateSection::SetCustomCE(const QString& Value) {
  SetText(&TQorDateFormatter::GetCustomCE, &TQorDateFormatter::SetCustomCE, Value);
}
void TQorDateSection::SetEraAbbrev(TQorEraAbbrev Value) {
  SetOption(&TQorDateFormatter::GetEraAbbrev, &TQorDateFormatter::SetEraAbbrev, Value);
}
void TQorDateSection::SetEraLayout(TQorEraLayout Value) {
  SetOption(&TQorDateFormatter::GetEraLayout, &TQorDateFormatter::SetEraLayout, Value);
}
void TQorDateSection::SetDateOrder(TQorDateOrder Value) {
  SetOption(&TQorDateFormatter::GetDateOrder, &TQorDateFormatter::SetDateOrder, Value);
}
void TQorDateSection::SetLongMonthName(bool Value) {
  SetOption(&TQorDateFormatter::GetLongMonthName, &TQorDateFormatter::SetLongMonthName, Value);
}
void TQorDateSection::SetLongDayName(bool Value) {
  SetOption(&TQorDateFormatter::GetLongDayName, &TQorDateFormatter::SetLongDayName, Value);
}
void TQorDateSection::SetInclDOW(bool Value) {
  SetOption(&TQorDateFormatter::GetInclDOW, &TQorDateFormatter::SetInclDOW, Value);
}
void TQorDateSection::SetAMPMAllowFirst(bool Value) {
  SetOption(&TQorDateFormatter::GetAMPMAllowFirst, &TQorDateFormatter::SetAMPMAllowFirst, Value);
}
void TQorDateSection::SetUsePlatformConvert(bool Value) {
  SetOption(&TQorDateFormatter::GetUsePlatformConvert, &TQorDateFormatter::SetUsePlatformConvert, Value);
}
void TQorDateSection::SetUseCommonNames(bool Value) {
  SetOption(&TQorDateFormatter::GetUseCommonNames, &TQorDateFormatter::SetUseCommonNames, Value);
}
void TQorDateSection::SetTimeDisplayType(TQorTimeDisplay Value) {
  SetOption(&TQorDateFormatter::GetTimeDisplayType, &TQorDateFormatter::SetTimeDisplayType, Value);
}
void TQorDateSection::SetTimeLayoutType(TQorTimeLayout Value) {
  SetOption(&TQorDateFormatter::GetTimeLayoutType, &TQorDateFormatter::SetTimeLayoutType, Value);
}
void TQorDateSection::SetCalendarType(TQorCalendarType Value) {
  SetOption(&TQorDateFormatter::GetCalendarType, &TQorDateFormatter::SetCalendarType, Value);
}
void TQorDateSection::SetBlankWhenZero(bool Value) {
  SetOption<bool>(&TQorDateFormatter::GetBlankWhenZero, &TQorDateFormatter::SetBlankWhenZero, Value);
}

void TQorDateSection::SetCustomSettings(const TFormatSettings& Value) {
  if (SameFormatSettings(CustomSettings(), Value)) return;
  FDateFormatter->FormatSettingsObject().SetFormatSettings(Value);
  Changed();
}

void TQorDateSection::SetOnCustomFormatting(TQorBaseDataFormatter::TCustomFormattingEvent Handler) {
  FDateFormatter->SetOnCustomFormatting(std::move(Handler));
}

void TQorDateSection::Reset() {
  TQorDateSectionBase::Reset();
  if (FDateFormatter->UsingDefaults()) return;
  FDateFormatter->Reset();
  Changed();
}

bool TQorDateSection::GetAllDefaults() const {
  return FDateFormatter->UsingDefaults() && TQorDateSectionBase::GetAllDefaults();
}

bool TQorDateSection::StrTodayStored() const { return StrToday() != GetGlobalStr(egtToday); }
bool TQorDateSection::StrYesterdayStored() const { return StrYesterday() != GetGlobalStr(egtYesterday); }
bool TQorDateSection::StrTomorrowStored() const { return StrTomorrow() != GetGlobalStr(egtTomorrow); }
bool TQorDateSection::StrNowStored() const { return StrNow() != GetGlobalStr(egtNow); }
bool TQorDateSection::StrMidnightStored() const { return StrMidnight() != GetGlobalStr(egtMidnight); }
bool TQorDateSection::StrNoonStored() const { return StrNoon() != GetGlobalStr(egtNoon); }
bool TQorDateSection::CustomBCEStored() const { return CustomBCE() != DefaultBCE; }
bool TQorDateSection::CustomCEStored() const { return CustomCE() != DefaultCE; }

double TQorDateSection::StrToDate(const QString& DateStr, int YearImplied) const {
  const TQorYearImplied Rule =
      YearImplied >= yiCutOff && YearImplied <= yiAsIs ? static_cast<TQorYearImplied>(YearImplied) : yiCutOff;
  return FDateFormatter->StrToDate(DateStr, Rule);
}

std::unique_ptr<TQorDateSectionBase> MakeDateSection() { return std::make_unique<TQorDateSection>(); }
