#include "expression_dlg.h"

#include "dialog_support.h"

TExpressionForm::TExpressionForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic, false, Links, QStringLiteral("Expression Entry/Edit")) {
  FExpression = new TQorEdit(MainPanel());
  FExpression->setObjectName(QStringLiteral("Expression"));
  FExpression->SetFormatter(Links.Formatter);
  FExpression->SetUICtrl(Links.UICtrl);
  FExpression->setFixedWidth(420);
  SetHint(FExpression, QStringLiteral("This is a Normal Edit"));
  FExpression->setFocus(Qt::OtherFocusReason);
}

void TExpressionForm::ClearBtnClick() {
  FExpression->EnterText(QString());
  FExpression->setFocus(Qt::OtherFocusReason);
}

void TExpressionForm::UpdateLayout() {
  FExpression->move(8, 8);
  FExpression->resize(FExpression->width(), FExpression->sizeHint().height());
  SetPanelSize(FExpression->Right() + 8, FExpression->Bottom() + 8);
  TFieldToolForm::UpdateLayout();
}

bool ShowExpressionDialog(QString& Text, const TToolLinks& Links, QWidget* Parent) {
  TExpressionForm Form(Links, Parent);
  Form.Expression()->EnterText(Text);
  if (!Form.Execute()) return false;
  Text = Form.Expression()->FieldText();
  return true;
}
