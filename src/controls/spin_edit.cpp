#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "field_errors.h"

namespace {

QToolButton* MakeArrow(QWidget* Parent, Qt::ArrowType Arrow, const char* Name) {
  auto* Button = new QToolButton(Parent);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setArrowType(Arrow);
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setAutoRepeat(true);
  Button->setCursor(Qt::ArrowCursor);
  return Button;
}

}  // namespace

TQorSpinEdit::TQorSpinEdit(QWidget* Parent) : TQorIntEdit(Parent) {
  setAlignment(Qt::AlignRight);
  FUp = MakeArrow(this, Qt::UpArrow, "UpButton");
  FDown = MakeArrow(this, Qt::DownArrow, "DownButton");
  setTextMargins(0, 0, ButtonWidth, 0);
  connect(FUp, &QToolButton::clicked, this, [this] { StepUp(); });
  connect(FDown, &QToolButton::clicked, this, [this] { StepDown(); });
}

void TQorSpinEdit::SetRange(int32_t Min, int32_t Max) {
  FMinValue = std::min(Min, Max);
  FMaxValue = std::max(Min, Max);
  if (!Null()) SetAsInteger(AsInteger());
}

int32_t TQorSpinEdit::InRange(int64_t Value) const {
  if (Wrap) {
    if (Value < FMinValue) return FMaxValue;
    if (Value > FMaxValue) return FMinValue;
    return static_cast<int32_t>(Value);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(Value, FMinValue, FMaxValue));
}

bool TQorSpinEdit::Refused() {
  if (!ReadOnly()) return false;
  QApplication::beep();
  return true;
}

void TQorSpinEdit::Set(int64_t Value, bool Upwards) {
  SetAsInteger(InRange(Value));
  if (Upwards ? OnUpClick : OnDownClick) (Upwards ? OnUpClick : OnDownClick)(this);
  if (OnClick) OnClick(this);
}

void TQorSpinEdit::StepBy(int64_t Amount, bool Upwards) {
  if (Refused()) return;
  RunReportingErrors([this] { UpdateValue(); });
  Set(static_cast<int64_t>(AsInteger()) + (Upwards ? Amount : -Amount), Upwards);
}

void TQorSpinEdit::PageUp() {
  if (Refused()) return;
  RunReportingErrors([this] { UpdateValue(); });
  const int64_t Current = AsInteger();
  const int64_t Next = Current + PageStep;
  if (Next <= FMaxValue)
    Set(Next, true);
  else
    Set(Wrap && Current == FMaxValue ? FMinValue : FMaxValue, true);
}

void TQorSpinEdit::PageDown() {
  if (Refused()) return;
  RunReportingErrors([this] { UpdateValue(); });
  const int64_t Current = AsInteger();
  const int64_t Next = Current - PageStep;
  if (Next >= FMinValue)
    Set(Next, false);
  else
    Set(Wrap && Current == FMinValue ? FMaxValue : FMinValue, false);
}

void TQorSpinEdit::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
  const int Key = Event->key();
  if (Mods == Qt::NoModifier && (Key == Qt::Key_Up || Key == Qt::Key_Down)) {
    Key == Qt::Key_Up ? StepUp() : StepDown();
  } else if (Mods == Qt::NoModifier && (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown)) {
    Key == Qt::Key_PageUp ? PageUp() : PageDown();
  } else if (Mods == Qt::ControlModifier && (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown)) {
    if (!Refused()) Set(Key == Qt::Key_PageUp ? FMaxValue : FMinValue, Key == Qt::Key_PageUp);
  } else {
    TQorIntEdit::keyPressEvent(Event);
    return;
  }
  Event->accept();
}

void TQorSpinEdit::resizeEvent(QResizeEvent* Event) {
  TQorIntEdit::resizeEvent(Event);
  const int Left = width() - ButtonWidth - 1;
  const int Top = std::max(0, (height() - ButtonHeight) / 2);
  const int Half = ButtonHeight / 2;
  FUp->setGeometry(Left, Top, ButtonWidth, Half);
  FDown->setGeometry(Left, Top + Half, ButtonWidth, ButtonHeight - Half);
}
