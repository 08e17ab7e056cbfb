#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "foundation/extended.h"
#include "when_zero.h"

class FloatFormatter;

enum DMSAngleType : uint8_t { atDMS, atDM, atDegrees, atRadians };

// An angle as whole degrees, whole minutes (0 to 59) and seconds (0 to under 60), copied by
// value. The first non-zero component carries the sign of the whole angle, the others are not
// negative: -12° 30' 15" is -12, 30, 15 and -0° 30' 0" is 0, -30, 0.
// A default record is null; reading a null angle raises "Field is Null".
class DMSAngle {
 public:
  DMSAngle() = default;
  // An integer n is n degrees.
  DMSAngle(int32_t value);
  // Decimal degrees would be cut to whole ones here; fromDegrees is the conversion.
  template <std::floating_point f>
  DMSAngle(f) = delete;
  // A nil pointer gives a null angle. A template, so that a literal 0 picks the integer.
  template <typename P>
  requires std::same_as<P, std::nullptr_t> DMSAngle(P) {}

  // Components are combined into a total and normalised: 1, 75, 0 is 2° 15' 0".
  static DMSAngle create(int32_t vDegrees, int32_t vMinutes, double vSeconds);
  // Only a nil pointer converts: it gives a null angle; any other raises "Pointer must be nil".
  static DMSAngle fromPointer(const void* pointer);
  static DMSAngle fromDegrees(Extended degrees);

  bool isNull() const { return m_null; }

  int32_t degrees() const;
  int32_t minutes() const;
  double seconds() const;
  // Each rebuilds the angle from the new component and the two stored ones.
  void setDegrees(int32_t value);
  void setMinutes(int32_t value);
  void setSeconds(double value);

  // The whole angle in one unit. Writing a total that does not differ from the angle's own
  // (relative tolerance 1E-17) changes nothing. A total whose whole degrees leave the 32-bit
  // range raises "Angle Magnitude Too Large", infinity or naN "Invalid Angle".
  Extended asSeconds() const;
  void setAsSeconds(Extended value);
  Extended asMinutes() const;
  void setAsMinutes(Extended value);
  Extended asDegrees() const;
  void setAsDegrees(Extended value);
  // Converted through decimal degrees in double precision.
  Extended asRadians() const;
  void setAsRadians(Extended value);

  // "°", "'" and the double quote by default. An empty text restores the default.
  const QString& symbolDegree() const { return m_degreeSymbol; }
  void setSymbolDegree(const QString& value);
  const QString& symbolMinute() const { return m_minuteSymbol; }
  void setSymbolMinute(const QString& value);
  const QString& symbolSecond() const { return m_secondSymbol; }
  void setSymbolSecond(const QString& value);

  // The sign of the first non-zero component; 0 for a null or zero angle.
  int sign() const;
  // Not null, and all three components exactly 0.
  bool isZero() const;

  // 4 decimal places on the last unit with the regional separators: 12° 30' 15.1200" (atDMS),
  // 12° 30.2520' (atDM), 12.5042° (atDegrees), 0.2182 (atRadians); null gives "<empty>".
  QString toString(DMSAngleType angleType, WhenZero blankWhenZero) const;
  // The float formatter's decimal places, trimming, zero padding of minutes and seconds and
  // blank when zero. Without a formatter, the plain text that shows zero.
  QString toString(const FloatFormatter* formatter, DMSAngleType angleType) const;

  // Reads "12° 30' 15"", "12d 30m 15s", "12 deg 30 min 15 sec", "12 30 15", "12 30.25",
  // "12.5" and the angle's own symbols; runs of blanks count as one. A number after the last
  // symbol is the next smaller unit ("12°30" is 12° 30'). atRadians reads a plain number of
  // radians. Text that is no number reads as 0; the parser never fails.
  void parse(const QString& s, DMSAngleType angleType);
  // The same with the formatter's separators and number reading. Without a formatter, as above.
  void parse(const QString& s, const FloatFormatter* formatter, DMSAngleType angleType);

  friend bool operator<(const DMSAngle& a, const DMSAngle& b);

 private:
  enum class Unit { Seconds, Minutes, Degrees };

  void checkNotNull() const;
  Extended total(Unit unit) const;
  void setTotal(Unit unit, Extended value);
  void build(Extended d, Extended M, Extended s);

  bool m_null = true;
  int32_t m_degrees = 0;
  int32_t m_minutes = 0;
  double m_seconds = 0;
  QString m_degreeSymbol = QStringLiteral("°");
  QString m_minuteSymbol = QStringLiteral("'");
  QString m_secondSymbol = QStringLiteral("\"");
};
