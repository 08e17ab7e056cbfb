#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

#include "formatters.h"
#include "foundation/base_classes.h"
#include "math/compare.h"

// Sections expose a formatter's options as properties and fire onChange (while Active) after
// every effective change.

class FormatSettingsSection : public BaseSection {
 public:
  FormatSettingsSection() = default;

  const FormatSettings& settings() const { return m_formatSettings.settings(); }
  void setFormatSettings(const FormatSettings& value);
  bool useRegional() const { return m_formatSettings.useRegional(); }
  void setUseRegional(bool value);
  const QString& localeName() const { return m_formatSettings.localeName(); }
  // Loads the locale's record; the name itself is not kept.
  void setLocaleName(const QString& value);

  // One field of the record, as Set(&FormatSettings::decimalSeparator, u','); ignored while
  // useRegional is on.
  template <typename T>
  void set(T FormatSettings::*field, const std::type_identity_t<T>& value) {
    change([&] { m_formatSettings.set(field, value); });
  }
  uint8_t currencyFormat() const { return m_formatSettings.currencyFormat(); }
  uint8_t negCurrencyFormat() const { return m_formatSettings.negCurrencyFormat(); }

  bool getAllDefaults() const override { return useRegional() && BaseSection::getAllDefaults(); }
  void reset() override;

 private:
  // Runs a change on the held settings and fires onChange when it took effect.
  template <typename Step>
  void change(Step&& run) {
    const FormatSettings before = m_formatSettings.settings();
    const bool wasRegional = m_formatSettings.useRegional();
    run();
    if (wasRegional != m_formatSettings.useRegional() ||
        !sameFormatSettings(before, m_formatSettings.settings()))
      changed();
  }

  TQorFormatSettings m_formatSettings;
};

class NullSection : public BaseSection {
 public:
  NullSection();

  NullFormatter& formatter() { return *m_nullFormatter; }
  QString nullStr() const { return m_nullFormatter->getNullStr(); }
  void setNullStr(const QString& value);
  void setBlankWhenNull(bool value);

  bool getAllDefaults() const override;
  void reset() override;

 private:
  std::unique_ptr<NullFormatter> m_nullFormatter;
};

// Listens to one notifier and runs a step after each of its effective changes. A section holds
// one to hear of every change of its formatter, whoever made it.
class ChangeRelay : public BaseClass {
 public:
  ChangeRelay(BaseClass& notifier, std::function<void()> onChanged) : m_onChanged(std::move(onChanged)) {
    notifier.registerForNotification(this);
  }
  void notifierChanged(BaseClass*) override { m_onChanged(); }

 private:
  std::function<void()> m_onChanged;
};

// A numeric section. The formatter owns its options and their rules; the section exposes them
// and fires onChange after every effective change of its formatter, made through the section
// or on the formatter itself.
class IntegerSection : public BaseSection {
 public:
  IntegerSection();

  IntegerFormatter& formatter() { return *m_integerFormatter; }
  const IntegerFormatter& formatter() const { return *m_integerFormatter; }

  bool blankWhenZero() const { return m_integerFormatter->getBlankWhenZero(); }
  void setBlankWhenZero(bool value) { m_integerFormatter->setBlankWhenZero(value); }
  bool showPlusSign() const { return m_integerFormatter->getShowPlusSign(); }
  void setShowPlusSign(bool value) { m_integerFormatter->setShowPlusSign(value); }
  bool showThousands() const { return m_integerFormatter->getShowThousands(); }
  void setShowThousands(bool value) { m_integerFormatter->setShowThousands(value); }
  bool lakhFormatting() const { return m_integerFormatter->getLakhFormatting(); }
  void setLakhFormatting(bool value) { m_integerFormatter->setLakhFormatting(value); }

  // The formatter's own record (not the one a custom-formatting hook supplies).
  const FormatSettings& customSettings() const {
    return m_integerFormatter->formatSettingsObject().settings();
  }
  void setCustomSettings(const FormatSettings& value);
  const BaseDataFormatter::CustomFormattingEvent& onCustomFormatting() const {
    return m_integerFormatter->onCustomFormatting();
  }
  void setOnCustomFormatting(BaseDataFormatter::CustomFormattingEvent handler) {
    m_integerFormatter->setOnCustomFormatting(std::move(handler));
  }

  QString intToStr(int32_t value) const { return m_integerFormatter->intToStr(value); }
  QString int64ToStr(int64_t value) const { return m_integerFormatter->int64ToStr(value); }
  int32_t strToInt(const QString& valueStr) const { return m_integerFormatter->strToInt(valueStr); }
  int64_t strToInt64(const QString& valueStr) const { return m_integerFormatter->strToInt64(valueStr); }
  uint32_t hexToFixedUInt(const QString& valueStr) const {
    return m_integerFormatter->hexToFixedUInt(valueStr);
  }
  QString fixedUIntToHex(uint32_t value) const { return m_integerFormatter->fixedUIntToHex(value); }
  QString fixedUIntToZeroHex(uint32_t value, int length) const {
    return m_integerFormatter->fixedUIntToZeroHex(value, length);
  }

