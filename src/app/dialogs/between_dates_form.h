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
class BetweenDatesForm : public FieldToolForm {
 public:
  explicit BetweenDatesForm(const ToolLinks& links, QWidget* parent = nullptr);

  BetweenCompare compareType() const;
  void setCompareType(BetweenCompare value);
  BetweenUnit unitType() const;
  void setUnitType(BetweenUnit value);

  LabeledDateEdit* fromDate() const { return m_fromDate; }
  TimeEdit* fromTime() const { return m_fromTime; }
  LabeledDateEdit* toDate() const { return m_toDate; }
  TimeEdit* toTime() const { return m_toTime; }
  LabeledFloatEdit* difference() const { return m_difference; }

  // Enables the fields that the compare type uses.
  void updateCompareType();
  void updateTimeBetween();

 protected:
  void clearBtnClick() override;
  void updateBtnClick() override { updateTimeBetween(); }
  void updateLayout() override;

 private:
  // Both ends at one moment of the clock.
  void setBothToNow();

  QGroupBox* m_compareTypeRG;
  QButtonGroup* m_compareGroup;
  QGroupBox* m_unitTypeRG;
  QButtonGroup* m_unitGroup;
  LabeledDateEdit* m_fromDate;
  TimeEdit* m_fromTime;
  LabeledDateEdit* m_toDate;
  TimeEdit* m_toTime;
  LabeledFloatEdit* m_difference;
};

// Shows the dialog; true on Transfer with the difference and the chosen unit's name ("Days").
bool showBetweenDatesDialog(Extended& value, QString& text, const ToolLinks& links,
                            QWidget* parent = nullptr);
