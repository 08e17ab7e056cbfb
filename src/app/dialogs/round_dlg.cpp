#include "round_dlg.h"

#include <QLabel>

#include "dialog_support.h"
#include "format/formatter_component.h"
#include "tools/round_tool.h"

TRoundForm::TRoundForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic, true, Links, QStringLiteral("Round Entry")) {
  FRoundEdit = AddField<TQorLabeledFloatEdit>("RoundEdit", QStringLiteral("Round Value:"));
  FFloatEdit = AddField<TQorLabeledFloatEdit>("FloatEdit", QStringLiteral("Original Value:"));
  FRoundSE = AddField<TQorLabeledSpinEdit>("RoundSE", QStringLiteral("Round To DP"));
  for (TQorFloatEdit* Field : {FRoundEdit, FFloatEdit}) Field->setFixedWidth(170);
  // The preview writes its own number of places and is read back from nothing.
  FRoundEdit->SetFieldReadOnly(true);
  FRoundEdit->SetDecimalOverride(true);
  FRoundEdit->SetFullAccuracy(false);
  FRoundEdit->setFocusPolicy(Qt::NoFocus);
  FRoundSE->SetLabelPosition(elpAbove);
  FRoundSE->EditLabel()->setAlignment(Qt::AlignHCenter);
  FRoundSE->setAlignment(Qt::AlignCenter);
  FRoundSE->SetRange(RoundPlacesMin, RoundPlacesMax);
  FRoundSE->setFixedWidth(60);
  SetHint(FRoundSE, QStringLiteral("Round to specified Decimal Places."));

  FLbl1 = new QLabel(
      QStringLiteral("+ve values are for right of the decimal point, -ve for left of the decimal point"),
      MainPanel());
  FLbl1->setObjectName(QStringLiteral("Lbl1"));
  FLbl2 =
      new QLabel(QStringLiteral("123.456  with +2 gives 123.460, with 0 gives 123.000, with -2 gives 100.00"),
                 MainPanel());
  FLbl2->setObjectName(QStringLiteral("Lbl2"));

  FFloatEdit->OnExit = [this](TQorBaseEdit*) { UpdateRound(); };
  FRoundSE->OnExit = [this](TQorBaseEdit*) { UpdateRound(); };
  FRoundSE->OnClick = [this](TQorBaseEdit*) { Run([this] { UpdateRound(); }); };
}

int TRoundForm::DisplayPlaces() const {
  return Links().Formatter ? Links().Formatter->FloatSettings().DecimalPlaces() : FRoundEdit->DecimalPlaces();
}

void TRoundForm::SetValue(Extended Value) {
  FOriginal = Value;
  FFloatEdit->SetAsFloat(Value);
  FRoundSE->SetAsInteger(DisplayPlaces());
  UpdateRound();
}

void TRoundForm::UpdateRound() {
  const TRoundPreview Preview = RoundPreview(FFloatEdit->AsFloat(), FRoundSE->AsInteger());
  FRoundEdit->SetDecimalPlaces(Preview.DecimalPlaces);
  FRoundEdit->SetAsFloat(Preview.Value);
}

void TRoundForm::ClearBtnClick() {
  SetValue(FOriginal);
  FFloatEdit->setFocus(Qt::OtherFocusReason);
}

void TRoundForm::UpdateLayout() {
  const int Left = CaptionWidth(FFloatEdit) + 12;
  StackFields({FRoundEdit, FFloatEdit}, Left);
  const int LabelTop = FFloatEdit->Bottom() + 4;
  for (QLabel* Label : {FLbl1, FLbl2}) Label->adjustSize();
  FLbl1->move(Left, LabelTop);
  FLbl2->move(Left, FLbl1->geometry().bottom() + 1 + 4);
  FRoundSE->resize(FRoundSE->width(), FRoundSE->sizeHint().height());
  FRoundSE->move(FRoundEdit->Right() + 20, FRoundEdit->y() + FRoundSE->EditLabel()->sizeHint().height() + 3);
  const int Width = std::max({FLbl1->width(), FLbl2->width()}) + Left + 12;
  SetPanelSize(std::max(Width, FRoundSE->RightIncl() + 12), FLbl2->geometry().bottom() + 1 + 8);
  TFieldToolForm::UpdateLayout();
}

bool ShowRoundDialog(Extended& Value, int& Places, const TToolLinks& Links, QWidget* Parent) {
  TRoundForm Form(Links, Parent);
  Form.SetValue(Value);
  Places = 0;
  if (!Form.Execute()) return false;
  Places = Form.RoundSE()->AsInteger();
  Value = Form.FloatEdit()->AsFloat();
  return true;
}
