#include "base_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "field_errors.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"
#include "foundation/resources_globals.h"
#include "ui_ctrl.h"

namespace {

bool IsEnterKey(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

Qt::KeyboardModifiers Held(const QKeyEvent& Event) { return Event.modifiers() & ~Qt::KeypadModifier; }

// A colour setting as drawn: clDefault is the state's own default; invalid for clNone.
QColor Resolve(TColor Setting, TColor Default) {
  return ColorToQColor(Setting == clDefault ? Default : Setting);
}

}  // namespace

// Hears the formatter and the look-and-feel object; drops a link whose object goes away.
class TQorBaseEdit::TLinks : public TQorBaseComponent {
 public:
  explicit TLinks(TQorBaseEdit& Edit) : FEdit(Edit) {}
  void NotifierChanged(TComponent* Sender) override {
    if (Sender == FEdit.FFormatter)
      FEdit.FormatterChanged();
    else if (Sender == FEdit.FUICtrl)
      FEdit.RefreshColors();
  }
  void NotifierDestroyed(TComponent* Sender) override {
    if (Sender == FEdit.FFormatter) FEdit.FFormatter = nullptr;
    if (Sender == FEdit.FUICtrl) FEdit.FUICtrl = nullptr;
  }

 private:
  TQorBaseEdit& FEdit;
};

// Judges every edit the user makes, typed or pasted, by the characters it inserts.
class TQorBaseEdit::TFilter : public QValidator {
 public:
  explicit TFilter(TQorBaseEdit& Edit) : QValidator(&Edit), FEdit(Edit) {}
  State validate(QString& Input, int&) const override {
    return FEdit.AcceptsEdit(Input) ? Acceptable : Invalid;
  }

