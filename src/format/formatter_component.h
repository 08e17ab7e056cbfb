#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

#include "formatters.h"
#include "foundation/base_classes.h"
#include "math/compare.h"

// Sections expose a formatter's options as properties and fire OnChange (while Active) after
// every effective change.

class TQorFormatSettingsSection : public TQorBaseSection {
 public:
  TQorFormatSettingsSection() = default;

  const TFormatSettings& Settings() const { return FFormatSettings.Settings(); }
  void SetFormatSettings(const TFormatSettings& Value);
  bool UseRegional() const { return FFormatSettings.UseRegional(); }
  void SetUseRegional(bool Value);
  const QString& LocaleName() const { return FFormatSettings.LocaleName(); }
  // Loads the locale's record; the name itself is not kept.
  void SetLocaleName(const QString& Value);

  // One field of the record, as Set(&TFormatSettings::DecimalSeparator, u','); ignored while
  // UseRegional is on.
  template <typename T>
  void Set(T TFormatSettings::*Field, const std::type_identity_t<T>& Value) {
    Change([&] { FFormatSettings.Set(Field, Value); });
  }
  uint8_t CurrencyFormat() const { return FFormatSettings.CurrencyFormat(); }
  uint8_t NegCurrencyFormat() const { return FFormatSettings.NegCurrencyFormat(); }

  bool GetAllDefaults() const override { return UseRegional() && TQorBaseSection::GetAllDefaults(); }
  void Reset() override;

 private:
  // Runs a change on the held settings and fires OnChange when it took effect.
  template <typename Step>
  void Change(Step&& Run) {
    const TFormatSettings Before = FFormatSettings.Settings();
    const bool WasRegional = FFormatSettings.UseRegional();
    Run();
    if (WasRegional != FFormatSettings.UseRegional() ||
        !SameFormatSettings(Before, FFormatSettings.Settings()))
      Changed();
  }

  TQorFormatSettings FFormatSettings;
};

class TQorNullSection : public TQorBaseSection {
 public:
  TQorNullSection();

  TQorNullFormatter& Formatter() { return *FNullFormatter; }
  QString NullStr() const { return FNullFormatter->GetNullStr(); }
  void SetNullStr(const QString& Value);
  void SetBlankWhenNull(bool Value);

  bool GetAllDefaults() const override;
  void Reset() override;

 private:
  std::unique_ptr<TQorNullFormatter> FNullFormatter;
};

// Listens to one notifier and runs a step after each of its effective changes. A section holds
// one to hear of every change of its formatter, whoever made it.
class TQorChangeRelay : public TQorBaseClass {
 public:
  TQorChangeRelay(TQorBaseClass& Notifier, std::function<void()> OnChanged)
      : FOnChanged(std::move(OnChanged)) {
    Notifier.RegisterForNotification(this);
  }
  void NotifierChanged(TQorBaseClass*) override { FOnChanged(); }

 private:
  std::function<void()> FOnChanged;
};

// A numeric section. The formatter owns its options and their rules; the section exposes them
// and fires OnChange after every effective change of its formatter, made through the section
// or on the formatter itself.
class TQorIntegerSection : public TQorBaseSection {
 public:
  TQorIntegerSection();

  TQorIntegerFormatter& Formatter() { return *FIntegerFormatter; }
  const TQorIntegerFormatter& Formatter() const { return *FIntegerFormatter; }

  bool BlankWhenZero() const { return FIntegerFormatter->GetBlankWhenZero(); }
  void SetBlankWhenZero(bool Value) { FIntegerFormatter->SetBlankWhenZero(Value); }
  bool ShowPlusSign() const { return FIntegerFormatter->GetShowPlusSign(); }
  void SetShowPlusSign(bool Value) { FIntegerFormatter->SetShowPlusSign(Value); }
  bool ShowThousands() const { return FIntegerFormatter->GetShowThousands(); }
  void SetShowThousands(bool Value) { FIntegerFormatter->SetShowThousands(Value); }
  bool LakhFormatting() const { return FIntegerFormatter->GetLakhFormatting(); }
  void SetLakhFormatting(bool Value) { FIntegerFormatter->SetLakhFormatting(Value); }

