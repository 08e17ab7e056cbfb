// InsertThousandSeparators on arbitrary display texts: never crash, keep every other
// character in order, regroup an already grouped text to itself, and group plain digits as
// GroupDigitStr does.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "format/float_to_text.h"
#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TFormatSettings Settings;
  if (Data[0] & 1) {
    Settings.DecimalSeparator = u',';
    Settings.ThousandSeparator = u'.';
  }
  const bool Lakh = Data[0] & 2;
  const QString Text =
      QString::fromUtf8(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1));

  const QString Grouped = InsertThousandSeparators(Text, Settings, Lakh);
  const QString Stripped = StripThousandSeparators(Text, Settings);
  if (RemoveChar(Grouped, Settings.ThousandSeparator) != Stripped) std::abort();
  if (InsertThousandSeparators(Grouped, Settings, Lakh) != Grouped) std::abort();

  bool AllDigits = !Stripped.isEmpty();
  for (QChar C : Stripped) AllDigits = AllDigits && C >= u'0' && C <= u'9';
  if (AllDigits && Grouped != GroupDigitStr(Stripped, Settings, Lakh)) std::abort();
  return 0;
}
