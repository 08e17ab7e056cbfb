#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "foundation/extended.h"

// What the numeric fields share: the sign colours, the filter of digits and signs (the
// thousands separator only where an active look-and-feel object allows it), negatives allowed
// or not, zero shown blank on request, and the negative toggle.
class TQorNumericEdit : public TQorBaseEdit {
 public:
  explicit TQorNumericEdit(QWidget* Parent = nullptr);

  bool AllowNegatives() const { return FAllowNegatives; }
  // Turning negatives off makes a negative value positive.
  void SetAllowNegatives(bool Value);
  bool BlankOverride() const { return FBlankOverride; }
  void SetBlankOverride(bool Value);

 protected:
  bool IsValidChar(QChar C) const override;
  bool NegativeToggle() override;
  // The held value made positive (AllowNegatives switched off) or negated (the toggle).
  virtual void Negate() = 0;
  virtual bool IsZeroValue() const = 0;
  // The limit of a bound in the message of a refused value.
  QString LimitText(int64_t Limit) const;

 private:
  bool FAllowNegatives = true;
  bool FBlankOverride = false;
};

// A field of an extended value.
class TQorFloatEdit : public TQorNumericEdit {
 public:
  explicit TQorFloatEdit(QWidget* Parent = nullptr);

  Extended AsFloat() const { return FValue; }
  void SetAsFloat(Extended Value);
  std::optional<Extended> AsNullable() const;
  void SetAsNullable(const std::optional<Extended>& Value);

  // Places used without a formatter, or instead of the formatter's with DecimalOverride.
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t Value);
  void SetDecimalOverride(bool Value);
  void SetAllowSciNotation(bool Value);
  // On: a text that is still the display of the held value keeps the value to every digit,
  // although it shows fewer. Off: leaving always reads the value back from the text.
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool Value) { FFullAccuracy = Value; }
  TQorDoubleBounds& BoundsChecking() { return FBounds; }

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;
  bool IsValidChar(QChar C) const override;
  bool ShowsThousands() const override;
  void Negate() override;
  bool IsZeroValue() const override { return FValue == 0; }

 private:
  void Hold(Extended Value);

  Extended FValue = 0;
  Extended FScaleFactor = 1;
  bool FDisplayScaled = false;
  uint8_t FDecimalPlaces = 4;
  bool FDecimalOverride = false;
  bool FAllowSciNotation = false;
  bool FFullAccuracy = true;
  TQorDoubleBounds FBounds;
};

// A field of a whole number of type T (32 or 64 bits).
template <typename T>
class TQorWholeEdit : public TQorNumericEdit {
 public:
  explicit TQorWholeEdit(QWidget* Parent = nullptr);

  T Value() const { return FValue; }
  void SetValue(T Value);
  std::optional<T> AsNullable() const { return Null() ? std::optional<T>() : std::optional<T>(FValue); }
  void SetAsNullable(const std::optional<T>& Value);
  TQorValueBounds<T>& BoundsChecking() { return FBounds; }

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;
  bool ShowsThousands() const override;
  void Negate() override;
  bool IsZeroValue() const override { return FValue == 0; }
  // The value to hold for a value read or set; the spin field keeps it in its range.
  virtual T Accept(T Value) { return Value; }

 private:
  void Hold(T Value);

  T FValue = 0;
  TQorValueBounds<T> FBounds;
};

extern template class TQorWholeEdit<int32_t>;
extern template class TQorWholeEdit<int64_t>;

class TQorIntEdit : public TQorWholeEdit<int32_t> {
 public:
  explicit TQorIntEdit(QWidget* Parent = nullptr);
  int32_t AsInteger() const { return Value(); }
  void SetAsInteger(int32_t Value) { SetValue(Value); }
};

class TQorInt64Edit : public TQorWholeEdit<int64_t> {
 public:
  explicit TQorInt64Edit(QWidget* Parent = nullptr);
  int64_t AsInt64() const { return Value(); }
  void SetAsInt64(int64_t Value) { SetValue(Value); }
};

// A 32-bit pattern in hexadecimal: at most eight digits, after an optional "0x" or "$" prefix,
// typed or pasted; shown zero-padded to eight digits unless ZeroPad is off.
class TQorHexEdit : public TQorBaseEdit {
 public:
  static constexpr int MaxDigits = 8;

  explicit TQorHexEdit(QWidget* Parent = nullptr);

  // 0 while null.
  uint32_t AsFixedUInt() const { return Null() ? 0 : FValue; }
  void SetAsFixedUInt(uint32_t Value);
  std::optional<uint32_t> AsNullable() const {
    return Null() ? std::optional<uint32_t>() : std::optional<uint32_t>(FValue);
  }
  void SetZeroPad(bool Value);
  bool BlankOverride() const { return FBlankOverride; }
  void SetBlankOverride(bool Value);

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;
  bool IsValidChar(QChar C) const override;
  bool IsValidText(const QString& Text) const override;

 private:
  uint32_t FValue = 0;
  bool FZeroPad = true;
  bool FBlankOverride = false;
};
