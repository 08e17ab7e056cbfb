#pragma once

#include "calendar/between.h"
#include "controls/date_edit.h"
#include "controls/time_edit.h"
#include "field_tool_form.h"

class QButtonGroup;
class QGroupBox;

// The time between a start and an end, as dates, times of day or both, in days, hours, minutes
// or seconds. The four fields open on one reading of the clock (today and the time of day of
// the same moment), so the difference starts at exactly 0; leaving any of them, Update and every
// choice bring the difference up to date.
class TBetweenDatesForm : public TFieldToolForm {
 public:
  explicit TBetweenDatesForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorBetweenCompare CompareType() const;
  void SetCompareType(TQorBetweenCompare Value);
  TQorBetweenUnit UnitType() const;
  void SetUnitType(TQorBetweenUnit Value);

  TQorLabeledDateEdit* FromDate() const { return FFromDate; }
  TQorTimeEdit* FromTime() const { return FFromTime; }
  TQorLabeledDateEdit* ToDate() const { return FToDate; }
  TQorTimeEdit* ToTime() const { return FToTime; }
  TQorLabeledFloatEdit* Difference() const { return FDifference; }

  // Enables the fields that the compare type uses.
  void UpdateCompareType();
  void UpdateTimeBetween();

 protected:
  void ClearBtnClick() override;
  void UpdateBtnClick() override { UpdateTimeBetween(); }
  void UpdateLayout() override;

 private:
  // Both ends at one moment of the clock.
  void SetBothToNow();

  QGroupBox* FCompareTypeRG;
  QButtonGroup* FCompareGroup;
  QGroupBox* FUnitTypeRG;
  QButtonGroup* FUnitGroup;
  TQorLabeledDateEdit* FFromDate;
  TQorTimeEdit* FFromTime;
  TQorLabeledDateEdit* FToDate;
  TQorTimeEdit* FToTime;
  TQorLabeledFloatEdit* FDifference;
};

// Shows the dialog; true on Transfer with the difference and the chosen unit's name ("Days").
bool ShowBetweenDatesDialog(Extended& Value, QString& Text, const TToolLinks& Links,
                            QWidget* Parent = nullptr);
