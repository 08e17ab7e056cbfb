#pragma once

#include <QString>

#include "controls/fraction_edit.h"
#include "field_tool_form.h"
#include "foundation/extended.h"

// The fractions tool: the value as a decimal, an improper fraction (the master value) and a
// mixed fraction. Fields decimalValue, improperFraction, mixedFraction; extra buttons
// ReduceBtn (Alt+R) and InvertBtn (Alt+I).
class FractionsForm : public FieldToolForm {
 public:
  static constexpr int helpTopic = 100220;

  explicit FractionsForm(const ToolLinks& links, QWidget* parent = nullptr);

  LabeledFloatEdit* decimalValue() const { return m_decimalValue; }
  LabeledFractionEdit* improperFraction() const { return m_improperFraction; }
  LabeledFractionEdit* mixedFraction() const { return m_mixedFraction; }

  // The decimal and mixed fields show the improper fraction's value.
  void updateFraction();

 protected:
  void clearBtnClick() override;
  void updateBtnClick() override {
    run([this] { updateFraction(); });
  }
  void updateLayout() override;
  bool checkTransfer() override;

 private:
  LabeledFloatEdit* m_decimalValue;
  LabeledFractionEdit* m_improperFraction;
  LabeledFractionEdit* m_mixedFraction;
};

// Opens the tool on Value. On Transfer: Value is the fraction's value, Text its improper form
// ("7/4"), and the result is true. On Cancel: Text is emptied, Value stays, false. A value no
// fraction holds opens the tool at 0 and says so.
bool showFractionsDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent = nullptr);
