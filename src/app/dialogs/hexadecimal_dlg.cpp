/*
 * The hexadecimal tool keeps one 32-bit pattern in hexEdit as its master value. Leaving the
 * integer or long-word field converts that reading into a pattern and writes it to hexEdit.
 * updateHexadecimal then rewrites both readings from the pattern, so all three fields agree. On
 * Transfer, showHexadecimalDialog returns the hex text and the reading chosen in the return group.
 */
#include "hexadecimal_dlg.h"

#include <QGroupBox>
#include <QRadioButton>

#include "tools/hex_tool.h"

HexadecimalForm::HexadecimalForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic, true, links, QStringLiteral("Hexadecimal Entry")) {
  m_hexEdit = addField<LabeledHexEdit>("HexEdit", QStringLiteral("Hexadecimal Value:"));
  m_lWordEdit = addField<LabeledInt64Edit>("LWordEdit", QStringLiteral("Long Word Value:"));
  m_intEdit = addField<LabeledIntEdit>("IntEdit", QStringLiteral("Integer Value:"));
  m_hexEdit->setFixedWidth(100);
  // The long-word field takes no sign and is bounded to 0 through 4294967295, the full unsigned
  // 32-bit range.
  m_lWordEdit->setAllowNegatives(false);
  Int64Bounds& bounds = m_lWordEdit->boundsChecking();
  bounds.active = true;
  bounds.lower = 0;
  bounds.upper = 4294967295LL;
  m_returnRG =
      addReturnGroup("LongWordItem", QStringLiteral("Long Word"), "IntegerItem", QStringLiteral("Integer"));

  m_hexEdit->onExit = [this](BaseEdit*) { updateHexadecimal(); };
  m_intEdit->onExit = [this](BaseEdit*) {
    m_hexEdit->setAsFixedUInt(hexPatternFromSigned(m_intEdit->asInteger()));
    updateHexadecimal();
  };
  m_lWordEdit->onExit = [this](BaseEdit*) {
    m_hexEdit->setAsFixedUInt(hexPatternFromUnsigned(m_lWordEdit->asInt64()));
    updateHexadecimal();
  };
}

bool HexadecimalForm::returnInteger() const {
  return m_returnRG->findChild<QRadioButton*>(QStringLiteral("IntegerItem"))->isChecked();
}

void HexadecimalForm::updateHexadecimal() {
  const uint32_t pattern = m_hexEdit->asFixedUInt();
  m_intEdit->setAsInteger(hexSignedReading(pattern));
  m_lWordEdit->setAsInt64(hexUnsignedReading(pattern));
}

void HexadecimalForm::clearBtnClick() {
  m_hexEdit->setAsFixedUInt(0);
  updateHexadecimal();
  m_hexEdit->setFocus(Qt::OtherFocusReason);
}

void HexadecimalForm::updateLayout() {
  stackFields({m_hexEdit, m_lWordEdit, m_intEdit}, captionWidth(m_hexEdit) + 12);
  m_returnRG->adjustSize();
  // The return group sits 8 pixels to the right of the hex field, level with its top.
  m_returnRG->move(m_hexEdit->right() + 8, m_hexEdit->y());
  // QRect::right() is the last pixel column, so adding 1 gives the group's edge and 12 more the
  // margin. The height is the lower bottom of the integer field and the group, plus 8.
  setPanelSize(m_returnRG->geometry().right() + 1 + 12,
               std::max(m_intEdit->bottom(), m_returnRG->geometry().bottom()) + 8);
  FieldToolForm::updateLayout();
}

bool showHexadecimalDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent) {
  HexadecimalForm form(links, parent);
  if (hexValueInRange(value))
    form.hexEdit()->setAsFixedUInt(hexPatternFromValue(value));
  else
    form.setOpeningMessage(QStringLiteral("%1 is outside the 32-bit patterns of the hexadecimal tool "
                                          "(-2147483648 to 4294967295); the pattern starts at 0.")
                               .arg(form.valueText(value)));
  form.updateHexadecimal();
  // Emptied first, so on Cancel Text comes back empty while Value is left as it came in.
  text.clear();
  if (!form.execute()) return false;
  text = form.hexEdit()->text();
  value =
      form.returnInteger() ? Extended(form.intEdit()->asInteger()) : Extended(form.lWordEdit()->asInt64());
  return true;
}
