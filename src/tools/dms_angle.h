#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "foundation/extended.h"
#include "when_zero.h"

class TQorFloatFormatter;

enum TQorDMSAngleType : uint8_t { atDMS, atDM, atDegrees, atRadians };

// An angle as whole degrees, whole minutes (0 to 59) and seconds (0 to under 60), copied by
// value. The first non-zero component carries the sign of the whole angle, the others are not
// negative: -12° 30' 15" is -12, 30, 15 and -0° 30' 0" is 0, -30, 0.
// A default record is null; reading a null angle raises "Field is Null".
class TQorDMSAngle {
 public:
  TQorDMSAngle() = default;
  // An integer n is n degrees.
  TQorDMSAngle(int32_t Value);
  // Decimal degrees would be cut to whole ones here; FromDegrees is the conversion.
  template <std::floating_point F>
  TQorDMSAngle(F) = delete;
  // A nil pointer gives a null angle. A template, so that a literal 0 picks the integer.
  template <typename P>
  requires std::same_as<P, std::nullptr_t> TQorDMSAngle(P) {}

  // Components are combined into a total and normalised: 1, 75, 0 is 2° 15' 0".
  static TQorDMSAngle Create(int32_t vDegrees, int32_t vMinutes, double vSeconds);
  // Only a nil pointer converts: it gives a null angle; any other raises "Pointer must be nil".
  static TQorDMSAngle FromPointer(const void* Pointer);
  static TQorDMSAngle FromDegrees(Extended Degrees);

  bool IsNull() const { return FNull; }

  int32_t Degrees() const;
  int32_t Minutes() const;
  double Seconds() const;
  // Each rebuilds the angle from the new component and the two stored ones.
  void SetDegrees(int32_t Value);
  void SetMinutes(int32_t Value);
  void SetSeconds(double Value);

  // The whole angle in one unit. Writing a total that does not differ from the angle's own
  // (relative tolerance 1E-17) changes nothing. A total whose whole degrees leave the 32-bit
  // range raises "Angle Magnitude Too Large", infinity or NaN "Invalid Angle".
  Extended AsSeconds() const;
  void SetAsSeconds(Extended Value);
  Extended AsMinutes() const;
  void SetAsMinutes(Extended Value);
  Extended AsDegrees() const;
  void SetAsDegrees(Extended Value);
  // Converted through decimal degrees in double precision.
  Extended AsRadians() const;
  void SetAsRadians(Extended Value);

  // "°", "'" and the double quote by default. An empty text restores the default.
  const QString& SymbolDegree() const { return FDegreeSymbol; }
  void SetSymbolDegree(const QString& Value);
  const QString& SymbolMinute() const { return FMinuteSymbol; }
  void SetSymbolMinute(const QString& Value);
  const QString& SymbolSecond() const { return FSecondSymbol; }
  void SetSymbolSecond(const QString& Value);

  // The sign of the first non-zero component; 0 for a null or zero angle.
  int Sign() const;
  // Not null, and all three components exactly 0.
  bool IsZero() const;

  // 4 decimal places on the last unit with the regional separators: 12° 30' 15.1200" (atDMS),
  // 12° 30.2520' (atDM), 12.5042° (atDegrees), 0.2182 (atRadians); null gives "<empty>".
  QString ToString(TQorDMSAngleType AngleType, TQorWhenZero BlankWhenZero) const;
  // The float formatter's decimal places, trimming, zero padding of minutes and seconds and
  // blank when zero. Without a formatter, the plain text that shows zero.
  QString ToString(const TQorFloatFormatter* Formatter, TQorDMSAngleType AngleType) const;

  // Reads "12° 30' 15"", "12d 30m 15s", "12 deg 30 min 15 sec", "12 30 15", "12 30.25",
  // "12.5" and the angle's own symbols; runs of blanks count as one. A number after the last
  // symbol is the next smaller unit ("12°30" is 12° 30'). atRadians reads a plain number of
  // radians. Text that is no number reads as 0; the parser never fails.
  void Parse(const QString& S, TQorDMSAngleType AngleType);
  // The same with the formatter's separators and number reading. Without a formatter, as above.
  void Parse(const QString& S, const TQorFloatFormatter* Formatter, TQorDMSAngleType AngleType);

  friend bool operator<(const TQorDMSAngle& A, const TQorDMSAngle& B);

 private:
  enum class TUnit { Seconds, Minutes, Degrees };

  void CheckNotNull() const;
  Extended Total(TUnit Unit) const;
  void SetTotal(TUnit Unit, Extended Value);
  void Build(Extended D, Extended M, Extended S);

  bool FNull = true;
  int32_t FDegrees = 0;
  int32_t FMinutes = 0;
  double FSeconds = 0;
  QString FDegreeSymbol = QStringLiteral("°");
  QString FMinuteSymbol = QStringLiteral("'");
  QString FSecondSymbol = QStringLiteral("\"");
};
