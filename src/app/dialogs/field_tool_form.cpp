#include "field_tool_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/field_errors.h"
#include "dialog_support.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"

namespace {

constexpr int FieldTop = 8;
constexpr int FieldGap = 4;

}  // namespace

TFieldToolForm::TFieldToolForm(QWidget* Parent, int HelpTopic, bool WithUpdateBtn, const TToolLinks& Links,
                               const QString& Caption)
    : TToolForm(Parent, HelpTopic, WithUpdateBtn), FLinks(Links) {
  setWindowTitle(Caption);
  for (QPushButton* Button : {ClearBtn(), UpdateBtn()})
    if (Button) FinishFieldOnPress(Button);
}

void TFieldToolForm::FinishFieldOnPress(QPushButton* Button) {
  // A button that acts on the values takes the focus first, as a mouse click would, so the
  // field being edited is left (its text becomes its value) before the button acts; its Alt
  // shortcut does the same.
  connect(Button, &QPushButton::pressed, Button, [Button] { Button->setFocus(Qt::OtherFocusReason); });
}

void TFieldToolForm::setVisible(bool Visible) {
  TToolForm::setVisible(Visible);
  if (Visible && !FOpeningMessage.isEmpty())
    QTimer::singleShot(0, this, [this] {
      if (!FOpeningMessage.isEmpty()) ReportFieldError(std::exchange(FOpeningMessage, QString()));
    });
}

void TFieldToolForm::done(int Result) {
  FErrorsBeforeClose = FieldErrorCount();
  TToolForm::done(Result);
}

bool TFieldToolForm::AcceptFields() {
  // The field being edited has just been left; an error there keeps the dialog open, with
  // the message already shown.
  if (FieldErrorCount() != FErrorsBeforeClose) return false;
  return CheckTransfer();
}

QPushButton* TFieldToolForm::AddToolButton(const char* Name, const QString& Caption, const QString& Hint,
                                           int AltKey) {
  auto* Button = new QPushButton(Caption, ToolBar());
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setAutoDefault(false);
  Button->setMinimumWidth(80);
  SetHint(Button, Hint);
  auto* Bar = static_cast<QHBoxLayout*>(ToolBar()->layout());
  Bar->insertWidget(Bar->count() - 1, Button);  // before the closing stretch
  AddAltShortcut(AltKey, Button);
  FinishFieldOnPress(Button);
  return Button;
}

QGroupBox* TFieldToolForm::AddReturnGroup(const char* FirstName, const QString& First, const char* SecondName,
                                          const QString& Second) {
  auto* Group = new QGroupBox(QStringLiteral("Return Value"), MainPanel());
  Group->setObjectName(QStringLiteral("ReturnRG"));
  SetHint(Group, QStringLiteral("Choose which Float to Return"));
  auto* Layout = new QVBoxLayout(Group);
  for (const auto& [Name, Text] : {std::pair{FirstName, First}, std::pair{SecondName, Second}}) {
    auto* Item = new QRadioButton(Text, Group);
    Item->setObjectName(QString::fromLatin1(Name));
    Layout->addWidget(Item);
  }
  Group->findChild<QRadioButton*>(QString::fromLatin1(FirstName))->setChecked(true);
  return Group;
}

QString TFieldToolForm::ValueText(Extended Value) const {
  if (FLinks.Formatter) return FLinks.Formatter->ExtendedToStr(Value);
  return ExtendedToExpStr(Value, 4);
}

bool TFieldToolForm::Run(const std::function<void()>& Step) { return RunReportingErrors(Step); }

void TFieldToolForm::StackFields(const std::vector<QWidget*>& Fields, int Left) {
  int Top = FieldTop;
  for (QWidget* Field : Fields) {
    Field->move(Left, Top);
    Field->resize(Field->width(), Field->sizeHint().height());
    Top += Field->height() + FieldGap;
  }
}

void TFieldToolForm::SetPanelSize(int Width, int Height) { MainPanel()->setMinimumSize(Width, Height); }
