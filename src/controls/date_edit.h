#pragma once

#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "calendar/calendar_globals.h"
#include "labeled_edit.h"

class DateSection;

// Bounds of a date field, as date-time numbers; by default every date the calendar can write
// (1 January of year 1 to 31 December 9999).
class DateBounds : public ValueBounds<double> {
 public:
  DateBounds() {
    lower = -693593;
    upper = 2958465;
  }
};

// The date and time words and the conversions of the formatter's date section while it is
// active, else null: the fields then use the plain conversions of the regional settings.
const DateSection* activeDateSection(Formatter* formatter);

// A field of one date, held as a whole date-time number (days since 30 December 1899). It
// shows the date as the formatter's date section writes it and reads typed text with the
// forgiving date reader of the same settings: words such as Today, offsets such as +7, month
// and day names, one to three numbers in the short date order, years of one or two digits
// completed by yearImplied. Text that gives no date is refused when the field is left (the
// field keeps its date and says so); text left as it was shown keeps the date as held.
class DateEdit : public BaseEdit {
 public:
  explicit DateEdit(QWidget* parent = nullptr);

  // 0 while null.
  double asDateTime() const { return null() ? 0 : m_date; }
  // Takes the whole day of Value (truncated toward zero); nothing happens when the field holds
  // that day already.
  void setAsDateTime(double value);
  std::optional<double> asNullable() const {
    return null() ? std::optional<double>() : std::optional<double>(m_date);
  }
  void setAsNullable(const std::optional<double>& value);
  // Today, from the calendar clock.
  void today();

  YearImplied yearImplied() const { return m_yearImplied; }
  DateBounds& boundsChecking() { return m_bounds; }

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;

 private:
  QString DateText(double date) const;

  double m_date = 0;
  YearImplied m_yearImplied = yiCutOff;
  DateBounds m_bounds;
};

using LabeledDateEdit = Labeled<DateEdit>;
