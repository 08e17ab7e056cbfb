#pragma once

#include <functional>
#include <optional>

#include "base_edit.h"
#include "labeled_edit.h"
#include "tools/dms_angle.h"

// Holds the angle of an angle field and publishes its components and symbols. A setter marks
// the angle present, stores a changed value through the angle's own rules and fires OnChange;
// getters give 0 for a missing angle.
class TQorDMSSection {
 public:
  TQorDMSSection() : FAngle(0) {}

  const TQorDMSAngle& Angle() const { return FAngle; }
  TQorDMSAngle& Angle() { return FAngle; }

  int32_t Degrees() const { return FAngle.IsNull() ? 0 : FAngle.Degrees(); }
  void SetDegrees(int32_t Value);
  int32_t Minutes() const { return FAngle.IsNull() ? 0 : FAngle.Minutes(); }
  void SetMinutes(int32_t Value);
  double Seconds() const { return FAngle.IsNull() ? 0 : FAngle.Seconds(); }
  void SetSeconds(double Value);
  const QString& SymbolDegree() const { return FAngle.SymbolDegree(); }
  void SetSymbolDegree(const QString& Value);
  const QString& SymbolMinute() const { return FAngle.SymbolMinute(); }
  void SetSymbolMinute(const QString& Value);
  const QString& SymbolSecond() const { return FAngle.SymbolSecond(); }
  void SetSymbolSecond(const QString& Value);

  std::function<void()> OnChange;

 private:
  void MarkPresent();
  void Changed();

  TQorDMSAngle FAngle;
};

// A field holding one angle, shown and typed in one of four forms: degrees, minutes and
// seconds (12° 30' 15"), degrees and minutes (12° 30.25'), decimal degrees or radians. Typed
// text may use the symbols or unit words (12d 30m 15s, 12 deg 30 min). An angle whose whole
// degrees leave the 32-bit range is refused when the field is left, and the field keeps its angle.
// A text left as it was shown keeps the angle to every digit, although it shows fewer.
class TQorDMSAngleEdit : public TQorBaseEdit {
 public:
  explicit TQorDMSAngleEdit(QWidget* Parent = nullptr);

  // Decimal degrees; reading a null field raises "Field is Null".
  Extended AsFloat() const { return Present().AsDegrees(); }
  void SetAsFloat(Extended Value);
  Extended AsRadians() const { return Present().AsRadians(); }
  void SetAsRadians(Extended Value);
  Extended AsMinutes() const { return Present().AsMinutes(); }
  void SetAsMinutes(Extended Value);
  Extended AsSeconds() const { return Present().AsSeconds(); }
  void SetAsSeconds(Extended Value);
  std::optional<Extended> AsNullable() const;
  // A null angle while the field is null.
  TQorDMSAngle AsDMSAngle() const { return Null() ? TQorDMSAngle() : FSection.Angle(); }

  void SetDMSAngleType(TQorDMSAngleType Value);
  bool AllowNegatives() const { return FAllowNegatives; }
  void SetAllowNegatives(bool Value);
  bool BlankOverride() const { return FBlankOverride; }
  void SetBlankOverride(bool Value);

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;
  bool IsValidChar(QChar C) const override;
  bool NegativeToggle() override;

 private:
  // The held angle, or a null one while the field is null.
  TQorDMSAngle Present() const { return AsDMSAngle(); }
  // Sets a total of one unit on a copy, then takes it (nothing changes when that raises).
  void SetTotal(void (TQorDMSAngle::*Setter)(Extended), Extended Value);
  void Hold(const TQorDMSAngle& Value);

  TQorDMSSection FSection;
  TQorDMSAngleType FAngleType = atDMS;
  bool FAllowNegatives = true;
  bool FBlankOverride = false;
};

using TQorLabeledDMSAngleEdit = TQorLabeled<TQorDMSAngleEdit>;
