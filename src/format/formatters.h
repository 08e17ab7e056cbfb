#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "format/float_to_text.h"
#include "foundation/base_classes.h"
#include "foundation/extended.h"
#include "foundation/format_settings.h"

// A format-settings record with the rule that while UseRegional is on it is the process
// default and single-field changes are ignored.
class TQorFormatSettings : public TQorBaseClass {
 public:
  TQorFormatSettings();
  void Reset() override;

  const TFormatSettings& Settings() const { return FSettings; }
  // Copies a record that differs from the held one and turns UseRegional off.
  void SetFormatSettings(const TFormatSettings& Value);
  bool UseRegional() const { return FUseRegional; }
  void SetUseRegional(bool Value);
  const QString& LocaleName() const { return FLocaleName; }
  void SetLocaleName(const QString& Value);

  // Sets one field of the record, as Set(&TFormatSettings::DecimalSeparator, u','); ignored
  // while UseRegional is on. Every field of the record is settable so, without a setter of
  // its own.
  template <typename T>
  void Set(T TFormatSettings::*Field, const std::type_identity_t<T>& Value) {
    if (FUseRegional || FSettings.*Field == Value) return;
    FSettings.*Field = Value;
  }
  // Values beyond the platform's ranges read as 4 and 16.
  uint8_t CurrencyFormat() const;
  uint8_t NegCurrencyFormat() const;

 private:
  TFormatSettings FSettings;
  bool FUseRegional = true;
  QString FLocaleName;
};

// Base of the formatters: the settings record, blank-when-zero and the custom-formatting hook
// through which an owner can supply the record.
class TQorBaseDataFormatter : public TQorBaseClass {
 public:
  using TCustomFormattingEvent =
      std::function<void(TQorBaseDataFormatter* Sender, TFormatSettings& Settings)>;

  TQorBaseDataFormatter();
  void Reset() override;

  virtual bool GetBlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool Value);
  // The record every conversion uses, fetched anew each time.
  virtual TFormatSettings GetFormatSettings() const;
  virtual bool UsingDefaults() const;

  // The record to format with: the held one when no hook is set (no copy), else Scratch
  // filled by the hook.
  const TFormatSettings& FormatRecord(TFormatSettings& Scratch) const;
  // The separators of that record, without building a scratch record when no hook is set.
  TNumberSeparators FormatSeparators() const;

  TQorFormatSettings& FormatSettingsObject() { return *FSettings; }
  const TQorFormatSettings& FormatSettingsObject() const { return *FSettings; }
  const TCustomFormattingEvent& OnCustomFormatting() const { return FOnCustomFormatting; }
  void SetOnCustomFormatting(TCustomFormattingEvent Handler) { FOnCustomFormatting = std::move(Handler); }

 protected:
  template <typename T>
  void Assign(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    NotifyChange();
  }

 private:
  std::unique_ptr<TQorFormatSettings> FSettings;
  bool FBlankWhenZero = false;
  TCustomFormattingEvent FOnCustomFormatting;
};

class TQorIntegerFormatter : public TQorBaseDataFormatter {
 public:
  TQorIntegerFormatter();
  void Reset() override;
  bool UsingDefaults() const override;

  virtual bool GetShowPlusSign() const { return FShowPlusSign; }
  virtual void SetShowPlusSign(bool Value);
  virtual bool GetShowThousands() const { return FShowThousands; }
  // Turning thousands off also turns lakh grouping off.
  virtual void SetShowThousands(bool Value);
  virtual bool GetLakhFormatting() const { return FLakhFormatting; }
  // Lakh grouping implies thousands grouping.
  virtual void SetLakhFormatting(bool Value);

  QString IntToStr(int32_t Value) const;
  QString Int64ToStr(int64_t Value) const;
  int32_t StrToInt(const QString& ValueStr) const;
  int64_t StrToInt64(const QString& ValueStr) const;
  uint32_t HexToFixedUInt(const QString& ValueStr) const;
  QString FixedUIntToHex(uint32_t Value) const;
  QString FixedUIntToZeroHex(uint32_t Value, int Length) const;

 private:
  bool FShowPlusSign = false;
  bool FShowThousands = false;
  bool FLakhFormatting = false;
};

inline constexpr double DefaultSciMin = 1E-7;
inline constexpr double DefaultSciMax = 1E9;

