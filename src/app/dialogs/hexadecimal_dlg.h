#pragma once

#include <QString>

#include "field_tool_form.h"
#include "foundation/extended.h"

class QGroupBox;

// The hexadecimal tool: one 32-bit pattern held by hexEdit, read as an unsigned long word
// (lWordEdit, 0 to 4294967295) and as a signed integer (intEdit); ReturnRG chooses which
// reading goes back (LongWordItem, IntegerItem).
class HexadecimalForm : public FieldToolForm {
 public:
  static constexpr int helpTopic = 100215;

  explicit HexadecimalForm(const ToolLinks& links, QWidget* parent = nullptr);

  LabeledHexEdit* hexEdit() const { return m_hexEdit; }
  LabeledInt64Edit* lWordEdit() const { return m_lWordEdit; }
  LabeledIntEdit* intEdit() const { return m_intEdit; }
  bool returnInteger() const;

  // The two readings show the pattern of hexEdit.
  void updateHexadecimal();

 protected:
  void clearBtnClick() override;
  void updateBtnClick() override {
    run([this] { updateHexadecimal(); });
  }
  void updateLayout() override;

 private:
  LabeledHexEdit* m_hexEdit;
  LabeledInt64Edit* m_lWordEdit;
  LabeledIntEdit* m_intEdit;
  QGroupBox* m_returnRG;
};

// Opens the tool on Value (-2147483648 to 4294967295, truncated toward zero: -1 is FFFFFFFF).
// On Transfer: Text is the hexadecimal text, Value the chosen reading; true. On Cancel: Text is
// emptied, false. A value outside the 32-bit patterns opens the tool at 0 and says so.
bool showHexadecimalDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent = nullptr);
