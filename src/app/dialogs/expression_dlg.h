#pragma once

#include <QString>

#include "field_tool_form.h"

// The expression dialog: what was keyed in, as one line of text (Expression) to edit before the
// calculator evaluates it again.
class ExpressionForm : public FieldToolForm {
 public:
  static constexpr int helpTopic = 100225;

  explicit ExpressionForm(const ToolLinks& links, QWidget* parent = nullptr);

  Edit* expression() const { return m_expression; }

 protected:
  void clearBtnClick() override;
  void updateLayout() override;

 private:
  Edit* m_expression;
};

// Opens the dialog on Text. On Transfer Text becomes the edited text (empty too) and the result
// is true; on Cancel Text is left exactly as it was and the result is false.
bool showExpressionDialog(QString& text, const ToolLinks& links, QWidget* parent = nullptr);
