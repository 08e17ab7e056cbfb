#include "dms_dlg.h"

#include <QGroupBox>
#include <QRadioButton>

TDMSForm::TDMSForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic, true, Links, QStringLiteral("Degree / Minute / Second Entry")) {
  const struct {
    TQorLabeledDMSAngleEdit*& Field;
    const char* Name;
    const char* Caption;
    TQorDMSAngleType Type;
    bool AllChars;
  } Fields[] = {
      {FDMSEdit, "DMSEdit", "D / M / S :", atDMS, true},
      {FDMEdit, "DMEdit", "D / M :", atDM, true},
      {FDegrees, "Degrees", "Degrees:", atDegrees, true},
      {FRadians, "Radians", "Radians:", atRadians, false},
  };
  for (const auto& Def : Fields) {
    Def.Field = AddField<TQorLabeledDMSAngleEdit>(Def.Name, QString::fromLatin1(Def.Caption));
    Def.Field->SetDMSAngleType(Def.Type);
    Def.Field->SetAllowAllChars(Def.AllChars);
    Def.Field->setFixedWidth(170);
  }
  FReturnRG =
      AddReturnGroup("DegreesItem", QStringLiteral("Degrees"), "RadiansItem", QStringLiteral("Radians"));

  FDMSEdit->OnExit = [this](TQorBaseEdit*) { UpdateDMS(); };
  for (TQorDMSAngleEdit* Form : {FDMEdit, FDegrees, FRadians})
    Form->OnExit = [this, Form](TQorBaseEdit*) {
      FDMSEdit->SetAsFloat(Form->AsFloat());
      UpdateDMS();
    };
}

bool TDMSForm::ReturnRadians() const {
  return FReturnRG->findChild<QRadioButton*>(QStringLiteral("RadiansItem"))->isChecked();
}

void TDMSForm::UpdateDMS() {
  const Extended Degrees = FDMSEdit->AsFloat();
  for (TQorDMSAngleEdit* Form : {FDMEdit, FDegrees, FRadians}) Form->SetAsFloat(Degrees);
}

void TDMSForm::ClearBtnClick() {
  Run([this] {
    FDMSEdit->SetAsFloat(0);
    UpdateDMS();
  });
  FDMSEdit->setFocus(Qt::OtherFocusReason);
}

void TDMSForm::UpdateLayout() {
  const int Left = std::max(CaptionWidth(FDMSEdit), CaptionWidth(FDegrees)) + 12;
  StackFields({FDMSEdit, FDMEdit, FDegrees, FRadians}, Left);
  FReturnRG->adjustSize();
  FReturnRG->move(FDMSEdit->Right() + 8, FDMSEdit->y());
  SetPanelSize(FReturnRG->geometry().right() + 1 + 12,
               std::max(FRadians->Bottom(), FReturnRG->geometry().bottom()) + 8);
  TFieldToolForm::UpdateLayout();
}

bool ShowDMSDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent) {
  TDMSForm Form(Links, Parent);
  try {
    Form.DMSEdit()->SetAsFloat(Value);
  } catch (const EQorError& Error) {
    Form.SetOpeningMessage(
        QStringLiteral("%1 cannot be shown in degrees, minutes and seconds (%2); the angle "
                       "starts at 0.")
            .arg(Form.ValueText(Value), Error.Message()));
  }
  TFieldToolForm::Run([&Form] { Form.UpdateDMS(); });
  Text.clear();
  if (!Form.Execute()) return false;
  Text = Form.DMSEdit()->text();
  if (Form.ReturnRadians()) {
    Value = Form.DMSEdit()->AsRadians();
    Text += QStringLiteral("(R)");
  } else {
    Value = Form.DMSEdit()->AsFloat();
  }
  return true;
}
