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

// A format-settings record with the rule that while useRegional is on it is the process
// default and single-field changes are ignored.
class TQorFormatSettings : public BaseClass {
 public:
  TQorFormatSettings();
  void reset() override;

  const FormatSettings& settings() const { return m_settings; }
  // Copies a record that differs from the held one and turns useRegional off.
  void setFormatSettings(const FormatSettings& value);
  bool useRegional() const { return m_useRegional; }
  void setUseRegional(bool value);
  const QString& localeName() const { return m_localeName; }
  void setLocaleName(const QString& value);

  // Sets one field of the record, as Set(&FormatSettings::decimalSeparator, u','); ignored
  // while useRegional is on. Every field of the record is settable so, without a setter of
  // its own.
  template <typename T>
  void set(T FormatSettings::*field, const std::type_identity_t<T>& value) {
    if (m_useRegional || m_settings.*field == value) return;
    m_settings.*field = value;
  }
  // Values beyond the platform's ranges read as 4 and 16.
  uint8_t currencyFormat() const;
  uint8_t negCurrencyFormat() const;

 private:
  FormatSettings m_settings;
  bool m_useRegional = true;
  QString m_localeName;
};

// Base of the formatters: the settings record, blank-when-zero and the custom-formatting hook
// through which an owner can supply the record.
class BaseDataFormatter : public BaseClass {
 public:
  using CustomFormattingEvent = std::function<void(BaseDataFormatter* sender, FormatSettings& settings)>;

  BaseDataFormatter();
  void reset() override;

  virtual bool getBlankWhenZero() const { return m_blankWhenZero; }
  virtual void setBlankWhenZero(bool value);
  // The record every conversion uses, fetched anew each time.
  virtual FormatSettings getFormatSettings() const;
  virtual bool usingDefaults() const;

  // The record to format with: the held one when no hook is set (no copy), else Scratch
  // filled by the hook.
  const FormatSettings& formatRecord(FormatSettings& scratch) const;
  // The separators of that record, without building a scratch record when no hook is set.
  NumberSeparators formatSeparators() const;

  TQorFormatSettings& formatSettingsObject() { return *m_settings; }
  const TQorFormatSettings& formatSettingsObject() const { return *m_settings; }
  const CustomFormattingEvent& onCustomFormatting() const { return m_onCustomFormatting; }
  void setOnCustomFormatting(CustomFormattingEvent handler) { m_onCustomFormatting = std::move(handler); }

 protected:
  template <typename T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    notifyChange();
  }

 private:
  std::unique_ptr<TQorFormatSettings> m_settings;
  bool m_blankWhenZero = false;
  CustomFormattingEvent m_onCustomFormatting;
};

class IntegerFormatter : public BaseDataFormatter {
 public:
  IntegerFormatter();
  void reset() override;
  bool usingDefaults() const override;

  virtual bool getShowPlusSign() const { return m_showPlusSign; }
  virtual void setShowPlusSign(bool value);
  virtual bool getShowThousands() const { return m_showThousands; }
  // Turning thousands off also turns lakh grouping off.
  virtual void setShowThousands(bool value);
  virtual bool getLakhFormatting() const { return m_lakhFormatting; }
  // Lakh grouping implies thousands grouping.
  virtual void setLakhFormatting(bool value);

  QString intToStr(int32_t value) const;
  QString int64ToStr(int64_t value) const;
  int32_t strToInt(const QString& valueStr) const;
  int64_t strToInt64(const QString& valueStr) const;
  uint32_t hexToFixedUInt(const QString& valueStr) const;
  QString fixedUIntToHex(uint32_t value) const;
  QString fixedUIntToZeroHex(uint32_t value, int length) const;

 private:
  bool m_showPlusSign = false;
  bool m_showThousands = false;
  bool m_lakhFormatting = false;
};

inline constexpr double DefaultSciMin = 1E-7;
inline constexpr double DefaultSciMax = 1E9;

// Everything the float formatter's choice of form and its writers read, taken at one moment,
// so that a text can be written later exactly as it would have been written then.
struct FloatFormOptions {
  bool sciRange = false;
  bool showThousands = false;
  double sciMin = DefaultSciMin;
  double sciMax = DefaultSciMax;
  FloatTextOptions text;
  NumberSeparators separators;
};

