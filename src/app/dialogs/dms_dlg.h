#pragma once

#include <QString>

#include "controls/dms_edit.h"
#include "field_tool_form.h"
#include "foundation/extended.h"

class QGroupBox;

// The degrees, minutes and seconds tool: one angle in four forms, DMSEdit (the master),
// DMEdit, Degrees and Radians, and the ReturnRG choice of degrees (DegreesItem) or radians
// (RadiansItem).
class DMSForm : public FieldToolForm {
 public:
  static constexpr int helpTopic = 100160;

  explicit DMSForm(const ToolLinks& links, QWidget* parent = nullptr);

  LabeledDMSAngleEdit* dmsEdit() const { return m_dmsEdit; }
  LabeledDMSAngleEdit* dmEdit() const { return m_dmEdit; }
  LabeledDMSAngleEdit* degrees() const { return m_degrees; }
  LabeledDMSAngleEdit* radians() const { return m_radians; }
  bool returnRadians() const;

  // The other three forms show the angle of DMSEdit.
  void updateDMS();

 protected:
  void clearBtnClick() override;
  void updateBtnClick() override {
    run([this] { updateDMS(); });
  }
  void updateLayout() override;

 private:
  LabeledDMSAngleEdit* m_dmsEdit;
  LabeledDMSAngleEdit* m_dmEdit;
  LabeledDMSAngleEdit* m_degrees;
  LabeledDMSAngleEdit* m_radians;
  QGroupBox* m_returnRG;
};

// Opens the tool on Value in decimal degrees. On Transfer: Text is the angle as degrees,
// minutes and seconds, Value the angle in degrees, or in radians with "(R)" after the text when
// Radians is chosen; true. On Cancel: Text is emptied, false. An angle whose whole degrees leave
// the 32-bit range opens the tool at 0 and says so.
bool showDMSDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent = nullptr);
