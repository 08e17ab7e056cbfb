#pragma once

#include <QString>

#include "field_tool_form.h"
#include "foundation/extended.h"

class QLabel;

// The rounding tool: the value to round (floatEdit, editable), the number of places (roundSE,
// -18 to 18) and the preview of the value rounded there (roundEdit, read-only).
class RoundForm : public FieldToolForm {
 public:
  static constexpr int helpTopic = 100165;

  explicit RoundForm(const ToolLinks& links, QWidget* parent = nullptr);

  LabeledFloatEdit* roundEdit() const { return m_roundEdit; }
  LabeledFloatEdit* floatEdit() const { return m_floatEdit; }
  LabeledSpinEdit* roundSE() const { return m_roundSE; }

  // Starts from Value and the display's decimal places.
  void setValue(Extended value);
  // The preview follows the value and the places.
  void updateRound();

 protected:
  void clearBtnClick() override;
  void updateBtnClick() override {
    run([this] { updateRound(); });
  }
  void updateLayout() override;

 private:
  int displayPlaces() const;

  LabeledFloatEdit* m_roundEdit;
  LabeledFloatEdit* m_floatEdit;
  LabeledSpinEdit* m_roundSE;
  QLabel* m_lbl1;
  QLabel* m_lbl2;
  Extended m_original = 0;
};

// Opens the tool on Value. On Transfer: Places is the chosen number of places and Value the
// value to round, as the user left it (the calculator's own value unless it was edited); true.
// On Cancel: Places is 0, false.
bool showRoundDialog(Extended& value, int& places, const ToolLinks& links, QWidget* parent = nullptr);
