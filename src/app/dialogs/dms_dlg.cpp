/*
 * Builds the degree, minute and second tool, with DMSEdit holding the angle. Four angle fields
 * come from one table. Leaving any field routes its value through DMSEdit, and updateDMS copies
 * that angle back into the other three. showDMSDialog seeds DMSEdit from the caller's value and
 * refreshes the others. On Transfer it returns the angle in degrees, or in radians when that
 * choice is made.
 */
#include "dms_dlg.h"

#include <QGroupBox>
#include <QRadioButton>

DMSForm::DMSForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic, true, links, QStringLiteral("Degree / Minute / Second Entry")) {
  // Each entry binds a member pointer by reference, so the loop below assigns the form's fields;
  // only Radians gets false for allChars.
  const struct {
    LabeledDMSAngleEdit*& field;
    const char* name;
    const char* caption;
    DMSAngleType type;
    bool allChars;
  } fields[] = {
      {m_dmsEdit, "DMSEdit", "D / M / S :", atDMS, true},
      {m_dmEdit, "DMEdit", "D / M :", atDM, true},
      {m_degrees, "Degrees", "Degrees:", atDegrees, true},
      {m_radians, "Radians", "Radians:", atRadians, false},
  };
  for (const auto& def : fields) {
    def.field = addField<LabeledDMSAngleEdit>(def.name, QString::fromLatin1(def.caption));
    def.field->setDMSAngleType(def.type);
    def.field->setAllowAllChars(def.allChars);
    def.field->setFixedWidth(170);
  }
  m_returnRG =
      addReturnGroup("DegreesItem", QStringLiteral("Degrees"), "RadiansItem", QStringLiteral("Radians"));

  m_dmsEdit->onExit = [this](BaseEdit*) { updateDMS(); };
  // Leaving DMEdit, Degrees or Radians first writes its value into DMSEdit, then updateDMS
  // rewrites all three from it, the field just left included.
  for (DMSAngleEdit* form : {m_dmEdit, m_degrees, m_radians})
    form->onExit = [this, form](BaseEdit*) {
      m_dmsEdit->setAsFloat(form->asFloat());
      updateDMS();
    };
}

bool DMSForm::returnRadians() const {
  return m_returnRG->findChild<QRadioButton*>(QStringLiteral("RadiansItem"))->isChecked();
}

void DMSForm::updateDMS() {
  const Extended degrees = m_dmsEdit->asFloat();
  for (DMSAngleEdit* form : {m_dmEdit, m_degrees, m_radians}) form->setAsFloat(degrees);
}

void DMSForm::clearBtnClick() {
  run([this] {
    m_dmsEdit->setAsFloat(0);
    updateDMS();
  });
  m_dmsEdit->setFocus(Qt::OtherFocusReason);
}

void DMSForm::updateLayout() {
  // The left edge clears the wider of the D/M/S and Degrees captions, plus a 12-pixel gap.
  const int left = std::max(captionWidth(m_dmsEdit), captionWidth(m_degrees)) + 12;
  stackFields({m_dmsEdit, m_dmEdit, m_degrees, m_radians}, left);
  m_returnRG->adjustSize();
  m_returnRG->move(m_dmsEdit->right() + 8, m_dmsEdit->y());
  // The panel reaches 12 pixels past the return group and 8 below whichever of Radians and the
  // group ends lower.
  setPanelSize(m_returnRG->geometry().right() + 1 + 12,
               std::max(m_radians->bottom(), m_returnRG->geometry().bottom()) + 8);
  FieldToolForm::updateLayout();
}

bool showDMSDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent) {
  DMSForm form(links, parent);
  // A value that setAsFloat refuses with an Error leaves the angle at 0, and the opening message
  // names that value.
  try {
    form.dmsEdit()->setAsFloat(value);
  } catch (const Error& error) {
    form.setOpeningMessage(
        QStringLiteral("%1 cannot be shown in degrees, minutes and seconds (%2); the angle "
                       "starts at 0.")
            .arg(form.valueText(value), error.message()));
  }
  FieldToolForm::run([&form] { form.updateDMS(); });
  // Text is emptied before the dialog runs, so Cancel returns it empty.
  text.clear();
  if (!form.execute()) return false;
  text = form.dmsEdit()->text();
  if (form.returnRadians()) {
    value = form.dmsEdit()->asRadians();
    text += QStringLiteral("(R)");
  } else {
    value = form.dmsEdit()->asFloat();
  }
  return true;
}
