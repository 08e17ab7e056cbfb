#pragma once

#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "labeled_edit.h"

// Bounds of a time field, in days: by default one day from midnight. A caller that compares
// moments beyond a day raises the upper bound.
class TimeBounds : public ValueBounds<double> {
 public:
  TimeBounds() {
    lower = 0;
    upper = 1;
  }
};

// A field of one time of day, held as a fraction of a day (0 <= t < 1). It shows the time as
// the formatter's date section writes it (hours, minutes and seconds by default) and reads
// typed text with the forgiving time reader: Noon, Midnight, Now, +1.5 hours, digits such as
// 1830, h:mm[:ss[.fff]] with am or pm. Text that gives no time (a part out of range, or no
// digit and no time word at all) is refused when the field is left; text left as it was shown
// keeps the time as held, to the millisecond the display does not show.
class TimeEdit : public BaseEdit {
 public:
  explicit TimeEdit(QWidget* parent = nullptr);

  // 0 while null.
  double asDateTime() const { return null() ? 0 : m_time; }
  // Takes the time of day of Value; nothing happens when the field holds that time to the
  // millisecond already.
  void setAsDateTime(double value);
  std::optional<double> asNullable() const {
    return null() ? std::optional<double>() : std::optional<double>(m_time);
  }
  void setAsNullable(const std::optional<double>& value);
  // The current time of day, from the calendar clock.
  void now();

  TimeBounds& boundsChecking() { return m_bounds; }

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;

 private:
  QString TimeText(double time) const;

  double m_time = 0;
  TimeBounds m_bounds;
};

using LabeledTimeEdit = Labeled<TimeEdit>;