// The scientific form outside the scientific range (when it is on), else the grouped or the
// plain fixed form. With every option off this is the plain fixed form of extendedToFixedStr.
QString extendedToFormStr(Extended value, const FloatFormOptions& options, uint8_t decimals);

// Chooses between the scientific, grouped and plain fixed forms for every value shown.
class FloatFormatter : public IntegerFormatter {
 public:
  FloatFormatter();
  void reset() override;
  bool usingDefaults() const override;

  virtual uint8_t getDecimalPlaces() const { return m_decimalPlaces; }
  virtual void setDecimalPlaces(uint8_t value);
  virtual bool getTrimTrailingZeroes() const { return m_trimTrailingZeroes; }
  virtual void setTrimTrailingZeroes(bool value);
  virtual bool getLeadingZeroes() const { return m_leadingZeroes; }
  virtual void setLeadingZeroes(bool value);
  virtual bool getSciRange() const { return m_sciRange; }
  virtual void setSciRange(bool value);
  virtual double getSciMax() const { return m_sciMax; }
  // Store the magnitude, and only when it differs beyond the double tolerance.
  virtual void setSciMax(double value);
  virtual double getSciMin() const { return m_sciMin; }
  virtual void setSciMin(double value);
  virtual bool getBracketsForNegative() const { return m_bracketsForNegative; }
  virtual void setBracketsForNegative(bool value);

  // The options extendedToStr writes with, the format record fetched once (through the
  // custom-formatting hook when one is set).
  FloatFormOptions formOptions() const;
  // The writers' switches as this formatter sets them.
  FloatTextOptions textOptions() const;
  QString extendedToStr(Extended value) const { return extendedToStr(value, m_decimalPlaces); }
  QString extendedToStr(Extended value, uint8_t vDecimalPlaces) const;
  QString extendedToSciStr(Extended value) const { return extendedToSciStr(value, m_decimalPlaces); }
  QString extendedToSciStr(Extended value, uint8_t vDecimalPlaces) const;
  QString doubleToStr(double value) const { return doubleToStr(value, m_decimalPlaces); }
  QString doubleToStr(double value, uint8_t vDecimalPlaces) const;
  Extended strToExtended(const QString& valueStr) const;
  double strToDouble(const QString& valueStr) const;
  void doubleToStrings(double value, double factor, QString& str1, QString& str2) const;
  void doubleToStrings(double value, double factor1, double factor2, QString& str1, QString& str2,
                       QString& str3) const;

 private:
  uint8_t m_decimalPlaces = 4;
  bool m_trimTrailingZeroes = false;
  bool m_leadingZeroes = false;
  bool m_sciRange = false;
  double m_sciMin = DefaultSciMin;
  double m_sciMax = DefaultSciMax;
  bool m_bracketsForNegative = false;
};

// Carries its option only: the program formats no currency value.
class CurrencyFormatter : public IntegerFormatter {
 public:
  CurrencyFormatter();
  void reset() override;
  bool usingDefaults() const override;
  bool getShowCurrencySymbol() const { return m_showCurrencySymbol; }
  void setShowCurrencySymbol(bool value);

 private:
  bool m_showCurrencySymbol = true;
};

// Carries its options only: the program formats no percent value.
class PercentFormatter : public IntegerFormatter {
 public:
  PercentFormatter();
  void reset() override;
  bool usingDefaults() const override;
  bool getShowPercentSymbol() const { return m_showPercentSymbol; }
  void setShowPercentSymbol(bool value);
  uint8_t getDecimalPlaces() const { return m_decimalPlaces; }
  void setDecimalPlaces(uint8_t value);

 private:
  bool m_showPercentSymbol = true;
  uint8_t m_decimalPlaces = 2;
};

// The text shown for a missing value.
class NullFormatter : public BaseClass {
 public:
  NullFormatter();
  void reset() override;
  bool usingDefaults() const;

  // Empty while BlankWhenNull is on.
  QString getNullStr() const;
  void setNullStr(const QString& value);
  bool getBlankWhenNull() const { return m_blankWhenNull; }
  void setBlankWhenNull(bool value);

 private:
  QString m_nullStr;
  bool m_blankWhenNull = false;
};
