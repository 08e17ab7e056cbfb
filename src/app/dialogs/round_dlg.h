#pragma once

#include <QString>

#include "field_tool_form.h"
#include "foundation/extended.h"

class QLabel;

// The rounding tool: the value to round (FloatEdit, editable), the number of places (RoundSE,
// -18 to 18) and the preview of the value rounded there (RoundEdit, read-only).
class TRoundForm : public TFieldToolForm {
 public:
  static constexpr int HelpTopic = 100165;

  explicit TRoundForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorLabeledFloatEdit* RoundEdit() const { return FRoundEdit; }
  TQorLabeledFloatEdit* FloatEdit() const { return FFloatEdit; }
  TQorLabeledSpinEdit* RoundSE() const { return FRoundSE; }

  // Starts from Value and the display's decimal places.
  void SetValue(Extended Value);
  // The preview follows the value and the places.
  void UpdateRound();

 protected:
  void ClearBtnClick() override;
  void UpdateBtnClick() override {
    Run([this] { UpdateRound(); });
  }
  void UpdateLayout() override;

 private:
  int DisplayPlaces() const;

  TQorLabeledFloatEdit* FRoundEdit;
  TQorLabeledFloatEdit* FFloatEdit;
  TQorLabeledSpinEdit* FRoundSE;
  QLabel* FLbl1;
  QLabel* FLbl2;
  Extended FOriginal = 0;
};

// Opens the tool on Value. On Transfer: Places is the chosen number of places and Value the
// value to round, as the user left it (the calculator's own value unless it was edited); true.
// On Cancel: Places is 0, false.
bool ShowRoundDialog(Extended& Value, int& Places, const TToolLinks& Links, QWidget* Parent = nullptr);