  bool getAllDefaults() const override;
  void reset() override;

 protected:
  explicit IntegerSection(std::unique_ptr<IntegerFormatter> formatter);

 private:
  std::unique_ptr<IntegerFormatter> m_integerFormatter;
  ChangeRelay m_relay;  // after the formatter: it goes first
};

class FloatSection : public IntegerSection {
 public:
  FloatSection();

  FloatFormatter& formatter() { return *m_floatFormatter; }
  const FloatFormatter& formatter() const { return *m_floatFormatter; }

  uint8_t decimalPlaces() const { return m_floatFormatter->getDecimalPlaces(); }
  void setDecimalPlaces(uint8_t value) { m_floatFormatter->setDecimalPlaces(value); }
  bool trimTrailingZeroes() const { return m_floatFormatter->getTrimTrailingZeroes(); }
  void setTrimTrailingZeroes(bool value) { m_floatFormatter->setTrimTrailingZeroes(value); }
  bool leadingZeroes() const { return m_floatFormatter->getLeadingZeroes(); }
  void setLeadingZeroes(bool value) { m_floatFormatter->setLeadingZeroes(value); }
  bool sciRange() const { return m_floatFormatter->getSciRange(); }
  void setSciRange(bool value) { m_floatFormatter->setSciRange(value); }
  double sciMin() const { return m_floatFormatter->getSciMin(); }
  void setSciMin(double value) { m_floatFormatter->setSciMin(value); }
  double sciMax() const { return m_floatFormatter->getSciMax(); }
  void setSciMax(double value) { m_floatFormatter->setSciMax(value); }
  bool bracketsForNegative() const { return m_floatFormatter->getBracketsForNegative(); }
  void setBracketsForNegative(bool value) { m_floatFormatter->setBracketsForNegative(value); }

  QString extendedToStr(Extended value) const { return m_floatFormatter->extendedToStr(value); }
  QString extendedToStr(Extended value, uint8_t vDecimalPlaces) const {
    return m_floatFormatter->extendedToStr(value, vDecimalPlaces);
  }
  QString extendedToSciStr(Extended value) const { return m_floatFormatter->extendedToSciStr(value); }
  QString extendedToSciStr(Extended value, uint8_t vDecimalPlaces) const {
    return m_floatFormatter->extendedToSciStr(value, vDecimalPlaces);
  }
  QString doubleToStr(double value) const { return m_floatFormatter->doubleToStr(value); }
  QString doubleToStr(double value, uint8_t vDecimalPlaces) const {
    return m_floatFormatter->doubleToStr(value, vDecimalPlaces);
  }
  Extended strToExtended(const QString& valueStr) const { return m_floatFormatter->strToExtended(valueStr); }
  double strToDouble(const QString& valueStr) const { return m_floatFormatter->strToDouble(valueStr); }
  void doubleToStrings(double value, double factor, QString& str1, QString& str2) const {
    m_floatFormatter->doubleToStrings(value, factor, str1, str2);
  }
  void doubleToStrings(double value, double factor1, double factor2, QString& str1, QString& str2,
                       QString& str3) const {
    m_floatFormatter->doubleToStrings(value, factor1, factor2, str1, str2, str3);
  }

 private:
  FloatFormatter* m_floatFormatter;  // owned by the integer section
};

class CurrencySection : public IntegerSection {
 public:
  CurrencySection();
  void setShowCurrencySymbol(bool value) { m_currencyFormatter->setShowCurrencySymbol(value); }

 private:
  CurrencyFormatter* m_currencyFormatter;
};

class PercentSection : public IntegerSection {
 public:
  PercentSection();
  void setShowPercentSymbol(bool value) { m_percentFormatter->setShowPercentSymbol(value); }
  uint8_t decimalPlaces() const { return m_percentFormatter->getDecimalPlaces(); }
  void setDecimalPlaces(uint8_t value) { m_percentFormatter->setDecimalPlaces(value); }

 private:
  PercentFormatter* m_percentFormatter;
};

// The slot of the date and time section. The calendar library provides the section itself,
// so that the formatters here do not depend on the calendar routines.
class DateSectionBase : public BaseSection {
 public:
  virtual QString dateToStr(double dt) const = 0;
  // yearImplied is the ordinal of the calendar's rule for years written with two digits.
  virtual double strToDate(const QString& dateStr, int yearImplied) const = 0;
  virtual QString timeToStr(double dt) const = 0;
  virtual double strToTime(const QString& timeStr) const = 0;
  virtual void setCustomSettings(const FormatSettings& value) = 0;
  virtual void setOnCustomFormatting(BaseDataFormatter::CustomFormattingEvent handler) = 0;
};

