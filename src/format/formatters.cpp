#include "formatters.h"

#include <QLocale>
#include <cmath>

#include "float_to_text.h"
#include "foundation/resources_globals.h"
#include "math/compare.h"
#include "number_text.h"

namespace {

bool SameRecord(const TFormatSettings& A, const TFormatSettings& B) { return SameFormatSettings(A, B); }

// Whether a magnitude lies outside [SciMin, SciMax] beyond the comparison tolerance.
bool OutsideSciRange(Extended Magnitude, double SciMin, double SciMax) {
  return IsGreater(Magnitude, static_cast<Extended>(SciMax), 1E-17L) ||
         IsLess(Magnitude, static_cast<Extended>(SciMin), 1E-17L);
}

bool OutsideSciRange(double Magnitude, double SciMin, double SciMax) {
  return IsGreater(Magnitude, SciMax, 1E-13) || IsLess(Magnitude, SciMin, 1E-13);
}

}  // namespace

// ---- TQorFormatSettings ----

TQorFormatSettings::TQorFormatSettings() { Reset(); }

void TQorFormatSettings::Reset() {
  FSettings = DefaultFormatSettings();
  FUseRegional = true;
  FLocaleName.clear();
}

void TQorFormatSettings::SetFormatSettings(const TFormatSettings& Value) {
  if (SameRecord(FSettings, Value)) return;
  FSettings = Value;
  FUseRegional = false;
}

void TQorFormatSettings::SetUseRegional(bool Value) {
  if (Value == FUseRegional) return;
  FUseRegional = Value;
  if (Value) FSettings = DefaultFormatSettings();
}

void TQorFormatSettings::SetLocaleName(const QString& Value) {
  if (Value == FLocaleName) return;
  if (Value.isEmpty()) {
    FLocaleName.clear();
    SetUseRegional(true);
    return;
  }
  FUseRegional = false;
  FLocaleName = Value;
  SetFormatSettings(TFormatSettings::FromLocale(QLocale(Value)));
}

uint8_t TQorFormatSettings::CurrencyFormat() const {
  return FSettings.CurrencyFormat > 3 ? uint8_t{4} : FSettings.CurrencyFormat;
}

uint8_t TQorFormatSettings::NegCurrencyFormat() const {
  return FSettings.NegCurrFormat > 15 ? uint8_t{16} : FSettings.NegCurrFormat;
}

// ---- TQorBaseDataFormatter ----

TQorBaseDataFormatter::TQorBaseDataFormatter() : FSettings(std::make_unique<TQorFormatSettings>()) {
  TQorBaseDataFormatter::Reset();
}

void TQorBaseDataFormatter::Reset() {
  FBlankWhenZero = false;
  if (FSettings) FSettings->Reset();
}

void TQorBaseDataFormatter::SetBlankWhenZero(bool Value) { Assign(FBlankWhenZero, Value); }

TFormatSettings TQorBaseDataFormatter::GetFormatSettings() const {
  TFormatSettings Scratch;
  return FormatRecord(Scratch);
}

const TFormatSettings& TQorBaseDataFormatter::FormatRecord(TFormatSettings& Scratch) const {
  if (!FOnCustomFormatting) return FSettings->Settings();
  FOnCustomFormatting(const_cast<TQorBaseDataFormatter*>(this), Scratch);
  return Scratch;
}

TNumberSeparators TQorBaseDataFormatter::FormatSeparators() const {
  if (!FOnCustomFormatting) return TNumberSeparators::Of(FSettings->Settings());
  TFormatSettings Scratch;
  return TNumberSeparators::Of(FormatRecord(Scratch));
}

bool TQorBaseDataFormatter::UsingDefaults() const {
  return !FBlankWhenZero && SameRecord(FSettings->Settings(), DefaultFormatSettings());
}

// ---- TQorIntegerFormatter ----

TQorIntegerFormatter::TQorIntegerFormatter() { TQorIntegerFormatter::Reset(); }

void TQorIntegerFormatter::Reset() {
  TQorBaseDataFormatter::Reset();
  FShowPlusSign = false;
  FShowThousands = false;
  FLakhFormatting = false;
}

bool TQorIntegerFormatter::UsingDefaults() const {
  return TQorBaseDataFormatter::UsingDefaults() && !FShowPlusSign && !FShowThousands && !FLakhFormatting;
}

void TQorIntegerFormatter::SetShowPlusSign(bool Value) { Assign(FShowPlusSign, Value); }

void TQorIntegerFormatter::SetShowThousands(bool Value) {
  if (Value == FShowThousands) return;
  FShowThousands = Value;
  if (!Value) FLakhFormatting = false;
  NotifyChange();
}

void TQorIntegerFormatter::SetLakhFormatting(bool Value) {
  if (Value == FLakhFormatting) return;
  FLakhFormatting = Value;
  if (Value) FShowThousands = true;
  NotifyChange();
}