  // The formatter's own record (not the one a custom-formatting hook supplies).
  const TFormatSettings& CustomSettings() const {
    return FIntegerFormatter->FormatSettingsObject().Settings();
  }
  void SetCustomSettings(const TFormatSettings& Value);
  const TQorBaseDataFormatter::TCustomFormattingEvent& OnCustomFormatting() const {
    return FIntegerFormatter->OnCustomFormatting();
  }
  void SetOnCustomFormatting(TQorBaseDataFormatter::TCustomFormattingEvent Handler) {
    FIntegerFormatter->SetOnCustomFormatting(std::move(Handler));
  }

  QString IntToStr(int32_t Value) const { return FIntegerFormatter->IntToStr(Value); }
  QString Int64ToStr(int64_t Value) const { return FIntegerFormatter->Int64ToStr(Value); }
  int32_t StrToInt(const QString& ValueStr) const { return FIntegerFormatter->StrToInt(ValueStr); }
  int64_t StrToInt64(const QString& ValueStr) const { return FIntegerFormatter->StrToInt64(ValueStr); }
  uint32_t HexToFixedUInt(const QString& ValueStr) const {
    return FIntegerFormatter->HexToFixedUInt(ValueStr);
  }
  QString FixedUIntToHex(uint32_t Value) const { return FIntegerFormatter->FixedUIntToHex(Value); }
  QString FixedUIntToZeroHex(uint32_t Value, int Length) const {
    return FIntegerFormatter->FixedUIntToZeroHex(Value, Length);
  }

  bool GetAllDefaults() const override;
  void Reset() override;

 protected:
  explicit TQorIntegerSection(std::unique_ptr<TQorIntegerFormatter> Formatter);

 private:
  std::unique_ptr<TQorIntegerFormatter> FIntegerFormatter;
  TQorChangeRelay FRelay;  // after the formatter: it goes first
};

class TQorFloatSection : public TQorIntegerSection {
 public:
  TQorFloatSection();

  TQorFloatFormatter& Formatter() { return *FFloatFormatter; }
  const TQorFloatFormatter& Formatter() const { return *FFloatFormatter; }

  uint8_t DecimalPlaces() const { return FFloatFormatter->GetDecimalPlaces(); }
  void SetDecimalPlaces(uint8_t Value) { FFloatFormatter->SetDecimalPlaces(Value); }
  bool TrimTrailingZeroes() const { return FFloatFormatter->GetTrimTrailingZeroes(); }
  void SetTrimTrailingZeroes(bool Value) { FFloatFormatter->SetTrimTrailingZeroes(Value); }
  bool LeadingZeroes() const { return FFloatFormatter->GetLeadingZeroes(); }
  void SetLeadingZeroes(bool Value) { FFloatFormatter->SetLeadingZeroes(Value); }
  bool SciRange() const { return FFloatFormatter->GetSciRange(); }
  void SetSciRange(bool Value) { FFloatFormatter->SetSciRange(Value); }
  double SciMin() const { return FFloatFormatter->GetSciMin(); }
  void SetSciMin(double Value) { FFloatFormatter->SetSciMin(Value); }
  double SciMax() const { return FFloatFormatter->GetSciMax(); }
  void SetSciMax(double Value) { FFloatFormatter->SetSciMax(Value); }
  bool BracketsForNegative() const { return FFloatFormatter->GetBracketsForNegative(); }
  void SetBracketsForNegative(bool Value) { FFloatFormatter->SetBracketsForNegative(Value); }

