#include "dms_angle.h"

#include <cmath>
#include <functional>
#include <limits>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/format_settings.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "math/compare.h"
#include "math/math_tools.h"
#include "text_tools.h"

namespace {

const QString DefaultDegreeSymbol = QStringLiteral("°");
const QString DefaultMinuteSymbol = QStringLiteral("'");
const QString DefaultSecondSymbol = QStringLiteral("\"");
// The typographic primes, which a pasted angle often carries.
const QString PrimeSymbol = QStringLiteral("′");
const QString DoublePrimeSymbol = QStringLiteral("″");

constexpr uint8_t PlainDecimals = 4;

[[noreturn]] void RaiseMath(TQorResMath Id) { throw EQorMathError(GetMathStr(Id)); }

int SignOf(Extended X) { return X < 0 ? -1 : (X > 0 ? 1 : 0); }

// A zero typed with a minus sign ("-0° 30'") still marks the angle negative.
bool Negative(Extended X) { return X < 0 || (X == 0 && std::signbit(X)); }

void SetSymbol(QString& Symbol, const QString& Value, const QString& Default) {
  if (Value.isEmpty()) {
    Symbol = Default;
    return;
  }
  if (QString::compare(Symbol, Value, Qt::CaseInsensitive) == 0) return;
  Symbol = Value;
}

// Rewrites every occurrence of each text, ignoring case.
void ReplaceAll(QString& Text, std::initializer_list<QString> From, const QString& To) {
  for (const QString& F : From)
    if (!F.isEmpty()) Text.replace(F, To, Qt::CaseInsensitive);
}

// Runs of blanks become one blank, so that "12  30" reads as 12 and 30.
QString CollapseBlanks(const QString& Text) {
  QString Result;
  Result.reserve(Text.size());
  for (const QChar C : Text)
    if (C != u' ' || Result.isEmpty() || Result.back() != u' ') Result.append(C);
  return Result;
}

// The number written immediately before position End: digits, decimal separator, signs and
// exponent letters, walking backwards to the first other character.
QString NumberBefore(const QString& Text, qsizetype End, QChar DecimalSeparator) {
  qsizetype Start = End;
  while (Start > 0) {
    const QChar C = Text[Start - 1];
    if (!(C.isDigit() || C == DecimalSeparator || C == u'-' || C == u'+' || C == u'e' || C == u'E')) break;
    --Start;
  }
  return Text.mid(Start, End - Start);
}

// The rules of one reading: the separators and the number reader.
struct TAngleReader {
  QChar ThousandSeparator;
  QChar DecimalSeparator;
  std::function<double(const QString&)> Number;
};

}  // namespace

TQorDMSAngle::TQorDMSAngle(int32_t Value) { Build(Value, 0, 0); }

TQorDMSAngle TQorDMSAngle::Create(int32_t vDegrees, int32_t vMinutes, double vSeconds) {
  TQorDMSAngle A;
  A.Build(vDegrees, vMinutes, vSeconds);
  return A;
}

TQorDMSAngle TQorDMSAngle::FromPointer(const void* Pointer) {
  if (Pointer != nullptr) throw EQorError(GetGlobalStr(egtPointerMustBeNil));
  return TQorDMSAngle();
}

TQorDMSAngle TQorDMSAngle::FromDegrees(Extended Degrees) {
  TQorDMSAngle A;
  A.SetAsDegrees(Degrees);
  return A;
}

void TQorDMSAngle::CheckNotNull() const {
  if (FNull) throw EQorError(GetGlobalStr(egtFieldIsNull));
}

int32_t TQorDMSAngle::Degrees() const {
  CheckNotNull();
  return FDegrees;
}

int32_t TQorDMSAngle::Minutes() const {
  CheckNotNull();
  return FMinutes;
}

double TQorDMSAngle::Seconds() const {
  CheckNotNull();
  return FSeconds;
}

void TQorDMSAngle::SetDegrees(int32_t Value) {
  if (FNull || Value != FDegrees) Build(Value, FMinutes, FSeconds);
}

