#pragma once

#include <QString>

#include "field_tool_form.h"

// The expression dialog: what was keyed in, as one line of text (Expression) to edit before the
// calculator evaluates it again.
class TExpressionForm : public TFieldToolForm {
 public:
  static constexpr int HelpTopic = 100225;

  explicit TExpressionForm(const TToolLinks& Links, QWidget* Parent = nullptr);

  TQorEdit* Expression() const { return FExpression; }

 protected:
  void ClearBtnClick() override;
  void UpdateLayout() override;

 private:
  TQorEdit* FExpression;
};

// Opens the dialog on Text. On Transfer Text becomes the edited text (empty too) and the result
// is true; on Cancel Text is left exactly as it was and the result is false.
bool ShowExpressionDialog(QString& Text, const TToolLinks& Links, QWidget* Parent = nullptr);
