#pragma once

#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "labeled_edit.h"

// Bounds of a time field, in days: by default one day from midnight. A caller that compares
// moments beyond a day raises the upper bound.
class TQorTimeBounds : public TQorValueBounds<double> {
 public:
  TQorTimeBounds() {
    Lower = 0;
    Upper = 1;
  }
};

// A field of one time of day, held as a fraction of a day (0 <= t < 1). It shows the time as
// the formatter's date section writes it (hours, minutes and seconds by default) and reads
// typed text with the forgiving time reader: Noon, Midnight, Now, +1.5 hours, digits such as
// 1830, h:mm[:ss[.fff]] with am or pm. Text that gives no time (a part out of range, or no
// digit and no time word at all) is refused when the field is left; text left as it was shown
// keeps the time as held, to the millisecond the display does not show.
class TQorTimeEdit : public TQorBaseEdit {
 public:
  explicit TQorTimeEdit(QWidget* Parent = nullptr);

  // 0 while null.
  double AsDateTime() const { return Null() ? 0 : FTime; }
  // Takes the time of day of Value; nothing happens when the field holds that time to the
  // millisecond already.
  void SetAsDateTime(double Value);
  std::optional<double> AsNullable() const {
    return Null() ? std::optional<double>() : std::optional<double>(FTime);
  }
  void SetAsNullable(const std::optional<double>& Value);
  // The current time of day, from the calendar clock.
  void Now();

  TQorTimeBounds& BoundsChecking() { return FBounds; }

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;

 private:
  QString TimeText(double Time) const;

  double FTime = 0;
  TQorTimeBounds FBounds;
};

using TQorLabeledTimeEdit = TQorLabeled<TQorTimeEdit>;
