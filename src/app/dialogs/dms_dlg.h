#pragma once

#include <QString>

#include "controls/dms_edit.h"
#include "field_tool_form.h"
#include "foundation/extended.h"

class QGroupBox;

// The degrees, minutes and seconds tool: one angle in four forms, DMSEdit (the master),
// DMEdit, Degrees and Radians, and the ReturnRG choice of degrees (DegreesItem) or radians
// (RadiansItem).
class TDMSForm : public TFieldToolForm {
 public:
  static constexpr int HelpTopic = 100160;

  explicit TDMSForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorLabeledDMSAngleEdit* DMSEdit() const { return FDMSEdit; }
  TQorLabeledDMSAngleEdit* DMEdit() const { return FDMEdit; }
  TQorLabeledDMSAngleEdit* Degrees() const { return FDegrees; }
  TQorLabeledDMSAngleEdit* Radians() const { return FRadians; }
  bool ReturnRadians() const;

  // The other three forms show the angle of DMSEdit.
  void UpdateDMS();

 protected:
  void ClearBtnClick() override;
  void UpdateBtnClick() override {
    Run([this] { UpdateDMS(); });
  }
  void UpdateLayout() override;

 private:
  TQorLabeledDMSAngleEdit* FDMSEdit;
  TQorLabeledDMSAngleEdit* FDMEdit;
  TQorLabeledDMSAngleEdit* FDegrees;
  TQorLabeledDMSAngleEdit* FRadians;
  QGroupBox* FReturnRG;
};

// Opens the tool on Value in decimal degrees. On Transfer: Text is the angle as degrees,
// minutes and seconds, Value the angle in degrees, or in radians with "(R)" after the text when
// Radians is chosen; true. On Cancel: Text is emptied, false. An angle whose whole degrees leave
// the 32-bit range opens the tool at 0 and says so.
bool ShowDMSDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent = nullptr);