// Everything the float formatter's choice of form and its writers read, taken at one moment,
// so that a text can be written later exactly as it would have been written then.
struct TFloatFormOptions {
  bool SciRange = false;
  bool ShowThousands = false;
  double SciMin = DefaultSciMin;
  double SciMax = DefaultSciMax;
  TFloatTextOptions Text;
  TNumberSeparators Separators;
};

// The scientific form outside the scientific range (when it is on), else the grouped or the
// plain fixed form. With every option off this is the plain fixed form of ExtendedToFixedStr.
QString ExtendedToFormStr(Extended Value, const TFloatFormOptions& Options, uint8_t Decimals);

// Chooses between the scientific, grouped and plain fixed forms for every value shown.
class TQorFloatFormatter : public TQorIntegerFormatter {
 public:
  TQorFloatFormatter();
  void Reset() override;
  bool UsingDefaults() const override;

  virtual uint8_t GetDecimalPlaces() const { return FDecimalPlaces; }
  virtual void SetDecimalPlaces(uint8_t Value);
  virtual bool GetTrimTrailingZeroes() const { return FTrimTrailingZeroes; }
  virtual void SetTrimTrailingZeroes(bool Value);
  virtual bool GetLeadingZeroes() const { return FLeadingZeroes; }
  virtual void SetLeadingZeroes(bool Value);
  virtual bool GetSciRange() const { return FSciRange; }
  virtual void SetSciRange(bool Value);
  virtual double GetSciMax() const { return FSciMax; }
  // Store the magnitude, and only when it differs beyond the double tolerance.
  virtual void SetSciMax(double Value);
  virtual double GetSciMin() const { return FSciMin; }
  virtual void SetSciMin(double Value);
  virtual bool GetBracketsForNegative() const { return FBracketsForNegative; }
  virtual void SetBracketsForNegative(bool Value);

  // The options ExtendedToStr writes with, the format record fetched once (through the
  // custom-formatting hook when one is set).
  TFloatFormOptions FormOptions() const;
  // The writers' switches as this formatter sets them.
  TFloatTextOptions TextOptions() const;
  QString ExtendedToStr(Extended Value) const { return ExtendedToStr(Value, FDecimalPlaces); }
  QString ExtendedToStr(Extended Value, uint8_t vDecimalPlaces) const;
  QString ExtendedToSciStr(Extended Value) const { return ExtendedToSciStr(Value, FDecimalPlaces); }
  QString ExtendedToSciStr(Extended Value, uint8_t vDecimalPlaces) const;
  QString DoubleToStr(double Value) const { return DoubleToStr(Value, FDecimalPlaces); }
  QString DoubleToStr(double Value, uint8_t vDecimalPlaces) const;
  Extended StrToExtended(const QString& ValueStr) const;
  double StrToDouble(const QString& ValueStr) const;
  void DoubleToStrings(double Value, double Factor, QString& Str1, QString& Str2) const;
  void DoubleToStrings(double Value, double Factor1, double Factor2, QString& Str1, QString& Str2,
                       QString& Str3) const;

 private:
  uint8_t FDecimalPlaces = 4;
  bool FTrimTrailingZeroes = false;
  bool FLeadingZeroes = false;
  bool FSciRange = false;
  double FSciMin = DefaultSciMin;
  double FSciMax = DefaultSciMax;
  bool FBracketsForNegative = false;
};

// Carries its option only: the program formats no currency value.
class TQorCurrencyFormatter : public TQorIntegerFormatter {
 public:
  TQorCurrencyFormatter();
  void Reset() override;
  bool UsingDefaults() const override;
  bool GetShowCurrencySymbol() const { return FShowCurrencySymbol; }
  void SetShowCurrencySymbol(bool Value);

 private:
  bool FShowCurrencySymbol = true;
};

// Carries its options only: the program formats no percent value.
class TQorPercentFormatter : public TQorIntegerFormatter {
 public:
  TQorPercentFormatter();
  void Reset() override;
  bool UsingDefaults() const override;
  bool GetShowPercentSymbol() const { return FShowPercentSymbol; }
  void SetShowPercentSymbol(bool Value);
  uint8_t GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t Value);

 private:
  bool FShowPercentSymbol = true;
  uint8_t FDecimalPlaces = 2;
};

// The text shown for a missing value.
class TQorNullFormatter : public TQorBaseClass {
 public:
  TQorNullFormatter();
  void Reset() override;
  bool UsingDefaults() const;

  // Empty while BlankWhenNull is on.
  QString GetNullStr() const;
  void SetNullStr(const QString& Value);
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);

 private:
  QString FNullStr;
  bool FBlankWhenNull = false;
};
