// insertThousandSeparators on arbitrary display texts: never crash, keep every other
// character in order, regroup an already grouped text to itself, and group plain digits as
// groupDigitStr does.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "format/float_to_text.h"
#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FormatSettings settings;
  if (data[0] & 1) {
    settings.decimalSeparator = u',';
    settings.thousandSeparator = u'.';
  }
  const bool lakh = data[0] & 2;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  const QString grouped = insertThousandSeparators(text, settings, lakh);
  const QString stripped = stripThousandSeparators(text, settings);
  if (removeChar(grouped, settings.thousandSeparator) != stripped) std::abort();
  if (insertThousandSeparators(grouped, settings, lakh) != grouped) std::abort();

  bool allDigits = !stripped.isEmpty();
  for (QChar c : stripped) allDigits = allDigits && c >= u'0' && c <= u'9';
  if (allDigits && grouped != groupDigitStr(stripped, settings, lakh)) std::abort();
  return 0;
}
