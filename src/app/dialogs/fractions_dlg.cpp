/*
 * The fractions tool keeps one master value in the improper-fraction field. Leaving any field
 * first writes that field's value into the master, and updateFraction then rewrites the decimal
 * and mixed fields from it. Reduce and Invert act on the master and refresh through run, so a
 * failure shows its message and the dialog stays open. showFractionsDialog seeds the master, turns
 * a value it cannot take into an opening message, and reads the value and text back only on
 * Transfer.
 */
#include "fractions_dlg.h"

#include <QPushButton>

#include "controls/field_errors.h"

FractionsForm::FractionsForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic, true, links, QStringLiteral("Fractions Entry/Edit")) {
  m_decimalValue = addField<LabeledFloatEdit>("DecimalValue", QStringLiteral("Decimal Value:"));
  m_improperFraction =
      addField<LabeledFractionEdit>("ImproperFraction", QStringLiteral("Improper Fraction:"));
  m_mixedFraction = addField<LabeledFractionEdit>("MixedFraction", QStringLiteral("Mixed Fraction:"));
  m_mixedFraction->setFractionType(ftMixedFraction);
  for (FractionEdit* field : {m_improperFraction, m_mixedFraction}) field->setFixedWidth(150);

  QPushButton* reduce = addToolButton(
      "ReduceBtn", QStringLiteral("Reduce"),
      QStringLiteral("<b>Reduces</b> the Fraction so it has<br>the smallest Numerator and Denominator.<br>"
                     "ShortCut: [Alt-R]"),
      Qt::Key_R);
  QPushButton* invert =
      addToolButton("InvertBtn", QStringLiteral("Invert"),
                    QStringLiteral("<b>Inverts</b> the Fraction.<br>ShortCut: [Alt-I]"), Qt::Key_I);
  connect(reduce, &QPushButton::clicked, this, [this] {
    run([this] {
      m_improperFraction->reduce();
      updateFraction();
    });
  });
  connect(invert, &QPushButton::clicked, this, [this] {
    run([this] {
      m_improperFraction->invert();
      updateFraction();
    });
  });

  // The improper fraction is the master; a field left hands its value to it.
  m_decimalValue->onExit = [this](BaseEdit*) {
    m_improperFraction->setAsFloat(m_decimalValue->asFloat());
    updateFraction();
  };
  m_improperFraction->onExit = [this](BaseEdit*) { updateFraction(); };
  m_mixedFraction->onExit = [this](BaseEdit*) {
    m_improperFraction->setAsFraction(m_mixedFraction->asFraction());
    updateFraction();
  };
}

void FractionsForm::updateFraction() {
  m_decimalValue->setAsFloat(m_improperFraction->asFloat());
  m_mixedFraction->setAsFraction(m_improperFraction->asFraction());
}

void FractionsForm::clearBtnClick() {
  // 0/1, whatever the denominator was: an inverted zero (1/0) would otherwise become 0/0.
  m_improperFraction->setAsFraction(Fraction::create(0, 1));
  // Wrapped in run so an error from refreshing the other fields is reported; the focus still
  // returns to the master afterwards.
  run([this] { updateFraction(); });
  m_improperFraction->setFocus(Qt::OtherFocusReason);
}

bool FractionsForm::checkTransfer() {
  if (m_improperFraction->asFraction().denominator() != 0) return true;
  reportFieldError(
      QStringLiteral("The fraction %1 has no value: its denominator is 0.").arg(m_improperFraction->text()));
  return false;
}

void FractionsForm::updateLayout() {
  // The improper field's caption width plus 12 is the left edge for all three fields, so the
  // fields start in one column.
  const int left = captionWidth(m_improperFraction) + 12;
  stackFields({m_decimalValue, m_improperFraction, m_mixedFraction}, left);
  setPanelSize(m_improperFraction->right() + 12, m_mixedFraction->bottom() + 8);
  FieldToolForm::updateLayout();
}

bool showFractionsDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent) {
  FractionsForm form(links, parent);
  try {
    form.improperFraction()->setAsFloat(value);
  } catch (const Error& error) {
    // A value the fraction field rejects leaves the master as the form built it; the message is
    // shown only once the dialog is up.
    form.setOpeningMessage(QStringLiteral("%1 cannot be shown as a fraction (%2); the fraction starts at 0.")
                               .arg(form.valueText(value), error.message()));
  }
  FieldToolForm::run([&form] { form.updateFraction(); });
  // Emptied before the dialog runs, so on Cancel Text comes back empty while Value is untouched.
  text.clear();
  if (!form.execute()) return false;
  value = form.improperFraction()->asFloat();
  text = form.improperFraction()->text();
  return true;
}
