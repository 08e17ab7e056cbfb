// tryParseExtended and its double twin on arbitrary text: never crash, never read outside the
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

FormatSettings settingsFor(uint8_t choice) {
  FormatSettings s;
  switch (choice % 4) {
    case 0: break;
    case 1:
      s.decimalSeparator = u',';
      s.thousandSeparator = u'.';
      break;
    case 2:
      s.decimalSeparator = u',';
      s.thousandSeparator = QChar(0x00A0);
      break;
    default: s.decimalSeparator = u'.'; s.thousandSeparator = u'\'';
  }
  return s;
}

// A text of digits with at most one point, an optional leading minus and nothing else.
bool isPlainDecimal(const std::string& text) {
  bool point = false;
  bool digit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else if (!(c == '-' && i == 0))
      return false;
  }
  return digit && text.back() != '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const FormatSettings settings = settingsFor(data[0]);
  const std::string raw(reinterpret_cast<const char*>(data + 1), size - 1);
  const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));

  Extended value = 1;
  const bool success = tryParseExtended(text, settings, value);
  if (success ? !std::isfinite(value) : value != 0) std::abort();
  if (parseExtended(text, settings) != (success ? value : 0)) std::abort();

  double doubleValue = 1;
  const bool doubleSuccess = tryParseDouble(text, settings, doubleValue);
  if (doubleSuccess ? !std::isfinite(doubleValue) : doubleValue != 0) std::abort();
  // Both read the same texts; only the range of the type differs.
  if (doubleSuccess && !success) std::abort();
  if (success && !doubleSuccess && std::fabs(value) < 1E308L) std::abort();

  // Percent signs count for nothing, brackets only for the sign.
  Extended other = 0;
  if (tryParseExtended(text + QStringLiteral("%"), settings, other) != success || (success && other != value))
    std::abort();
  if (tryParseExtended(QStringLiteral("(") + text + QStringLiteral(")"), settings, other) != success)
    std::abort();
  if (success && other != value && other != -value) std::abort();

  if (data[0] % 4 == 0 && !raw.empty() && isPlainDecimal(raw)) {
    const Extended expected = std::strtold(raw.c_str(), nullptr);
    if (std::isfinite(expected)) {
      if (!success || value != expected) std::abort();
    } else if (success) {
      std::abort();
    }
  }
  return 0;
}
