#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>

#include "colors.h"
#include "foundation/format_settings.h"

class TQorFloatFormatter;
class TQorFormatter;
class TQorInputSection;
class TQorIntegerFormatter;
class TQorUICtrl;

// The edit base of every value field: a single-line edit with a null state, a held value that
// is converted from the text and back at fixed moments, a key filter, and colours that follow
// the field's state. It links to the shared display formatter and look-and-feel object and
// follows their changes; either may be absent.
//
// Moments of conversion:
// - entering remembers the text; leaving (only when the focus moves to another control of the
//   window, not when the window loses activation or a menu opens) converts the text into the
//   value and shows the value again, then runs OnExit;
// - SetText takes a text as if typed and converts it at once;
// - while OnChange is assigned, every edit converts the text before the handler runs.
// An error raised while leaving (an unreadable number, a bound refused, a tool value out of
// range) changes nothing: the field shows its value again and the message goes to the field
// error path, never through Qt's event loop.
//
// While null the field holds no value: its text is empty and it shows the null text in place
// of one; the first character typed or pasted starts a value again. Typed and pasted text pass
// the same filter: a paste with a single refused character is refused whole.
class TQorBaseEdit : public QLineEdit {
 public:
  using TNotifyEvent = std::function<void(TQorBaseEdit* Sender)>;

  explicit TQorBaseEdit(QWidget* Parent = nullptr);
  ~TQorBaseEdit() override;

  TQorFormatter* Formatter() const { return FFormatter; }
  void SetFormatter(TQorFormatter* Value);
  TQorUICtrl* UICtrl() const { return FUICtrl; }
  void SetUICtrl(TQorUICtrl* Value);

  bool Null() const { return FNull; }
  void SetNull(bool Value);
  // Empty while null, else the text as it stands.
  QString FieldText() const;
  void EnterText(const QString& Value);
  bool ReadOnly() const { return isReadOnly(); }
  void SetFieldReadOnly(bool Value);
  // The background used while no look-and-feel colours are active.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool AllowAllChars() const { return FAllowAllChars; }
  void SetAllowAllChars(bool Value) { FAllowAllChars = Value; }
  bool Numeric() const { return FNumeric; }
  // -1, 0 or 1: the sign of the held value in numeric fields.
  int Sign() const { return FSign; }

  // Makes the field null, then empties the text.
  void ClearValue();
  // Shows the held value (or the null text).
  void ShowValue();
  // Converts the text into the held value (nothing while null).
  void UpdateValue();
  // The formatter's null text while its null settings are active, else "<empty>".
  QString NullText() const;

  int Right() const { return x() + width(); }
  int Bottom() const { return y() + height(); }

  TNotifyEvent OnNullChange;
  TNotifyEvent OnReadOnlyChange;
  TNotifyEvent OnEnabledChange;
  TNotifyEvent OnSignChange;
  TNotifyEvent OnChange;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  // The text of the held value.
  virtual QString ValueToText() = 0;
  // Converts the text into the held value, setting the sign. While Leaving() it also applies
  // the field's bounds and raises for text it cannot read; it commits nothing when it raises.
  virtual void TextToValue(const QString& Text) = 0;
  // The key filter for one typed or pasted character (used unless all characters are allowed).
  virtual bool IsValidChar(QChar C) const;
  // Rules on the whole text after an edit, beyond the characters (the hexadecimal field's length).
  virtual bool IsValidText(const QString&) const { return true; }
  // A "-" typed while the negative toggle is on; true when the field used the key.
  virtual bool NegativeToggle() { return false; }
  // Whether typing may change the text at all (a spin field's editor can be switched off).
  virtual bool EditingAllowed() const { return true; }
  // The formatter shows thousands separators for this field's kind of value.
  virtual bool ShowsThousands() const { return false; }
  // The formatter changed; the field shows its value anew.
  virtual void FormatterChanged() { ShowValue(); }
  // Leaving: converts the text (with bounds) and shows the value again.
  virtual void LeaveField();

  bool Leaving() const { return FLeaving; }
  void SetNumeric(bool Value) { FNumeric = Value; }
  void SetSign(int Value);
  // The input settings of an active look-and-feel object, else the defaults.
  const TQorInputSection& InputSettings() const;
  bool InputSettingsActive() const;
  // The negative toggle is on and the field may take it: filter on, the text not empty.
  bool NegativeToggleApplies(bool AllowNegatives) const;
  // The formatter's record while its format settings are active, else the regional one.
  TFormatSettings FormatRecord() const;
  // The formatter's float or integer part while that section is active, else null.
  const TQorFloatFormatter* FloatFormatter() const;
  const TQorIntegerFormatter* IntegerFormatter() const;
  // The thousands separator may be typed (an active look-and-feel object allows it).
  bool ThousandsAllowed() const;
  void RefreshColors();

  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

 private:
  class TLinks;
  class TFilter;
  friend class TFilter;

  bool AcceptsEdit(const QString& NewText) const;
  void OnTextEdited();
  void LeaveNullForTyping();
  void GroupThousandsInPlace();
  void ShowText(const QString& Value);

  std::unique_ptr<TLinks> FLinks;
  TQorFormatter* FFormatter = nullptr;
  TQorUICtrl* FUICtrl = nullptr;
  bool FNull = false;
  QString FEnterText;
  QString FLastText;  // the text before the edit being filtered
  QString FStrValue;  // the text that belongs to the held value
  bool FMouseOver = false;
  TColor FColor = clWindow;
  bool FAllowAllChars = true;
  bool FNumeric = false;
  int FSign = 0;
  int FPrevSign = 0;
  bool FLeaving = false;
  bool FShowing = false;
};

// The plain text field: every character allowed; on leaving, trailing (and, when asked, leading)
// blanks and control characters are removed.
class TQorEdit : public TQorBaseEdit {
 public:
  explicit TQorEdit(QWidget* Parent = nullptr);

  bool TrimTrailing = true;
  bool TrimLeading = false;

 protected:
  QString ValueToText() override { return FValue; }
  void TextToValue(const QString& Text) override { FValue = Text; }
  void LeaveField() override;

 private:
  QString FValue;
};
