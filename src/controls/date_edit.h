#pragma once

#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "calendar/calendar_globals.h"
#include "labeled_edit.h"

class TQorDateSection;

// Bounds of a date field, as date-time numbers; by default every date the calendar can write
// (1 January of year 1 to 31 December 9999).
class TQorDateBounds : public TQorValueBounds<double> {
 public:
  TQorDateBounds() {
    Lower = -693593;
    Upper = 2958465;
  }
};

// The date and time words and the conversions of the formatter's date section while it is
// active, else null: the fields then use the plain conversions of the regional settings.
const TQorDateSection* ActiveDateSection(TQorFormatter* Formatter);

// A field of one date, held as a whole date-time number (days since 30 December 1899). It
// shows the date as the formatter's date section writes it and reads typed text with the
// forgiving date reader of the same settings: words such as Today, offsets such as +7, month
// and day names, one to three numbers in the short date order, years of one or two digits
// completed by YearImplied. Text that gives no date is refused when the field is left (the
// field keeps its date and says so); text left as it was shown keeps the date as held.
class TQorDateEdit : public TQorBaseEdit {
 public:
  explicit TQorDateEdit(QWidget* Parent = nullptr);

  // 0 while null.
  double AsDateTime() const { return Null() ? 0 : FDate; }
  // Takes the whole day of Value (truncated toward zero); nothing happens when the field holds
  // that day already.
  void SetAsDateTime(double Value);
  std::optional<double> AsNullable() const {
    return Null() ? std::optional<double>() : std::optional<double>(FDate);
  }
  void SetAsNullable(const std::optional<double>& Value);
  // Today, from the calendar clock.
  void Today();

  TQorYearImplied YearImplied() const { return FYearImplied; }
  TQorDateBounds& BoundsChecking() { return FBounds; }

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;

 private:
  QString DateText(double Date) const;

  double FDate = 0;
  TQorYearImplied FYearImplied = yiCutOff;
  TQorDateBounds FBounds;
};

using TQorLabeledDateEdit = TQorLabeled<TQorDateEdit>;