void TQorDMSAngle::SetMinutes(int32_t Value) {
  if (FNull || Value != FMinutes) Build(FDegrees, Value, FSeconds);
}

void TQorDMSAngle::SetSeconds(double Value) {
  if (FNull || IsDifferent(Value, FSeconds, 1E-13, true)) Build(FDegrees, FMinutes, Value);
}

Extended TQorDMSAngle::Total(TUnit Unit) const {
  CheckNotNull();
  const Extended D = std::fabs(static_cast<Extended>(FDegrees));
  const Extended M = std::fabs(static_cast<Extended>(FMinutes));
  const Extended S = std::fabs(static_cast<Extended>(FSeconds));
  Extended Magnitude = 0;
  switch (Unit) {
    case TUnit::Seconds: Magnitude = D * 3600 + M * 60 + S; break;
    case TUnit::Minutes: Magnitude = D * 60 + M + S / 60; break;
    case TUnit::Degrees: Magnitude = D + M / 60 + S / 3600; break;
  }
  return Sign() * Magnitude;
}

void TQorDMSAngle::SetTotal(TUnit Unit, Extended Value) {
  if (!FNull && !IsDifferent(Total(Unit), Value, 1E-17L, false)) return;
  if (std::isnan(Value)) RaiseMath(emtInvalidAngle);
  const int ValueSign = SignOf(Value);
  const Extended X = std::fabs(Value);
  Extended D = 0, R = 0, M = 0, S = 0;
  switch (Unit) {
    case TUnit::Seconds:
      D = std::trunc(X / 3600);
      R = std::fabs(X - D * 3600);
      M = std::trunc(R / 60);
      S = R - M * 60;
      break;
    case TUnit::Minutes:
      D = std::trunc(X / 60);
      R = std::fabs(X - D * 60);
      M = std::trunc(R);
      S = (R - M) * 60;
      break;
    case TUnit::Degrees:
      D = std::trunc(X);
      R = std::fabs(X - D) * 60;
      M = std::trunc(R);
      S = std::fabs(R - M) * 60;
      break;
  }
  // One below the limit, so that a carry from the minutes still fits (infinity lands here too).
  if (!(D < std::numeric_limits<int32_t>::max())) RaiseMath(emtAngleTooLarge);
  FNull = false;
  FDegrees = static_cast<int32_t>(D);
  FMinutes = static_cast<int32_t>(M);
  FSeconds = static_cast<double>(S);
  if (Sign() == 0) return;
  // Seconds that round up to 60 in double precision carry into the minutes, and those into the
  // degrees.
  if (FSeconds >= 60) {
    FSeconds -= 60;
    ++FMinutes;
  }
  if (FMinutes >= 60) {
    FMinutes -= 60;
    ++FDegrees;
  }
  if (ValueSign < 0) {
    if (FDegrees > 0)
      FDegrees = -FDegrees;
    else if (FMinutes > 0)
      FMinutes = -FMinutes;
    else
      FSeconds = -FSeconds;
  }
}

void TQorDMSAngle::Build(Extended D, Extended M, Extended S) {
  Extended Seconds;
  if (Negative(D))
    Seconds = D * 3600 - M * 60 - S;
  else if (D == 0 && Negative(M))
    Seconds = M * 60 - S;
  else if (D == 0 && M == 0)
    Seconds = S;
  else
    Seconds = D * 3600 + M * 60 + S;
  // A null angle holds 0, so a total of 0 leaves nothing to decompose; the angle still becomes 0.
  const bool WasNull = FNull;
  FNull = false;
  try {
    SetTotal(TUnit::Seconds, Seconds);
  } catch (...) {
    FNull = WasNull;
    throw;
  }
}

Extended TQorDMSAngle::AsSeconds() const { return Total(TUnit::Seconds); }
void TQorDMSAngle::SetAsSeconds(Extended Value) { SetTotal(TUnit::Seconds, Value); }
Extended TQorDMSAngle::AsMinutes() const { return Total(TUnit::Minutes); }
void TQorDMSAngle::SetAsMinutes(Extended Value) { SetTotal(TUnit::Minutes, Value); }
Extended TQorDMSAngle::AsDegrees() const { return Total(TUnit::Degrees); }
void TQorDMSAngle::SetAsDegrees(Extended Value) { SetTotal(TUnit::Degrees, Value); }
Extended TQorDMSAngle::AsRadians() const { return DegToRad(static_cast<double>(AsDegrees())); }

