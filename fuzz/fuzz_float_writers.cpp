// The float writers on any 80-bit pattern: never crash, and a fixed text reads back to within
// one unit in its last written place (or in its 18th significant digit, where that limit
// cuts in); a scientific text reads back to within one unit of its last mantissa digit.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/float_to_text.h"
#include "format/number_text.h"
#include "foundation/errors.h"

namespace {

// Number of integer digits of the magnitude after rounding to 18 significant digits
// (negative or zero below 1).
int DecimalExponent(Extended Magnitude) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.17Le", Magnitude);
  const char* E = std::strchr(Buffer, 'e');
  return E ? std::atoi(E + 1) + 1 : 0;
}

Extended PowerOfTen(int Exponent) { return std::pow(10.0L, static_cast<Extended>(Exponent)); }

bool CheckSpecial(const QString& Text, Extended Value) {
  if (std::isnan(Value)) {
    if (Text != QStringLiteral("NaN")) std::abort();
    return true;
  }
  if (std::isinf(Value)) {
    if (Text != (Value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity"))) std::abort();
    return true;
  }
  return false;
}

void CheckFixed(const QString& Text, Extended Value, int Limit, int Decimals,
                const TFormatSettings& Settings) {
  if (CheckSpecial(Text, Value) || Text.isEmpty() || Text.contains(u'E')) return;
  const Extended Magnitude = std::fabs(Value);
  if (Magnitude >= PowerOfTen(Limit)) std::abort();  // must have fallen back to the scientific form
  Extended Parsed = 0;
  if (!TryParseExtended(Text, Settings, Parsed)) std::abort();
  const int Exponent = DecimalExponent(Magnitude);
  const int Kept = std::min(Limit, Exponent + Decimals);
  // Places beyond 18 are not written and not rounded: they add up to one more unit there.
  Extended Tolerance = PowerOfTen(Exponent - Kept);
  if (Decimals > 18) Tolerance += PowerOfTen(-18);
  Tolerance = Tolerance * (1 + 1E-15L) + Magnitude * 1E-18L;
  if (!(std::fabs(std::fabs(Parsed) - Magnitude) <= Tolerance)) std::abort();
}

void CheckScientific(const QString& Text, Extended Value, int Decimals, const TFormatSettings& Settings) {
  if (CheckSpecial(Text, Value) || Text.isEmpty()) return;
  if (!Text.contains(u'E')) std::abort();
  Extended Parsed = 0;
  const Extended Magnitude = std::fabs(Value);
  if (!TryParseExtended(Text, Settings, Parsed)) {
    if (Magnitude > 1E4931L) return;  // rounded up beyond the largest extended value
    std::abort();
  }
  if (Magnitude == 0) return;
  const int Significant = std::clamp(Decimals + 1, 2, 18);
  const Extended Tolerance = PowerOfTen(DecimalExponent(Magnitude) - Significant) * (1 + 1E-15L);
  if (!(std::fabs(std::fabs(Parsed) - Magnitude) <= Tolerance + Magnitude * 1E-18L)) std::abort();
}

// Every digit of the first rounding stage, as the scientific form with 17 places writes
// them, must be the C library's correctly rounded printing.
void CheckAllDigits(Extended Value) {
  if (!std::isfinite(Value) || Value == 0) return;
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.17Le", std::fabs(Value));
  const char* E = std::strchr(Buffer, 'e');
  if (E == nullptr) std::abort();
  char Expected[80];
  std::snprintf(Expected, sizeof Expected, "%s%.*sE%c%d", Value < 0 ? "-" : "", static_cast<int>(E - Buffer),
                Buffer, E[1], std::atoi(E + 2));
  if (ExtendedToExpStr(Value, TFormatSettings(), 17) != QLatin1String(Expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 13) return 0;
  Extended Raw = 0;
  std::memcpy(&Raw, Data, 10);
  // The FPU's reading of the pattern: an arithmetic step turns a pseudo-denormal into its
  // normal value and an unnormal into NaN. The writers get the raw pattern.
  volatile Extended One = 1;
  const Extended Value = Raw * One;
  const uint8_t Decimals = Data[10];
  const uint8_t Options = Data[11];
  const int Width = Data[12] % 40 - 4;
  // The unit split reads the blank switch as its leading zeroes; each writer ignores the
  // switches that do not apply to its form.
  const TFloatTextOptions Text{.BlankWhenZero = (Options & 1) != 0,
                               .TrimTrailingZeroes = (Options & 2) != 0,
                               .ShowPlusSign = (Options & 4) != 0,
                               .BracketsForNegative = (Options & 8) != 0,
                               .LakhFormatting = (Options & 16) != 0,
                               .LeadingZeroes = (Options & 1) != 0};
  TFormatSettings Settings;
  if (Options & 32) {
    Settings.DecimalSeparator = u',';
    Settings.ThousandSeparator = u'.';
  }

  CheckFixed(ExtendedToFixedStr(Raw, Settings, Decimals, Text), Value, 18, Decimals, Settings);
  CheckFixed(ExtendedToGroupedStr(Raw, Settings, Decimals, Text), Value, 18, Decimals, Settings);
  CheckScientific(ExtendedToExpStr(Raw, Settings, Decimals, Text), Value, Decimals, Settings);

  CheckAllDigits(Value);
  // The same significand at the magnitudes people use most.
  uint64_t Significand = 0;
  std::memcpy(&Significand, Data, sizeof Significand);
  CheckAllDigits(std::ldexp(static_cast<Extended>(Significand | (uint64_t{1} << 63)), Data[8] % 200 - 100));

  const double Double = static_cast<double>(Value);
  CheckFixed(DoubleToFixedStr(Double, Settings, Decimals, Text), Double, 15, Decimals, Settings);
  CheckFixed(DoubleToGroupedStr(Double, Settings, Decimals, Text), Double, 15, Decimals, Settings);
  CheckScientific(DoubleToExpStr(Double, Settings, Decimals, Text), Double, Decimals, Settings);

  const QString Padded = DoubleToPaddedStr(Width, Double, Settings, Decimals, Text);
  if (Width <= 0 && !Padded.isEmpty()) std::abort();
  if (Width > 0 && std::isfinite(Double) && std::fabs(Double) >= 5E-250) {
    const bool Signed = !Padded.isEmpty() && (Padded[0] == u'-' || Padded[0] == u'+' || Padded[0] == u'(');
    if (Padded.size() != Width && Padded.size() != Width + (Signed ? 1 : 0)) std::abort();
  }

  QString Whole, Mid, Sub;
  double Factor = 60;
  if (Size >= 21) std::memcpy(&Factor, Data + 13, sizeof Factor);
  try {
    SplitToUnitStrs(Double, Factor, Settings, Decimals, Text, Whole, Sub);
    SplitToUnitStrs(Double, 60.0, Factor, Settings, Decimals, Text, Whole, Mid, Sub);
  } catch (const EQorMathError&) {
    if (!Whole.isEmpty() || !Mid.isEmpty() || !Sub.isEmpty()) std::abort();
  }
  return 0;
}
