/*
 * Implements the date field: its text comes from the active date section or from the plain
 * regional conversion, and textToValue reads typed text only when it differs from the text shown.
 * Bounds are checked only when the field is left, and each stored date is truncated to a whole
 * day.
 */
#include "date_edit.h"

#include <cmath>

#include "calendar/convert.h"
#include "calendar/date_formatter.h"
#include "calendar/ymd.h"
#include "format/formatter_component.h"
#include "math/compare.h"
#include "tools/text_tools.h"

const DateSection* activeDateSection(Formatter* formatter) {
  if (!formatter) return nullptr;
  const auto* Section = dynamic_cast<const DateSection*>(formatter->dateSettings());
  return Section && Section->active() ? Section : nullptr;
}

DateEdit::DateEdit(QWidget* parent) : BaseEdit(parent), m_date(todayDate()) {
  setFixedWidth(80);
  showValue();
}

void DateEdit::setAsDateTime(double value) {
  // A null field takes the value even when it is the day it held before.
  if (!null() && !datesDiffer(value, m_date)) return;
  m_date = std::trunc(value);
  setNull(false);
  showValue();
}

void DateEdit::setAsNullable(const std::optional<double>& value) {
  if (!value)
    setNull(true);
  else
    setAsDateTime(*value);
}

void DateEdit::today() {
  m_date = todayDate();
  setNull(false);
  showValue();
}

QString DateEdit::DateText(double date) const {
  if (const DateSection* Section = activeDateSection(formatter())) return Section->dateToStr(date);
  return dateToText(false, false, date);
}

QString DateEdit::valueToText() { return DateText(m_date); }

void DateEdit::textToValue(const QString& text) {
  const QString typed = trimBlanks(text);
  double date = m_date;
  if (typed != trimBlanks(valueToText())) {
    const DateSection* Section = activeDateSection(formatter());
    const DateStrings& words = Section ? Section->formatter().dateStrings() : processDateStrings();
    // The strict reader is given neither the year completion nor the date words.
    const bool strict = Section && Section->usePlatformConvert();
    const bool read = strict ? tryStrictTextToDate(typed, formatRecord(), date)
                             : tryTextToDate(typed, formatRecord(), m_yearImplied, words, date);
    if (!read) {
      // Half-typed text keeps the date until the field is left.
      if (!leaving()) return;
      throw Error(QStringLiteral("\"%1\" is not a date.").arg(typed));
    }
  }
  // Bounds apply only on leaving, so a half-typed date is not pulled to a limit, and the limit in
  // an error message is written the way the field shows dates.
  if (leaving()) date = m_bounds.check(date, [this](double limit) { return DateText(limit); });
  m_date = std::trunc(date);
}