void TQorDMSAngle::SetAsRadians(Extended Value) {
  SetTotal(TUnit::Degrees, RadToDeg(static_cast<double>(Value)));
}

void TQorDMSAngle::SetSymbolDegree(const QString& Value) {
  SetSymbol(FDegreeSymbol, Value, DefaultDegreeSymbol);
}
void TQorDMSAngle::SetSymbolMinute(const QString& Value) {
  SetSymbol(FMinuteSymbol, Value, DefaultMinuteSymbol);
}
void TQorDMSAngle::SetSymbolSecond(const QString& Value) {
  SetSymbol(FSecondSymbol, Value, DefaultSecondSymbol);
}

int TQorDMSAngle::Sign() const {
  if (FNull) return 0;
  if (FDegrees != 0) return FDegrees > 0 ? 1 : -1;
  if (FMinutes != 0) return FMinutes > 0 ? 1 : -1;
  return SignOf(FSeconds);
}

bool TQorDMSAngle::IsZero() const { return !FNull && FDegrees == 0 && FMinutes == 0 && FSeconds == 0; }

QString TQorDMSAngle::ToString(TQorDMSAngleType AngleType, TQorWhenZero BlankWhenZero) const {
  if (FNull) return GetGlobalStr(egtEmpty);
  if (BlankWhenZero == wzDisplayBlank && IsZero()) return QString();
  const TFormatSettings& Settings = DefaultFormatSettings();
  const double V = static_cast<double>(AsDegrees());
  QString D, M, S;
  switch (AngleType) {
    case atDMS:
      SplitToUnitStrs(V, 60, 60, Settings, PlainDecimals, {}, D, M, S);
      return D + FDegreeSymbol + u' ' + M + FMinuteSymbol + u' ' + S + FSecondSymbol;
    case atDM:
      SplitToUnitStrs(V, 60, Settings, PlainDecimals, {}, D, M);
      return D + FDegreeSymbol + u' ' + M + FMinuteSymbol;
    case atDegrees: return DoubleToFixedStr(V, Settings, PlainDecimals) + FDegreeSymbol;
    case atRadians: return DoubleToFixedStr(static_cast<double>(AsRadians()), Settings, PlainDecimals);
  }
  return QString();
}

QString TQorDMSAngle::ToString(const TQorFloatFormatter* Formatter, TQorDMSAngleType AngleType) const {
  if (Formatter == nullptr) return ToString(AngleType, wzDisplayZero);
  if (FNull) return GetGlobalStr(egtEmpty);
  if (Formatter->GetBlankWhenZero() && IsZero()) return QString();
  const double V = static_cast<double>(AsDegrees());
  QString D, M, S;
  switch (AngleType) {
    case atDMS:
      Formatter->DoubleToStrings(V, 60, 60, D, M, S);
      return D + FDegreeSymbol + u' ' + M + FMinuteSymbol + u' ' + S + FSecondSymbol;
    case atDM: Formatter->DoubleToStrings(V, 60, D, M); return D + FDegreeSymbol + u' ' + M + FMinuteSymbol;
    case atDegrees: return Formatter->DoubleToStr(V) + FDegreeSymbol;
    case atRadians: return Formatter->DoubleToStr(static_cast<double>(AsRadians()));
  }
  return QString();
}

void TQorDMSAngle::Parse(const QString& S, TQorDMSAngleType AngleType) { Parse(S, nullptr, AngleType); }

