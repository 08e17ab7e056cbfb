/*
 * A one-line expression editor tied to the caller's formatter and UI control. showExpressionDialog
 * loads the given text with enterText and, on Transfer only, returns fieldText; Cancel leaves the
 * text untouched.
 */
#include "expression_dlg.h"

#include "dialog_support.h"

ExpressionForm::ExpressionForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic, false, links, QStringLiteral("Expression Entry/Edit")) {
  m_expression = new Edit(mainPanel());
  m_expression->setObjectName(QStringLiteral("Expression"));
  m_expression->setFormatter(links.formatter);
  m_expression->setUICtrl(links.uiCtrl);
  m_expression->setFixedWidth(420);
  setHint(m_expression, QStringLiteral("This is a Normal Edit"));
  m_expression->setFocus(Qt::OtherFocusReason);
}

void ExpressionForm::clearBtnClick() {
  m_expression->enterText(QString());
  m_expression->setFocus(Qt::OtherFocusReason);
}

void ExpressionForm::updateLayout() {
  m_expression->move(8, 8);
  // The width stays at the fixed 420 while the height follows the edit's size hint.
  m_expression->resize(m_expression->width(), m_expression->sizeHint().height());
  // The panel keeps an 8-pixel margin right of and below the edit.
  setPanelSize(m_expression->right() + 8, m_expression->bottom() + 8);
  FieldToolForm::updateLayout();
}

bool showExpressionDialog(QString& text, const ToolLinks& links, QWidget* parent) {
  ExpressionForm form(links, parent);
  form.expression()->enterText(text);
  if (!form.execute()) return false;
  text = form.expression()->fieldText();
  return true;
}