QString TQorIntegerFormatter::IntToStr(int32_t Value) const {
  TFormatSettings Scratch;
  const TFormatSettings& Record = FormatRecord(Scratch);
  if (GetShowThousands())
    return IntToGroupedStr(Value, Record, GetBlankWhenZero(), GetLakhFormatting(), GetShowPlusSign());
  return IntToFormattedStr(Value, Record, GetBlankWhenZero(), GetShowPlusSign());
}

QString TQorIntegerFormatter::Int64ToStr(int64_t Value) const {
  TFormatSettings Scratch;
  const TFormatSettings& Record = FormatRecord(Scratch);
  if (GetShowThousands())
    return Int64ToGroupedStr(Value, Record, GetBlankWhenZero(), GetLakhFormatting(), GetShowPlusSign());
  return Int64ToFormattedStr(Value, Record, GetBlankWhenZero(), GetShowPlusSign());
}

int32_t TQorIntegerFormatter::StrToInt(const QString& ValueStr) const {
  return ParseInt(ValueStr, GetFormatSettings());
}

int64_t TQorIntegerFormatter::StrToInt64(const QString& ValueStr) const {
  return ParseInt64(ValueStr, GetFormatSettings());
}

uint32_t TQorIntegerFormatter::HexToFixedUInt(const QString& ValueStr) const {
  return ParseHex(ValueStr, GetFormatSettings());
}

QString TQorIntegerFormatter::FixedUIntToHex(uint32_t Value) const {
  return IntToHexStr(static_cast<int32_t>(Value), GetFormatSettings(), GetBlankWhenZero());
}

QString TQorIntegerFormatter::FixedUIntToZeroHex(uint32_t Value, int Length) const {
  return IntToZeroPaddedHexStr(static_cast<int32_t>(Value), Length, GetFormatSettings(), GetBlankWhenZero());
}

// ---- TQorFloatFormatter ----

TQorFloatFormatter::TQorFloatFormatter() { TQorFloatFormatter::Reset(); }

void TQorFloatFormatter::Reset() {
  TQorIntegerFormatter::Reset();
  FDecimalPlaces = 4;
  FTrimTrailingZeroes = false;
  FLeadingZeroes = false;
  FSciRange = false;
  FSciMin = DefaultSciMin;
  FSciMax = DefaultSciMax;
  FBracketsForNegative = false;
}

bool TQorFloatFormatter::UsingDefaults() const {
  return TQorIntegerFormatter::UsingDefaults() && FDecimalPlaces == 4 && !FTrimTrailingZeroes &&
         !FLeadingZeroes && !FSciRange && IsSame(DefaultSciMax, FSciMax, 1E-13, false) &&
         IsSame(DefaultSciMin, FSciMin, 1E-13, false) && !FBracketsForNegative;
}

void TQorFloatFormatter::SetDecimalPlaces(uint8_t Value) { Assign(FDecimalPlaces, Value); }
void TQorFloatFormatter::SetTrimTrailingZeroes(bool Value) { Assign(FTrimTrailingZeroes, Value); }
void TQorFloatFormatter::SetLeadingZeroes(bool Value) { Assign(FLeadingZeroes, Value); }
void TQorFloatFormatter::SetSciRange(bool Value) { Assign(FSciRange, Value); }
void TQorFloatFormatter::SetBracketsForNegative(bool Value) { Assign(FBracketsForNegative, Value); }

void TQorFloatFormatter::SetSciMax(double Value) {
  const double Magnitude = std::fabs(Value);
  if (!IsDifferent(FSciMax, Magnitude, 1E-13, false)) return;
  FSciMax = Magnitude;
  NotifyChange();
}

void TQorFloatFormatter::SetSciMin(double Value) {
  const double Magnitude = std::fabs(Value);
  if (!IsDifferent(FSciMin, Magnitude, 1E-13, false)) return;
  FSciMin = Magnitude;
  NotifyChange();
}

TFloatTextOptions TQorFloatFormatter::TextOptions() const {
  return {.BlankWhenZero = GetBlankWhenZero(),
          .TrimTrailingZeroes = GetTrimTrailingZeroes(),
          .ShowPlusSign = GetShowPlusSign(),
          .BracketsForNegative = GetBracketsForNegative(),
          .LakhFormatting = GetLakhFormatting(),
          .LeadingZeroes = GetLeadingZeroes()};
}

TFloatFormOptions TQorFloatFormatter::FormOptions() const {
  return {.SciRange = GetSciRange(),
          .ShowThousands = GetShowThousands(),
          .SciMin = GetSciMin(),
          .SciMax = GetSciMax(),
          .Text = TextOptions(),
          .Separators = FormatSeparators()};
}

QString ExtendedToFormStr(Extended Value, const TFloatFormOptions& Options, uint8_t Decimals) {
  const Extended Magnitude = std::fabs(Value);
  if (Options.SciRange && Magnitude >= ExtZeroThreshold &&
      OutsideSciRange(Magnitude, Options.SciMin, Options.SciMax))
    return ExtendedToExpStr(Value, Options.Separators, Decimals, Options.Text);
  if (Options.ShowThousands) return ExtendedToGroupedStr(Value, Options.Separators, Decimals, Options.Text);
  return ExtendedToFixedStr(Value, Options.Separators, Decimals, Options.Text);
}

