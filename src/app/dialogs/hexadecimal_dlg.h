#pragma once

#include <QString>

#include "field_tool_form.h"
#include "foundation/extended.h"

class QGroupBox;

// The hexadecimal tool: one 32-bit pattern held by HexEdit, read as an unsigned long word
// (LWordEdit, 0 to 4294967295) and as a signed integer (IntEdit); ReturnRG chooses which
// reading goes back (LongWordItem, IntegerItem).
class THexadecimalForm : public TFieldToolForm {
 public:
  static constexpr int HelpTopic = 100215;

  explicit THexadecimalForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorLabeledHexEdit* HexEdit() const { return FHexEdit; }
  TQorLabeledInt64Edit* LWordEdit() const { return FLWordEdit; }
  TQorLabeledIntEdit* IntEdit() const { return FIntEdit; }
  bool ReturnInteger() const;

  // The two readings show the pattern of HexEdit.
  void UpdateHexadecimal();

 protected:
  void ClearBtnClick() override;
  void UpdateBtnClick() override {
    Run([this] { UpdateHexadecimal(); });
  }
  void UpdateLayout() override;

 private:
  TQorLabeledHexEdit* FHexEdit;
  TQorLabeledInt64Edit* FLWordEdit;
  TQorLabeledIntEdit* FIntEdit;
  QGroupBox* FReturnRG;
};

// Opens the tool on Value (-2147483648 to 4294967295, truncated toward zero: -1 is FFFFFFFF).
// On Transfer: Text is the hexadecimal text, Value the chosen reading; true. On Cancel: Text is
// emptied, false. A value outside the 32-bit patterns opens the tool at 0 and says so.
bool ShowHexadecimalDialog(Extended& Value, QString& Text, const TToolLinks& Links,
                           QWidget* Parent = nullptr);
