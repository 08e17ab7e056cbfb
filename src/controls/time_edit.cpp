#include "time_edit.h"

#include <cmath>

#include "calendar/convert.h"
#include "calendar/date_formatter.h"
#include "calendar/hms.h"
#include "date_edit.h"
#include "math/compare.h"
#include "tools/text_tools.h"

namespace {

// The time of day of a date-time number: its fraction, taken from the magnitude as the
// calendar does for days before day 0.
double FractionOfDay(double Value) {
  double Whole = 0;
  return std::fabs(std::modf(Value, &Whole));
}

// The reader takes any text as midnight; a text is a time only when it holds a digit or is
// one of the time words.
bool LooksLikeTime(const QString& Typed, const TQorTimeStrings& Words) {
  for (const QChar C : Typed)
    if (C.isDigit()) return true;
  for (const QString& Word : {Words.StrNoon, Words.StrMidnight, Words.StrNow})
    if (!Word.isEmpty() && Typed.compare(Word, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

TQorTimeEdit::TQorTimeEdit(QWidget* Parent) : TQorBaseEdit(Parent), FTime(NowTime()) {
  setFixedWidth(80);
  ShowValue();
}

void TQorTimeEdit::SetAsDateTime(double Value) {
  if (!Null() && !TimesDiffer(2, Value, FTime)) return;
  FTime = FractionOfDay(Value);
  SetNull(false);
  ShowValue();
}

void TQorTimeEdit::SetAsNullable(const std::optional<double>& Value) {
  if (!Value)
    SetNull(true);
  else
    SetAsDateTime(*Value);
}

void TQorTimeEdit::Now() {
  FTime = NowTime();
  SetNull(false);
  ShowValue();
}

QString TQorTimeEdit::TimeText(double Time) const {
  if (const TQorDateSection* Section = ActiveDateSection(Formatter())) return Section->TimeToStr(Time);
  return TimeToText(false, td24Hour, tlHourMinSec, false, Time);
}

QString TQorTimeEdit::ValueToText() { return TimeText(FTime); }

void TQorTimeEdit::TextToValue(const QString& Text) {
  const QString Typed = TrimBlanks(Text);
  double Time = FTime;
  if (Typed != TrimBlanks(ValueToText())) {
    const TQorDateSection* Section = ActiveDateSection(Formatter());
    const TQorTimeStrings& Words = Section ? Section->Formatter().TimeStrings() : ProcessTimeStrings();
    const bool AllowFirst = Section && Section->AMPMAllowFirst();
    const bool Strict = Section && Section->UsePlatformConvert();
    const bool Read = LooksLikeTime(Typed, Words) &&
                      (Strict ? TryStrictTextToTime(Typed, FormatRecord(), Time)
                              : TryTextToTime(Typed, FormatRecord(), AllowFirst, Words, Time));
    if (!Read) {
      if (!Leaving()) return;
      throw EQorError(QStringLiteral("\"%1\" is not a time of day.").arg(Typed));
    }
  }
  if (Leaving()) Time = FBounds.Check(Time, [this](double Limit) { return TimeText(Limit); });
  FTime = FractionOfDay(Time);
}
