#pragma once

#include <QString>

#include "controls/fraction_edit.h"
#include "field_tool_form.h"
#include "foundation/extended.h"

// The fractions tool: the value as a decimal, an improper fraction (the master value) and a
// mixed fraction. Fields DecimalValue, ImproperFraction, MixedFraction; extra buttons
// ReduceBtn (Alt+R) and InvertBtn (Alt+I).
class TFractionsForm : public TFieldToolForm {
 public:
  static constexpr int HelpTopic = 100220;

  explicit TFractionsForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorLabeledFloatEdit* DecimalValue() const { return FDecimalValue; }
  TQorLabeledFractionEdit* ImproperFraction() const { return FImproperFraction; }
  TQorLabeledFractionEdit* MixedFraction() const { return FMixedFraction; }

  // The decimal and mixed fields show the improper fraction's value.
  void UpdateFraction();

 protected:
  void ClearBtnClick() override;
  void UpdateBtnClick() override {
    Run([this] { UpdateFraction(); });
  }
  void UpdateLayout() override;
  bool CheckTransfer() override;

 private:
  TQorLabeledFloatEdit* FDecimalValue;
  TQorLabeledFractionEdit* FImproperFraction;
  TQorLabeledFractionEdit* FMixedFraction;
};

// Opens the tool on Value. On Transfer: Value is the fraction's value, Text its improper form
// ("7/4"), and the result is true. On Cancel: Text is emptied, Value stays, false. A value no
// fraction holds opens the tool at 0 and says so.
bool ShowFractionsDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent = nullptr);
