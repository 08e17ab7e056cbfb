/*
 * Builds and drives the rounding tool: an editable value field, a read-only preview field and a
 * spin edit of decimal places, all created through addField. setValue remembers the starting
 * value, fills the fields and then calls updateRound. updateRound recomputes the preview with
 * roundPreview whenever the value field or the spin edit is left, the spin edit is clicked, or
 * Update is pressed. showRoundDialog runs the form modally and hands back the places and the value
 * field's contents.
 */
#include "round_dlg.h"

#include <QLabel>

#include "dialog_support.h"
#include "format/formatter_component.h"
#include "tools/round_tool.h"

RoundForm::RoundForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic, true, links, QStringLiteral("Round Entry")) {
  m_roundEdit = addField<LabeledFloatEdit>("RoundEdit", QStringLiteral("Round Value:"));
  m_floatEdit = addField<LabeledFloatEdit>("FloatEdit", QStringLiteral("Original Value:"));
  m_roundSE = addField<LabeledSpinEdit>("RoundSE", QStringLiteral("Round To DP"));
  for (FloatEdit* field : {m_roundEdit, m_floatEdit}) field->setFixedWidth(170);
  // The preview writes its own number of places and is read back from nothing.
  m_roundEdit->setFieldReadOnly(true);
  m_roundEdit->setDecimalOverride(true);
  m_roundEdit->setFullAccuracy(false);
  m_roundEdit->setFocusPolicy(Qt::NoFocus);
  m_roundSE->setLabelPosition(elpAbove);
  m_roundSE->editLabel()->setAlignment(Qt::AlignHCenter);
  m_roundSE->setAlignment(Qt::AlignCenter);
  m_roundSE->setRange(RoundPlacesMin, RoundPlacesMax);
  m_roundSE->setFixedWidth(60);
  setHint(m_roundSE, QStringLiteral("Round to specified Decimal Places."));

  m_lbl1 = new QLabel(
      QStringLiteral("+ve values are for right of the decimal point, -ve for left of the decimal point"),
      mainPanel());
  m_lbl1->setObjectName(QStringLiteral("Lbl1"));
  m_lbl2 =
      new QLabel(QStringLiteral("123.456  with +2 gives 123.460, with 0 gives 123.000, with -2 gives 100.00"),
                 mainPanel());
  m_lbl2->setObjectName(QStringLiteral("Lbl2"));

  m_floatEdit->onExit = [this](BaseEdit*) { updateRound(); };
  m_roundSE->onExit = [this](BaseEdit*) { updateRound(); };
  // A click goes through run, as Update does, while leaving a field calls updateRound directly.
  m_roundSE->onClick = [this](BaseEdit*) { run([this] { updateRound(); }); };
}

int RoundForm::displayPlaces() const {
  // Uses the formatter's float decimal places when the links carry a formatter, and otherwise the
  // preview field's current place count.
  return links().formatter ? links().formatter->floatSettings().decimalPlaces()
                           : m_roundEdit->decimalPlaces();
}

void RoundForm::setValue(Extended value) {
  m_original = value;
  m_floatEdit->setAsFloat(value);
  // The places start at the display's setting, so the first preview matches what the calculator
  // shows.
  m_roundSE->setAsInteger(displayPlaces());
  updateRound();
}

void RoundForm::updateRound() {
  // Reads the value field as it stands, not m_original, so edits are previewed. The places are set
  // before the value so that the value is written with them.
  const RoundPreview preview = roundPreview(m_floatEdit->asFloat(), m_roundSE->asInteger());
  m_roundEdit->setDecimalPlaces(preview.decimalPlaces);
  m_roundEdit->setAsFloat(preview.value);
}

void RoundForm::clearBtnClick() {
  // Restores the opening value and the display's places, then recomputes the preview through
  // setValue.
  setValue(m_original);
  m_floatEdit->setFocus(Qt::OtherFocusReason);
}

void RoundForm::updateLayout() {
  // The fields' left edge is the value field's caption width plus a 12 px gap, and the labels are
  // aligned to it.
  const int left = captionWidth(m_floatEdit) + 12;
  stackFields({m_roundEdit, m_floatEdit}, left);
  const int labelTop = m_floatEdit->bottom() + 4;
  for (QLabel* label : {m_lbl1, m_lbl2}) label->adjustSize();
  m_lbl1->move(left, labelTop);
  // geometry().bottom() is inclusive, so +1 is the first row below Lbl1, and +4 is the gap.
  m_lbl2->move(left, m_lbl1->geometry().bottom() + 1 + 4);
  m_roundSE->resize(m_roundSE->width(), m_roundSE->sizeHint().height());
  // The spin edit sits 20 px right of the preview, lowered by its above-label's height plus 3 so
  // its box lines up with the field.
  m_roundSE->move(m_roundEdit->right() + 20,
                  m_roundEdit->y() + m_roundSE->editLabel()->sizeHint().height() + 3);
  const int width = std::max({m_lbl1->width(), m_lbl2->width()}) + left + 12;
  // The width is the wider label plus the left edge and a 12 px margin, or the spin edit's right
  // edge plus 12 if that is larger. The height ends 8 px below Lbl2.
  setPanelSize(std::max(width, m_roundSE->rightIncl() + 12), m_lbl2->geometry().bottom() + 1 + 8);
  FieldToolForm::updateLayout();
}

bool showRoundDialog(Extended& value, int& places, const ToolLinks& links, QWidget* parent) {
  RoundForm form(links, parent);
  form.setValue(value);
  // Set before the dialog runs so that Cancel reports 0 places.
  places = 0;
  if (!form.execute()) return false;
  places = form.roundSE()->asInteger();
  // Hands back the value field, not the rounded preview.
  value = form.floatEdit()->asFloat();
  return true;
}
