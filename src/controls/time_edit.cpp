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
double fractionOfDay(double value) {
  double whole = 0;
  return std::fabs(std::modf(value, &whole));
}

// The reader takes any text as midnight; a text is a time only when it holds a digit or is
// one of the time words.
bool looksLikeTime(const QString& typed, const TimeStrings& words) {
  for (const QChar c : typed)
    if (c.isDigit()) return true;
  for (const QString& word : {words.strNoon, words.strMidnight, words.strNow})
    if (!word.isEmpty() && typed.compare(word, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

TimeEdit::TimeEdit(QWidget* parent) : BaseEdit(parent), m_time(nowTime()) {
  setFixedWidth(80);
  showValue();
}

void TimeEdit::setAsDateTime(double value) {
  if (!null() && !timesDiffer(2, value, m_time)) return;
  m_time = fractionOfDay(value);
  setNull(false);
  showValue();
}

void TimeEdit::setAsNullable(const std::optional<double>& value) {
  if (!value)
    setNull(true);
  else
    setAsDateTime(*value);
}

void TimeEdit::now() {
  m_time = nowTime();
  setNull(false);
  showValue();
}

QString TimeEdit::TimeText(double time) const {
  if (const DateSection* Section = activeDateSection(formatter())) return Section->timeToStr(time);
  return timeToText(false, td24Hour, tlHourMinSec, false, time);
}

QString TimeEdit::valueToText() { return TimeText(m_time); }

void TimeEdit::textToValue(const QString& text) {
  const QString typed = trimBlanks(text);
  double time = m_time;
  if (typed != trimBlanks(valueToText())) {
    const DateSection* Section = activeDateSection(formatter());
    const TimeStrings& words = Section ? Section->formatter().timeStrings() : processTimeStrings();
    const bool allowFirst = Section && Section->ampmAllowFirst();
    const bool strict = Section && Section->usePlatformConvert();
    const bool read = looksLikeTime(typed, words) &&
                      (strict ? tryStrictTextToTime(typed, formatRecord(), time)
                              : tryTextToTime(typed, formatRecord(), allowFirst, words, time));
    if (!read) {
      if (!leaving()) return;
      throw Error(QStringLiteral("\"%1\" is not a time of day.").arg(typed));
    }
  }
  if (leaving()) time = m_bounds.check(time, [this](double limit) { return TimeText(limit); });
  m_time = fractionOfDay(time);
}
