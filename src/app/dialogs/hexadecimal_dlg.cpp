#include "hexadecimal_dlg.h"

#include <QGroupBox>
#include <QRadioButton>

#include "tools/hex_tool.h"

THexadecimalForm::THexadecimalForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic, true, Links, QStringLiteral("Hexadecimal Entry")) {
  FHexEdit = AddField<TQorLabeledHexEdit>("HexEdit", QStringLiteral("Hexadecimal Value:"));
  FLWordEdit = AddField<TQorLabeledInt64Edit>("LWordEdit", QStringLiteral("Long Word Value:"));
  FIntEdit = AddField<TQorLabeledIntEdit>("IntEdit", QStringLiteral("Integer Value:"));
  FHexEdit->setFixedWidth(100);
  FLWordEdit->SetAllowNegatives(false);
  TQorInt64Bounds& Bounds = FLWordEdit->BoundsChecking();
  Bounds.Active = true;
  Bounds.Lower = 0;
  Bounds.Upper = 4294967295LL;
  FReturnRG =
      AddReturnGroup("LongWordItem", QStringLiteral("Long Word"), "IntegerItem", QStringLiteral("Integer"));

  FHexEdit->OnExit = [this](TQorBaseEdit*) { UpdateHexadecimal(); };
  FIntEdit->OnExit = [this](TQorBaseEdit*) {
    FHexEdit->SetAsFixedUInt(HexPatternFromSigned(FIntEdit->AsInteger()));
    UpdateHexadecimal();
  };
  FLWordEdit->OnExit = [this](TQorBaseEdit*) {
    FHexEdit->SetAsFixedUInt(HexPatternFromUnsigned(FLWordEdit->AsInt64()));
    UpdateHexadecimal();
  };
}

bool THexadecimalForm::ReturnInteger() const {
  return FReturnRG->findChild<QRadioButton*>(QStringLiteral("IntegerItem"))->isChecked();
}

void THexadecimalForm::UpdateHexadecimal() {
  const uint32_t Pattern = FHexEdit->AsFixedUInt();
  FIntEdit->SetAsInteger(HexSignedReading(Pattern));
  FLWordEdit->SetAsInt64(HexUnsignedReading(Pattern));
}

void THexadecimalForm::ClearBtnClick() {
  FHexEdit->SetAsFixedUInt(0);
  UpdateHexadecimal();
  FHexEdit->setFocus(Qt::OtherFocusReason);
}

void THexadecimalForm::UpdateLayout() {
  StackFields({FHexEdit, FLWordEdit, FIntEdit}, CaptionWidth(FHexEdit) + 12);
  FReturnRG->adjustSize();
  FReturnRG->move(FHexEdit->Right() + 8, FHexEdit->y());
  SetPanelSize(FReturnRG->geometry().right() + 1 + 12,
               std::max(FIntEdit->Bottom(), FReturnRG->geometry().bottom()) + 8);
  TFieldToolForm::UpdateLayout();
}

bool ShowHexadecimalDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent) {
  THexadecimalForm Form(Links, Parent);
  if (HexValueInRange(Value))
    Form.HexEdit()->SetAsFixedUInt(HexPatternFromValue(Value));
  else
    Form.SetOpeningMessage(QStringLiteral("%1 is outside the 32-bit patterns of the hexadecimal tool "
                                          "(-2147483648 to 4294967295); the pattern starts at 0.")
                               .arg(Form.ValueText(Value)));
  Form.UpdateHexadecimal();
  Text.clear();
  if (!Form.Execute()) return false;
  Text = Form.HexEdit()->text();
  Value =
      Form.ReturnInteger() ? Extended(Form.IntEdit()->AsInteger()) : Extended(Form.LWordEdit()->AsInt64());
  return true;
}
