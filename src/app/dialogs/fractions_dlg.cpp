#include "fractions_dlg.h"

#include <QPushButton>

#include "controls/field_errors.h"

TFractionsForm::TFractionsForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic, true, Links, QStringLiteral("Fractions Entry/Edit")) {
  FDecimalValue = AddField<TQorLabeledFloatEdit>("DecimalValue", QStringLiteral("Decimal Value:"));
  FImproperFraction =
      AddField<TQorLabeledFractionEdit>("ImproperFraction", QStringLiteral("Improper Fraction:"));
  FMixedFraction = AddField<TQorLabeledFractionEdit>("MixedFraction", QStringLiteral("Mixed Fraction:"));
  FMixedFraction->SetFractionType(ftMixedFraction);
  for (TQorFractionEdit* Field : {FImproperFraction, FMixedFraction}) Field->setFixedWidth(150);

  QPushButton* Reduce = AddToolButton(
      "ReduceBtn", QStringLiteral("Reduce"),
      QStringLiteral("<b>Reduces</b> the Fraction so it has<br>the smallest Numerator and Denominator.<br>"
                     "ShortCut: [Alt-R]"),
      Qt::Key_R);
  QPushButton* Invert =
      AddToolButton("InvertBtn", QStringLiteral("Invert"),
                    QStringLiteral("<b>Inverts</b> the Fraction.<br>ShortCut: [Alt-I]"), Qt::Key_I);
  connect(Reduce, &QPushButton::clicked, this, [this] {
    Run([this] {
      FImproperFraction->Reduce();
      UpdateFraction();
    });
  });
  connect(Invert, &QPushButton::clicked, this, [this] {
    Run([this] {
      FImproperFraction->Invert();
      UpdateFraction();
    });
  });

  // The improper fraction is the master; a field left hands its value to it.
  FDecimalValue->OnExit = [this](TQorBaseEdit*) {
    FImproperFraction->SetAsFloat(FDecimalValue->AsFloat());
    UpdateFraction();
  };
  FImproperFraction->OnExit = [this](TQorBaseEdit*) { UpdateFraction(); };
  FMixedFraction->OnExit = [this](TQorBaseEdit*) {
    FImproperFraction->SetAsFraction(FMixedFraction->AsFraction());
    UpdateFraction();
  };
}

void TFractionsForm::UpdateFraction() {
  FDecimalValue->SetAsFloat(FImproperFraction->AsFloat());
  FMixedFraction->SetAsFraction(FImproperFraction->AsFraction());
}

void TFractionsForm::ClearBtnClick() {
  // 0/1, whatever the denominator was: an inverted zero (1/0) would otherwise become 0/0.
  FImproperFraction->SetAsFraction(TQorFraction::Create(0, 1));
  Run([this] { UpdateFraction(); });
  FImproperFraction->setFocus(Qt::OtherFocusReason);
}

bool TFractionsForm::CheckTransfer() {
  if (FImproperFraction->AsFraction().Denominator() != 0) return true;
  ReportFieldError(
      QStringLiteral("The fraction %1 has no value: its denominator is 0.").arg(FImproperFraction->text()));
  return false;
}

void TFractionsForm::UpdateLayout() {
  const int Left = CaptionWidth(FImproperFraction) + 12;
  StackFields({FDecimalValue, FImproperFraction, FMixedFraction}, Left);
  SetPanelSize(FImproperFraction->Right() + 12, FMixedFraction->Bottom() + 8);
  TFieldToolForm::UpdateLayout();
}

bool ShowFractionsDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent) {
  TFractionsForm Form(Links, Parent);
  try {
    Form.ImproperFraction()->SetAsFloat(Value);
  } catch (const EQorError& Error) {
    Form.SetOpeningMessage(QStringLiteral("%1 cannot be shown as a fraction (%2); the fraction starts at 0.")
                               .arg(Form.ValueText(Value), Error.Message()));
  }
  TFieldToolForm::Run([&Form] { Form.UpdateFraction(); });
  Text.clear();
  if (!Form.Execute()) return false;
  Value = Form.ImproperFraction()->AsFloat();
  Text = Form.ImproperFraction()->text();
  return true;
}
