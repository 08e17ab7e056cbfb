#include "date_edit.h"

#include <cmath>

#include "calendar/convert.h"
#include "calendar/date_formatter.h"
#include "calendar/ymd.h"
#include "format/formatter_component.h"
#include "math/compare.h"
#include "tools/text_tools.h"

const TQorDateSection* ActiveDateSection(TQorFormatter* Formatter) {
  if (!Formatter) return nullptr;
  const auto* Section = dynamic_cast<const TQorDateSection*>(Formatter->DateSettings());
  return Section && Section->Active() ? Section : nullptr;
}

TQorDateEdit::TQorDateEdit(QWidget* Parent) : TQorBaseEdit(Parent), FDate(TodayDate()) {
  setFixedWidth(80);
  ShowValue();
}

void TQorDateEdit::SetAsDateTime(double Value) {
  if (!Null() && !DatesDiffer(Value, FDate)) return;
  FDate = std::trunc(Value);
  SetNull(false);
  ShowValue();
}

void TQorDateEdit::SetAsNullable(const std::optional<double>& Value) {
  if (!Value)
    SetNull(true);
  else
    SetAsDateTime(*Value);
}

void TQorDateEdit::Today() {
  FDate = TodayDate();
  SetNull(false);
  ShowValue();
}

QString TQorDateEdit::DateText(double Date) const {
  if (const TQorDateSection* Section = ActiveDateSection(Formatter())) return Section->DateToStr(Date);
  return DateToText(false, false, Date);
}

QString TQorDateEdit::ValueToText() { return DateText(FDate); }

void TQorDateEdit::TextToValue(const QString& Text) {
  const QString Typed = TrimBlanks(Text);
  double Date = FDate;
  if (Typed != TrimBlanks(ValueToText())) {
    const TQorDateSection* Section = ActiveDateSection(Formatter());
    const TQorDateStrings& Words = Section ? Section->Formatter().DateStrings() : ProcessDateStrings();
    const bool Strict = Section && Section->UsePlatformConvert();
    const bool Read = Strict ? TryStrictTextToDate(Typed, FormatRecord(), Date)
                             : TryTextToDate(Typed, FormatRecord(), FYearImplied, Words, Date);
    if (!Read) {
      // Half-typed text keeps the date until the field is left.
      if (!Leaving()) return;
      throw EQorError(QStringLiteral("\"%1\" is not a date.").arg(Typed));
    }
  }
  if (Leaving()) Date = FBounds.Check(Date, [this](double Limit) { return DateText(Limit); });
  FDate = std::trunc(Date);
}
