#pragma once

#include <functional>
#include <optional>

#include "base_edit.h"
#include "labeled_edit.h"
#include "tools/dms_angle.h"

// Holds the angle of an angle field and publishes its components and symbols. A setter marks
// the angle present, stores a changed value through the angle's own rules and fires onChange;
// getters give 0 for a missing angle.
class DMSSection {
 public:
  DMSSection() : m_angle(0) {}

  const DMSAngle& Angle() const { return m_angle; }
  DMSAngle& Angle() { return m_angle; }

  int32_t degrees() const { return m_angle.isNull() ? 0 : m_angle.degrees(); }
  void setDegrees(int32_t value);
  int32_t minutes() const { return m_angle.isNull() ? 0 : m_angle.minutes(); }
  void setMinutes(int32_t value);
  double seconds() const { return m_angle.isNull() ? 0 : m_angle.seconds(); }
  void setSeconds(double value);
  const QString& symbolDegree() const { return m_angle.symbolDegree(); }
  void setSymbolDegree(const QString& value);
  const QString& symbolMinute() const { return m_angle.symbolMinute(); }
  void setSymbolMinute(const QString& value);
  const QString& symbolSecond() const { return m_angle.symbolSecond(); }
  void setSymbolSecond(const QString& value);

  std::function<void()> onChange;

 private:
  void markPresent();
  void changed();

  DMSAngle m_angle;
};

// A field holding one angle, shown and typed in one of four forms: degrees, minutes and
// seconds (12° 30' 15"), degrees and minutes (12° 30.25'), decimal degrees or radians. Typed
// text may use the symbols or unit words (12d 30m 15s, 12 deg 30 min). An angle whose whole
// degrees leave the 32-bit range is refused when the field is left, and the field keeps its angle.
// A text left as it was shown keeps the angle to every digit, although it shows fewer.
class DMSAngleEdit : public BaseEdit {
 public:
  explicit DMSAngleEdit(QWidget* parent = nullptr);

  // Decimal degrees; reading a null field raises "Field is Null".
  Extended asFloat() const { return present().asDegrees(); }
  void setAsFloat(Extended value);
  Extended asRadians() const { return present().asRadians(); }
  void setAsRadians(Extended value);
  Extended asMinutes() const { return present().asMinutes(); }
  void setAsMinutes(Extended value);
  Extended asSeconds() const { return present().asSeconds(); }
  void setAsSeconds(Extended value);
  std::optional<Extended> asNullable() const;
  // A null angle while the field is null.
  DMSAngle asDMSAngle() const { return null() ? DMSAngle() : m_section.Angle(); }

  void setDMSAngleType(DMSAngleType value);
  bool allowNegatives() const { return m_allowNegatives; }
  void setAllowNegatives(bool value);
  bool blankOverride() const { return m_blankOverride; }
  void setBlankOverride(bool value);

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;
  bool isValidChar(QChar c) const override;
  bool negativeToggle() override;

 private:
  // The held angle, or a null one while the field is null.
  DMSAngle present() const { return asDMSAngle(); }
  // Sets a total of one unit on a copy, then takes it (nothing changes when that raises).
  void setTotal(void (DMSAngle::*setter)(Extended), Extended value);
  void hold(const DMSAngle& value);

  DMSSection m_section;
  DMSAngleType m_angleType = atDMS;
  bool m_allowNegatives = true;
  bool m_blankOverride = false;
};

using LabeledDMSAngleEdit = Labeled<DMSAngleEdit>;