 private:
  TQorBaseEdit& FEdit;
};

TQorBaseEdit::TQorBaseEdit(QWidget* Parent) : QLineEdit(Parent), FLinks(std::make_unique<TLinks>(*this)) {
  setValidator(new TFilter(*this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& Value) { FLastText = Value; });
  connect(this, &QLineEdit::textEdited, this, [this] { OnTextEdited(); });
}

TQorBaseEdit::~TQorBaseEdit() {
  // The links go first, so no notification reaches a half-destroyed field.
  FLinks.reset();
}

void TQorBaseEdit::SetFormatter(TQorFormatter* Value) {
  if (Value == FFormatter) return;
  if (FFormatter) FFormatter->UnregisterForNotification(FLinks.get());
  FFormatter = Value;
  if (FFormatter) FFormatter->RegisterForNotification(FLinks.get());
  ShowValue();
}

void TQorBaseEdit::SetUICtrl(TQorUICtrl* Value) {
  if (Value == FUICtrl) return;
  if (FUICtrl) FUICtrl->UnregisterForNotification(FLinks.get());
  FUICtrl = Value;
  if (FUICtrl) FUICtrl->RegisterForNotification(FLinks.get());
  RefreshColors();
}

void TQorBaseEdit::SetNull(bool Value) {
  if (Value == FNull) return;
  FNull = Value;
  if (!isReadOnly()) setModified(true);
  ShowValue();
  if (OnNullChange) OnNullChange(this);
}

QString TQorBaseEdit::FieldText() const { return FNull ? QString() : text(); }

void TQorBaseEdit::EnterText(const QString& Value) {
  if (!FNull && Value == text()) return;
  ShowText(Value);
  if (FNull) {
    FNull = false;
    setPlaceholderText(QString());
    if (OnNullChange) OnNullChange(this);
  }
  UpdateValue();
  ShowValue();
}

void TQorBaseEdit::SetFieldReadOnly(bool Value) {
  if (Value == isReadOnly()) return;
  setReadOnly(Value);
  RefreshColors();
  if (OnReadOnlyChange) OnReadOnlyChange(this);
}

void TQorBaseEdit::SetColor(TColor Value) {
  FColor = Value;
  RefreshColors();
}

void TQorBaseEdit::ClearValue() {
  SetNull(true);
  ShowText(QString());
}

void TQorBaseEdit::ShowText(const QString& Value) {
  if (Value == text()) return;
  FShowing = true;
  QLineEdit::setText(Value);
  FShowing = false;
}

void TQorBaseEdit::ShowValue() {
  if (FNull) {
    setPlaceholderText(NullText());
    ShowText(QString());
    return;
  }
  setPlaceholderText(QString());
  FStrValue = ValueToText();
  ShowText(FStrValue);
}

void TQorBaseEdit::UpdateValue() {
  if (FNull) return;
  FStrValue = text();
  TextToValue(FStrValue);
}

QString TQorBaseEdit::NullText() const {
  if (FFormatter && FFormatter->NullSettings().Active()) return FFormatter->NullSettings().NullStr();
  return GetGlobalStr(egtEmpty);
}

void TQorBaseEdit::SetSign(int Value) {
  FSign = Value;
  if (Value == FPrevSign) return;
  FPrevSign = Value;
  RefreshColors();
  if (OnSignChange) OnSignChange(this);
}

bool TQorBaseEdit::InputSettingsActive() const { return FUICtrl && FUICtrl->InputSettings().Active(); }

const TQorInputSection& TQorBaseEdit::InputSettings() const {
  static const TQorInputSection Defaults;
  return InputSettingsActive() ? FUICtrl->InputSettings() : Defaults;
}

bool TQorBaseEdit::NegativeToggleApplies(bool AllowNegatives) const {
  return !FAllowAllChars && AllowNegatives && InputSettingsActive() &&
         FUICtrl->InputSettings().NegativeToggle() && !text().isEmpty();
}

TFormatSettings TQorBaseEdit::FormatRecord() const {
  if (FFormatter && FFormatter->FormatSettings().Active()) return FFormatter->FormatSettings().Settings();
  return DefaultFormatSettings();
}

const TQorFloatFormatter* TQorBaseEdit::FloatFormatter() const {
  return FFormatter && FFormatter->FloatSettings().Active() ? &FFormatter->GetFloatFormatter() : nullptr;
}

const TQorIntegerFormatter* TQorBaseEdit::IntegerFormatter() const {
  return FFormatter && FFormatter->IntegerSettings().Active() ? &FFormatter->GetIntegerFormatter() : nullptr;
}

bool TQorBaseEdit::ThousandsAllowed() const {
  return InputSettingsActive() && FUICtrl->InputSettings().AllowThousandsSeparators();
}

bool TQorBaseEdit::IsValidChar(QChar C) const { return FAllowAllChars || C.unicode() > 31; }

bool TQorBaseEdit::AcceptsEdit(const QString& NewText) const {
  if (!EditingAllowed()) return false;
  if (FAllowAllChars) return true;
  // The inserted characters are what the old and the new text do not share at either end.
  const QString& Old = FLastText;
  qsizetype Prefix = 0;
  const qsizetype Shorter = std::min(Old.size(), NewText.size());
  while (Prefix < Shorter && Old[Prefix] == NewText[Prefix]) ++Prefix;
  qsizetype Suffix = 0;
  while (Suffix < Shorter - Prefix && Old[Old.size() - 1 - Suffix] == NewText[NewText.size() - 1 - Suffix])
    ++Suffix;
  for (qsizetype i = Prefix; i < NewText.size() - Suffix; ++i)
    if (NewText[i].unicode() < 32 || !IsValidChar(NewText[i])) return false;
  return IsValidText(NewText);
}

void TQorBaseEdit::OnTextEdited() {
  if (FShowing) return;
  if (FNull && !text().isEmpty()) LeaveNullForTyping();
  if (OnChange) {
    RunReportingErrors([this] { UpdateValue(); });
    OnChange(this);
  }
}

void TQorBaseEdit::LeaveNullForTyping() {
  FNull = false;
  setPlaceholderText(QString());
  if (!isReadOnly()) setModified(true);
  if (OnNullChange) OnNullChange(this);
}

void TQorBaseEdit::LeaveField() {
  if (!isReadOnly()) {
    FLeaving = true;
    try {
      UpdateValue();
    } catch (...) {
      FLeaving = false;
      ShowValue();
      throw;
    }
    FLeaving = false;
    ShowValue();
    if (text() != FEnterText) setModified(true);
  }
  RefreshColors();
}

void TQorBaseEdit::RefreshColors() {
  QColor Back;
  QColor Ink;
  if (!FUICtrl || !FUICtrl->ColorSettings().Active()) {
    Back = ColorToQColor(FColor);
  } else {
    const TQorColorSection& C = FUICtrl->ColorSettings();
    const auto Take = [&Back](bool InState, TColor Setting, TColor Default) {
      if (Back.isValid() || !InState || Setting == clNone) return;
      Back = Resolve(Setting, Default);
    };
    Take(!isEnabled(), C.DisabledColor(), clBtnFace);
    Take(isReadOnly(), C.ReadOnlyColor(), TQorColorSection::DefaultReadOnlyColor);
    Take(hasFocus(), C.FocusColor(), TQorColorSection::DefaultFocusColor);
    Take(FMouseOver && C.ShowHotTracking(), C.HotColor(), TQorColorSection::DefaultHotColor);
    if (!Back.isValid()) Back = Resolve(C.NormalColor() == clNone ? clDefault : C.NormalColor(), clWindow);
    TColor Font = C.NormalFontColor();
    TColor FontDefault = clWindowText;
    if (FNumeric && C.ShowSignDifference() && FSign != 0) {
      Font = FSign < 0 ? C.NegFontColor() : C.PosFontColor();
      FontDefault = FSign < 0 ? TQorColorSection::DefaultNegFontColor : TQorColorSection::DefaultPosFontColor;
    }
    Ink = Resolve(Font, FontDefault);
  }
  QPalette Colours = palette();
  const QPalette Standard = QApplication::palette(this);
  Colours.setColor(QPalette::Base, Back.isValid() ? Back : Standard.color(QPalette::Base));
  Colours.setColor(QPalette::Text, Ink.isValid() ? Ink : Standard.color(QPalette::Text));
  setPalette(Colours);
}

void TQorBaseEdit::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  FEnterText = text();
  RefreshColors();
  if (OnEnter) OnEnter(this);
}