  QString ExtendedToStr(Extended Value) const { return FFloatFormatter->ExtendedToStr(Value); }
  QString ExtendedToStr(Extended Value, uint8_t vDecimalPlaces) const {
    return FFloatFormatter->ExtendedToStr(Value, vDecimalPlaces);
  }
  QString ExtendedToSciStr(Extended Value) const { return FFloatFormatter->ExtendedToSciStr(Value); }
  QString ExtendedToSciStr(Extended Value, uint8_t vDecimalPlaces) const {
    return FFloatFormatter->ExtendedToSciStr(Value, vDecimalPlaces);
  }
  QString DoubleToStr(double Value) const { return FFloatFormatter->DoubleToStr(Value); }
  QString DoubleToStr(double Value, uint8_t vDecimalPlaces) const {
    return FFloatFormatter->DoubleToStr(Value, vDecimalPlaces);
  }
  Extended StrToExtended(const QString& ValueStr) const { return FFloatFormatter->StrToExtended(ValueStr); }
  double StrToDouble(const QString& ValueStr) const { return FFloatFormatter->StrToDouble(ValueStr); }
  void DoubleToStrings(double Value, double Factor, QString& Str1, QString& Str2) const {
    FFloatFormatter->DoubleToStrings(Value, Factor, Str1, Str2);
  }
  void DoubleToStrings(double Value, double Factor1, double Factor2, QString& Str1, QString& Str2,
                       QString& Str3) const {
    FFloatFormatter->DoubleToStrings(Value, Factor1, Factor2, Str1, Str2, Str3);
  }

 private:
  TQorFloatFormatter* FFloatFormatter;  // owned by the integer section
};

class TQorCurrencySection : public TQorIntegerSection {
 public:
  TQorCurrencySection();
  void SetShowCurrencySymbol(bool Value) { FCurrencyFormatter->SetShowCurrencySymbol(Value); }

 private:
  TQorCurrencyFormatter* FCurrencyFormatter;
};

class TQorPercentSection : public TQorIntegerSection {
 public:
  TQorPercentSection();
  void SetShowPercentSymbol(bool Value) { FPercentFormatter->SetShowPercentSymbol(Value); }
  uint8_t DecimalPlaces() const { return FPercentFormatter->GetDecimalPlaces(); }
  void SetDecimalPlaces(uint8_t Value) { FPercentFormatter->SetDecimalPlaces(Value); }

 private:
  TQorPercentFormatter* FPercentFormatter;
};

// The slot of the date and time section. The calendar library provides the section itself,
// so that the formatters here do not depend on the calendar routines.
class TQorDateSectionBase : public TQorBaseSection {
 public:
  virtual QString DateToStr(double DT) const = 0;
  // YearImplied is the ordinal of the calendar's rule for years written with two digits.
  virtual double StrToDate(const QString& DateStr, int YearImplied) const = 0;
  virtual QString TimeToStr(double DT) const = 0;
  virtual double StrToTime(const QString& TimeStr) const = 0;
  virtual void SetCustomSettings(const TFormatSettings& Value) = 0;
  virtual void SetOnCustomFormatting(TQorBaseDataFormatter::TCustomFormattingEvent Handler) = 0;
};

// The non-visual component that groups the formatters. Its numeric formatters all format
// with the record of its FormatSettings section; a change in any section is told to the
// component's listeners, then to the section's own event, then to OnChange.
class TQorFormatter : public TQorBaseComponent {
 public:
  using TNotifyEvent = std::function<void(TQorFormatter* Sender)>;

  // DateSection is the calendar's date and time section; without one the date conversions
  // give the empty text and 0.
  explicit TQorFormatter(TComponent* Owner = nullptr,
                         std::unique_ptr<TQorDateSectionBase> DateSection = nullptr);
  ~TQorFormatter() override;

  TQorFormatSettingsSection& FormatSettings() { return *FFormatSettings; }
  TQorNullSection& NullSettings() { return *FNullSettings; }
  TQorIntegerSection& IntegerSettings() { return *FIntegerSettings; }
  TQorFloatSection& FloatSettings() { return *FFloatSettings; }
  TQorPercentSection& PercentSettings() { return *FPercentSettings; }
  TQorDateSectionBase* DateSettings() { return FDateSettings.get(); }

