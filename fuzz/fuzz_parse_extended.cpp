// TryParseExtended and its double twin on arbitrary text: never crash, never read outside the
// text, leave 0 on failure and a finite value on success, and agree with the C library on
// plain decimal texts.
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format/number_text.h"

namespace {

TFormatSettings SettingsFor(uint8_t Choice) {
  TFormatSettings S;
  switch (Choice % 4) {
    case 0: break;
    case 1:
      S.DecimalSeparator = u',';
      S.ThousandSeparator = u'.';
      break;
    case 2:
      S.DecimalSeparator = u',';
      S.ThousandSeparator = QChar(0x00A0);
      break;
    default: S.DecimalSeparator = u'.'; S.ThousandSeparator = u'\'';
  }
  return S;
}

// A text of digits with at most one point, an optional leading minus and nothing else.
bool IsPlainDecimal(const std::string& Text) {
  bool Point = false;
  bool Digit = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char C = Text[i];
    if (C >= '0' && C <= '9')
      Digit = true;
    else if (C == '.' && !Point)
      Point = true;
    else if (!(C == '-' && i == 0))
      return false;
  }
  return Digit && Text.back() != '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const TFormatSettings Settings = SettingsFor(Data[0]);
  const std::string Raw(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const QString Text = QString::fromUtf8(Raw.data(), static_cast<qsizetype>(Raw.size()));

  Extended Value = 1;
  const bool Success = TryParseExtended(Text, Settings, Value);
  if (Success ? !std::isfinite(Value) : Value != 0) std::abort();
  if (ParseExtended(Text, Settings) != (Success ? Value : 0)) std::abort();

  double DoubleValue = 1;
  const bool DoubleSuccess = TryParseDouble(Text, Settings, DoubleValue);
  if (DoubleSuccess ? !std::isfinite(DoubleValue) : DoubleValue != 0) std::abort();
  // Both read the same texts; only the range of the type differs.
  if (DoubleSuccess && !Success) std::abort();
  if (Success && !DoubleSuccess && std::fabs(Value) < 1E308L) std::abort();

  // Percent signs count for nothing, brackets only for the sign.
  Extended Other = 0;
  if (TryParseExtended(Text + QStringLiteral("%"), Settings, Other) != Success || (Success && Other != Value))
    std::abort();
  if (TryParseExtended(QStringLiteral("(") + Text + QStringLiteral(")"), Settings, Other) != Success)
    std::abort();
  if (Success && Other != Value && Other != -Value) std::abort();

  if (Data[0] % 4 == 0 && !Raw.empty() && IsPlainDecimal(Raw)) {
    const Extended Expected = std::strtold(Raw.c_str(), nullptr);
    if (std::isfinite(Expected)) {
      if (!Success || Value != Expected) std::abort();
    } else if (Success) {
      std::abort();
    }
  }
  return 0;
}