void TQorBaseEdit::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // Only a move to another control is a leave: a box or menu that takes the activation for a
  // while (an error box shown by this very leave, too) returns the focus here unchanged.
  const Qt::FocusReason Reason = Event->reason();
  const bool Moved = Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason &&
                     Reason != Qt::MenuBarFocusReason;
  if (Moved && !FLeaving)
    RunReportingErrors([this] {
      LeaveField();
      if (OnExit) OnExit(this);
    });
  RefreshColors();
}

void TQorBaseEdit::keyPressEvent(QKeyEvent* Event) {
  const TQorInputSection& In = InputSettings();
  const Qt::KeyboardModifiers Mods = Held(*Event);
  const int Key = Event->key();
  if (IsEnterKey(Key)) {
    Event->accept();
    if (In.EnterAsTab()) {
      focusNextChild();
    } else if (In.EnterDoesExit()) {
      RunReportingErrors([this] { LeaveField(); });
      selectAll();
    }
    return;
  }
  if (Key == Qt::Key_Escape && In.EscAsUndo()) {
    Event->accept();
    undo();
    return;
  }
  if (((Key == Qt::Key_N && Mods == Qt::ControlModifier) || Event->text() == QChar(14)) &&
      In.AllowKbdNull() && !isReadOnly()) {
    Event->accept();
    SetNull(true);
    return;
  }
  if (Mods == Qt::NoModifier && (Key == Qt::Key_Up || Key == Qt::Key_Down) && In.ArrowsAsTab()) {
    Event->accept();
    focusNextPrevChild(Key == Qt::Key_Down);
    return;
  }
  const bool KeypadDecimal =
      Event->modifiers().testFlag(Qt::KeypadModifier) && (Key == Qt::Key_Period || Key == Qt::Key_Comma);
  if (KeypadDecimal && In.NumPadDecimal() && !isReadOnly()) {
    Event->accept();
    insert(QString(FormatRecord().DecimalSeparator));
    return;
  }
  if (!isReadOnly() && Event->text() == QStringLiteral("-") && NegativeToggle()) {
    Event->accept();
    return;
  }
  QLineEdit::keyPressEvent(Event);
}

void TQorBaseEdit::keyReleaseEvent(QKeyEvent* Event) {
  QLineEdit::keyReleaseEvent(Event);
  const bool Digit = Event->key() >= Qt::Key_0 && Event->key() <= Qt::Key_9;
  if (Digit && Held(*Event) == Qt::NoModifier && InputSettings().AutoThousands() && ShowsThousands() &&
      !FNull)
    GroupThousandsInPlace();
}

// Regroups the whole-number digits of the text being typed, leaving the rest as typed, and
// keeps the caret at its distance from the end.
void TQorBaseEdit::GroupThousandsInPlace() {
  const QString Typed = text();
  if (Typed == QStringLiteral("+") || Typed == QStringLiteral("-")) return;
  const TFormatSettings Record = FormatRecord();
  qsizetype Start = 0;
  while (Start < Typed.size() && (Typed[Start] == u'+' || Typed[Start] == u'-' || Typed[Start] == u' '))
    ++Start;
  qsizetype End = Start;
  QString Digits;
  while (End < Typed.size() && (Typed[End].isDigit() || Typed[End] == Record.ThousandSeparator)) {
    if (Typed[End].isDigit()) Digits += Typed[End];
    ++End;
  }
  const bool Lakh = IntegerFormatter() && IntegerFormatter()->GetLakhFormatting();
  const QString Grouped = Typed.left(Start) + GroupDigitStr(Digits, Record, Lakh) + Typed.mid(End);
  if (Grouped == Typed) return;
  const qsizetype FromEnd = Typed.size() - cursorPosition();
  ShowText(Grouped);
  setCursorPosition(static_cast<int>(Grouped.size() - FromEnd));
}

void TQorBaseEdit::changeEvent(QEvent* Event) {
  QLineEdit::changeEvent(Event);
  if (Event->type() == QEvent::EnabledChange) {
    RefreshColors();
    if (OnEnabledChange) OnEnabledChange(this);
  }
}

void TQorBaseEdit::enterEvent(QEnterEvent* Event) {
  QLineEdit::enterEvent(Event);
  FMouseOver = true;
  RefreshColors();
}

void TQorBaseEdit::leaveEvent(QEvent* Event) {
  QLineEdit::leaveEvent(Event);
  FMouseOver = false;
  RefreshColors();
}

// ---- TQorEdit ----

TQorEdit::TQorEdit(QWidget* Parent) : TQorBaseEdit(Parent) { ShowValue(); }

void TQorEdit::LeaveField() {
  if (!Null() && !ReadOnly() && (TrimTrailing || TrimLeading)) {
    QString Trimmed = text();
    while (TrimTrailing && !Trimmed.isEmpty() && Trimmed.back().unicode() <= u' ') Trimmed.chop(1);
    while (TrimLeading && !Trimmed.isEmpty() && Trimmed.front().unicode() <= u' ') Trimmed.remove(0, 1);
    if (Trimmed != text()) EnterText(Trimmed);
  }
  TQorBaseEdit::LeaveField();
}