  TFormatSettings GetFormatSettingsRecord() const { return FFormatSettings->Settings(); }
  TQorIntegerFormatter& GetIntegerFormatter() { return FIntegerSettings->Formatter(); }
  TQorFloatFormatter& GetFloatFormatter() { return FFloatSettings->Formatter(); }

  QString IntToStr(int32_t Value) const { return FIntegerSettings->IntToStr(Value); }
  QString Int64ToStr(int64_t Value) const { return FIntegerSettings->Int64ToStr(Value); }
  int32_t StrToInt(const QString& ValueStr) const { return FIntegerSettings->StrToInt(ValueStr); }
  int64_t StrToInt64(const QString& ValueStr) const { return FIntegerSettings->StrToInt64(ValueStr); }
  uint32_t HexToFixedUInt(const QString& ValueStr) const {
    return FIntegerSettings->HexToFixedUInt(ValueStr);
  }
  QString FixedUIntToHex(uint32_t Value) const { return FIntegerSettings->FixedUIntToHex(Value); }
  QString FixedUIntToZeroHex(uint32_t Value, int Length) const {
    return FIntegerSettings->FixedUIntToZeroHex(Value, Length);
  }
  QString DoubleToStr(double Value) const { return FFloatSettings->DoubleToStr(Value); }
  QString ExtendedToStr(Extended Value) const { return FFloatSettings->ExtendedToStr(Value); }
  QString ExtendedToStr(Extended Value, uint8_t vDecimalPlaces) const {
    return FFloatSettings->ExtendedToStr(Value, vDecimalPlaces);
  }
  QString ExtendedToSciStr(Extended Value) const { return FFloatSettings->ExtendedToSciStr(Value); }
  QString ExtendedToSciStr(Extended Value, uint8_t vDecimalPlaces) const {
    return FFloatSettings->ExtendedToSciStr(Value, vDecimalPlaces);
  }
  Extended StrToExtended(const QString& ValueStr) const { return FFloatSettings->StrToExtended(ValueStr); }
  QString TimeToStr(double DT) const { return FDateSettings ? FDateSettings->TimeToStr(DT) : QString(); }
  double StrToTime(const QString& TimeStr) const {
    return FDateSettings ? FDateSettings->StrToTime(TimeStr) : 0.0;
  }
  QString DateToStr(double DT) const { return FDateSettings ? FDateSettings->DateToStr(DT) : QString(); }
  double StrToDate(const QString& DateStr, int YearImplied = 0) const {
    return FDateSettings ? FDateSettings->StrToDate(DateStr, YearImplied) : 0.0;
  }

  // While an update is open, section changes are not reported; closing it reports once.
  void BeginUpdate() { FInUpdate = true; }
  void EndUpdate();

  TNotifyEvent OnFormatSettingsChange;
  TNotifyEvent OnNullSettingsChange;
  TNotifyEvent OnIntegerSettingsChange;
  TNotifyEvent OnFloatSettingsChange;
  TNotifyEvent OnCurrencySettingsChange;
  TNotifyEvent OnPercentSettingsChange;
  TNotifyEvent OnDateSettingsChange;
  TNotifyEvent OnChange;

 protected:
  void Loaded() override;

 private:
  bool Quiet() const { return IsLoading() || FInUpdate; }
  void SectionChanged(const TNotifyEvent& SectionEvent);
  void FormatSettingsChanged();
  void ProvideSettings(TFormatSettings& Settings) const { Settings = FFormatSettings->Settings(); }
  void ForEachNumericSection(const std::function<void(TQorIntegerSection&)>& Visit);

  std::unique_ptr<TQorFormatSettingsSection> FFormatSettings;
  std::unique_ptr<TQorNullSection> FNullSettings;
  std::unique_ptr<TQorIntegerSection> FIntegerSettings;
  std::unique_ptr<TQorFloatSection> FFloatSettings;
  std::unique_ptr<TQorCurrencySection> FCurrencySettings;
  std::unique_ptr<TQorPercentSection> FPercentSettings;
  std::unique_ptr<TQorDateSectionBase> FDateSettings;
  bool FInUpdate = false;
};