QString TQorFloatFormatter::ExtendedToStr(Extended Value, uint8_t vDecimalPlaces) const {
  return ExtendedToFormStr(Value, FormOptions(), vDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToSciStr(Extended Value, uint8_t vDecimalPlaces) const {
  TFormatSettings Scratch;
  const TFormatSettings& Record = FormatRecord(Scratch);
  const Extended Magnitude = std::fabs(Value);
  TFloatTextOptions Options = TextOptions();
  if (GetSciRange() &&
      (Magnitude < ExtZeroThreshold || !OutsideSciRange(Magnitude, GetSciMin(), GetSciMax()))) {
    Options.BracketsForNegative = false;
    return ExtendedToFixedStr(Value, Record, vDecimalPlaces, Options);
  }
  return ExtendedToExpStr(Value, Record, vDecimalPlaces, Options);
}

QString TQorFloatFormatter::DoubleToStr(double Value, uint8_t vDecimalPlaces) const {
  TFormatSettings Scratch;
  const TFormatSettings& Record = FormatRecord(Scratch);
  const double Magnitude = std::fabs(Value);
  const TFloatTextOptions Options = TextOptions();
  if (GetSciRange() && Magnitude >= DblZeroThreshold && OutsideSciRange(Magnitude, GetSciMin(), GetSciMax()))
    return DoubleToExpStr(Value, Record, vDecimalPlaces, Options);
  if (GetShowThousands()) return DoubleToGroupedStr(Value, Record, vDecimalPlaces, Options);
  return DoubleToFixedStr(Value, Record, vDecimalPlaces, Options);
}

Extended TQorFloatFormatter::StrToExtended(const QString& ValueStr) const {
  return ParseExtended(ValueStr, GetFormatSettings());
}

double TQorFloatFormatter::StrToDouble(const QString& ValueStr) const {
  return ParseDouble(ValueStr, GetFormatSettings());
}

void TQorFloatFormatter::DoubleToStrings(double Value, double Factor, QString& Str1, QString& Str2) const {
  Str1.clear();
  Str2.clear();
  SplitToUnitStrs(Value, Factor, GetFormatSettings(), GetDecimalPlaces(), TextOptions(), Str1, Str2);
}

void TQorFloatFormatter::DoubleToStrings(double Value, double Factor1, double Factor2, QString& Str1,
                                         QString& Str2, QString& Str3) const {
  Str1.clear();
  Str2.clear();
  Str3.clear();
  SplitToUnitStrs(Value, Factor1, Factor2, GetFormatSettings(), GetDecimalPlaces(), TextOptions(), Str1, Str2,
                  Str3);
}

// ---- TQorCurrencyFormatter, TQorPercentFormatter ----

TQorCurrencyFormatter::TQorCurrencyFormatter() { TQorCurrencyFormatter::Reset(); }

void TQorCurrencyFormatter::Reset() {
  TQorIntegerFormatter::Reset();
  FShowCurrencySymbol = true;
}

bool TQorCurrencyFormatter::UsingDefaults() const {
  return TQorIntegerFormatter::UsingDefaults() && FShowCurrencySymbol;
}

void TQorCurrencyFormatter::SetShowCurrencySymbol(bool Value) { Assign(FShowCurrencySymbol, Value); }

TQorPercentFormatter::TQorPercentFormatter() { TQorPercentFormatter::Reset(); }

void TQorPercentFormatter::Reset() {
  TQorIntegerFormatter::Reset();
  FShowPercentSymbol = true;
  FDecimalPlaces = 2;
}

bool TQorPercentFormatter::UsingDefaults() const {
  return TQorIntegerFormatter::UsingDefaults() && FShowPercentSymbol && FDecimalPlaces == 2;
}

void TQorPercentFormatter::SetShowPercentSymbol(bool Value) { Assign(FShowPercentSymbol, Value); }
void TQorPercentFormatter::SetDecimalPlaces(uint8_t Value) { Assign(FDecimalPlaces, Value); }

// ---- TQorNullFormatter ----

TQorNullFormatter::TQorNullFormatter() { TQorNullFormatter::Reset(); }

void TQorNullFormatter::Reset() {
  FNullStr = GetGlobalStr(egtEmpty);
  FBlankWhenNull = false;
}

bool TQorNullFormatter::UsingDefaults() const {
  return FNullStr == GetGlobalStr(egtEmpty) && !FBlankWhenNull;
}

QString TQorNullFormatter::GetNullStr() const { return FBlankWhenNull ? QString() : FNullStr; }

void TQorNullFormatter::SetNullStr(const QString& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  NotifyChange();
}

void TQorNullFormatter::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  NotifyChange();
}