void TQorDMSAngle::Parse(const QString& S, const TQorFloatFormatter* Formatter, TQorDMSAngleType AngleType) {
  if (AngleType == atRadians) {
    SetAsRadians(Formatter != nullptr ? Formatter->StrToExtended(S) : ParseExtended(S));
    return;
  }
  const TFormatSettings Settings =
      Formatter != nullptr ? Formatter->GetFormatSettings() : DefaultFormatSettings();
  const auto Number = [&](const QString& Text) {
    return Formatter != nullptr ? Formatter->StrToDouble(Text) : ParseDouble(Text, Settings);
  };

  QString T = S;
  T.remove(Settings.ThousandSeparator);
  T = CollapseBlanks(TrimBlanks(T));

  // Every way of writing a unit becomes one of the three default symbols.
  const QString Degree = DefaultDegreeSymbol;
  const QString Minute = DefaultMinuteSymbol;
  const QString Second = DefaultSecondSymbol;
  const QString Blank = QStringLiteral(" ");
  ReplaceAll(T, {Blank + FSecondSymbol, Blank + DoublePrimeSymbol}, Second);
  ReplaceAll(T, {Blank + FMinuteSymbol, Blank + PrimeSymbol}, Minute);
  ReplaceAll(T, {Blank + FDegreeSymbol}, Degree);
  ReplaceAll(T, {FSecondSymbol, DoublePrimeSymbol}, Second);
  ReplaceAll(T, {FMinuteSymbol, PrimeSymbol}, Minute);
  ReplaceAll(T, {FDegreeSymbol}, Degree);
  ReplaceAll(T,
             {QStringLiteral(" degrees"), QStringLiteral("degrees"), QStringLiteral(" degree"),
              QStringLiteral("degree"), QStringLiteral(" degs"), QStringLiteral("degs"),
              QStringLiteral(" deg"), QStringLiteral("deg")},
             Degree);
  ReplaceAll(T,
             {QStringLiteral(" minutes"), QStringLiteral("minutes"), QStringLiteral(" minute"),
              QStringLiteral("minute"), QStringLiteral(" mins"), QStringLiteral("mins"),
              QStringLiteral(" min"), QStringLiteral("min")},
             Minute);
  ReplaceAll(T,
             {QStringLiteral(" seconds"), QStringLiteral("seconds"), QStringLiteral(" second"),
              QStringLiteral("second"), QStringLiteral(" secs"), QStringLiteral("secs"),
              QStringLiteral(" sec"), QStringLiteral("sec")},
             Second);
  ReplaceAll(T, {QStringLiteral(" d"), QStringLiteral("d")}, Degree);
  ReplaceAll(T, {QStringLiteral(" m"), QStringLiteral("m")}, Minute);
  ReplaceAll(T, {QStringLiteral(" s"), QStringLiteral("s")}, Second);

  const qsizetype Positions[3] = {T.indexOf(Degree), T.indexOf(Minute), T.indexOf(Second)};
  double Parts[3] = {0, 0, 0};
  if (Positions[0] < 0 && Positions[1] < 0 && Positions[2] < 0) {
    // Blank-separated numbers: degrees, then minutes, then seconds.
    QString Rest = T;
    for (int Unit = 0; Unit < 3 && !Rest.isEmpty(); ++Unit) {
      const qsizetype Blank = Unit < 2 ? Rest.indexOf(u' ') : -1;
      Parts[Unit] = Number(Blank < 0 ? Rest : Rest.left(Blank));
      Rest = Blank < 0 ? QString() : Rest.mid(Blank + 1);
    }
  } else {
    int Last = -1;
    for (int Unit = 0; Unit < 3; ++Unit) {
      if (Positions[Unit] < 0) continue;
      Parts[Unit] = Number(NumberBefore(T, Positions[Unit], Settings.DecimalSeparator));
      if (Last < 0 || Positions[Unit] > Positions[Last]) Last = Unit;
    }
    // An unmarked number after the last symbol is the next smaller unit, when that unit has no
    // symbol of its own: "12°30" is 12° 30'.
    const int Next = Last + 1;
    if (Next < 3 && Positions[Next] < 0) {
      const QString Tail = TrimBlanks(T.mid(Positions[Last] + 1));
      if (!Tail.isEmpty()) Parts[Next] = Number(Tail);
    }
  }
  Build(Parts[0], Parts[1], Parts[2]);
}

bool operator<(const TQorDMSAngle& A, const TQorDMSAngle& B) { return A.AsDegrees() < B.AsDegrees(); }