// The non-visual component that groups the formatters. Its numeric formatters all format
// with the record of its formatSettings section; a change in any section is told to the
// component's listeners, then to the section's own event, then to onChange.
class Formatter : public BaseComponent {
 public:
  using NotifyEvent = std::function<void(Formatter* sender)>;

  // dateSection is the calendar's date and time section; without one the date conversions
  // give the empty text and 0.
  explicit Formatter(Component* owner = nullptr, std::unique_ptr<DateSectionBase> dateSection = nullptr);
  ~Formatter() override;

  FormatSettingsSection& formatSettings() { return *m_formatSettings; }
  NullSection& nullSettings() { return *m_nullSettings; }
  IntegerSection& integerSettings() { return *m_integerSettings; }
  FloatSection& floatSettings() { return *m_floatSettings; }
  PercentSection& percentSettings() { return *m_percentSettings; }
  DateSectionBase* dateSettings() { return m_dateSettings.get(); }

  FormatSettings getFormatSettingsRecord() const { return m_formatSettings->settings(); }
  IntegerFormatter& getIntegerFormatter() { return m_integerSettings->formatter(); }
  FloatFormatter& getFloatFormatter() { return m_floatSettings->formatter(); }

  QString intToStr(int32_t value) const { return m_integerSettings->intToStr(value); }
  QString int64ToStr(int64_t value) const { return m_integerSettings->int64ToStr(value); }
  int32_t strToInt(const QString& valueStr) const { return m_integerSettings->strToInt(valueStr); }
  int64_t strToInt64(const QString& valueStr) const { return m_integerSettings->strToInt64(valueStr); }
  uint32_t hexToFixedUInt(const QString& valueStr) const {
    return m_integerSettings->hexToFixedUInt(valueStr);
  }
  QString fixedUIntToHex(uint32_t value) const { return m_integerSettings->fixedUIntToHex(value); }
  QString fixedUIntToZeroHex(uint32_t value, int length) const {
    return m_integerSettings->fixedUIntToZeroHex(value, length);
  }
  QString doubleToStr(double value) const { return m_floatSettings->doubleToStr(value); }
  QString extendedToStr(Extended value) const { return m_floatSettings->extendedToStr(value); }
  QString extendedToStr(Extended value, uint8_t vDecimalPlaces) const {
    return m_floatSettings->extendedToStr(value, vDecimalPlaces);
  }
  QString extendedToSciStr(Extended value) const { return m_floatSettings->extendedToSciStr(value); }
  QString extendedToSciStr(Extended value, uint8_t vDecimalPlaces) const {
    return m_floatSettings->extendedToSciStr(value, vDecimalPlaces);
  }
  Extended strToExtended(const QString& valueStr) const { return m_floatSettings->strToExtended(valueStr); }
  QString timeToStr(double dt) const { return m_dateSettings ? m_dateSettings->timeToStr(dt) : QString(); }
  double strToTime(const QString& timeStr) const {
    return m_dateSettings ? m_dateSettings->strToTime(timeStr) : 0.0;
  }
  QString dateToStr(double dt) const { return m_dateSettings ? m_dateSettings->dateToStr(dt) : QString(); }
  double strToDate(const QString& dateStr, int yearImplied = 0) const {
    return m_dateSettings ? m_dateSettings->strToDate(dateStr, yearImplied) : 0.0;
  }

  // While an update is open, section changes are not reported; closing it reports once.
  void beginUpdate() { m_inUpdate = true; }
  void endUpdate();

  NotifyEvent onFormatSettingsChange;
  NotifyEvent onNullSettingsChange;
  NotifyEvent onIntegerSettingsChange;
  NotifyEvent onFloatSettingsChange;
  NotifyEvent onCurrencySettingsChange;
  NotifyEvent onPercentSettingsChange;
  NotifyEvent onDateSettingsChange;
  NotifyEvent onChange;

 protected:
  void loaded() override;

 private:
  bool quiet() const { return isLoading() || m_inUpdate; }
  void sectionChanged(const NotifyEvent& sectionEvent);
  void formatSettingsChanged();
  void provideSettings(FormatSettings& settings) const { settings = m_formatSettings->settings(); }
  void forEachNumericSection(const std::function<void(IntegerSection&)>& visit);

  std::unique_ptr<FormatSettingsSection> m_formatSettings;
  std::unique_ptr<NullSection> m_nullSettings;
  std::unique_ptr<IntegerSection> m_integerSettings;
  std::unique_ptr<FloatSection> m_floatSettings;
  std::unique_ptr<CurrencySection> m_currencySettings;
  std::unique_ptr<PercentSection> m_percentSettings;
  std::unique_ptr<DateSectionBase> m_dateSettings;
  bool m_inUpdate = false;
};
