#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>

#include "colors.h"
#include "foundation/format_settings.h"

class FloatFormatter;
class Formatter;
class InputSection;
class IntegerFormatter;
class UICtrl;

// The edit base of every value field: a single-line edit with a null state, a held value that
// is converted from the text and back at fixed moments, a key filter, and colours that follow
// the field's state. It links to the shared display formatter and look-and-feel object and
// follows their changes; either may be absent.
//
// Moments of conversion:
// - entering remembers the text; leaving (only when the focus moves to another control of the
//   window, not when the window loses activation or a menu opens) converts the text into the
//   value and shows the value again, then runs onExit;
// - setText takes a text as if typed and converts it at once;
// - while onChange is assigned, every edit converts the text before the handler runs.
// An error raised while leaving (an unreadable number, a bound refused, a tool value out of
// range) changes nothing: the field shows its value again and the message goes to the field
// error path, never through Qt's event loop.
//
// While null the field holds no value: its text is empty and it shows the null text in place
// of one; the first character typed or pasted starts a value again. Typed and pasted text pass
// the same filter: a paste with a single refused character is refused whole.
class BaseEdit : public QLineEdit {
 public:
  using NotifyEvent = std::function<void(BaseEdit* sender)>;

  explicit BaseEdit(QWidget* parent = nullptr);
  ~BaseEdit() override;

  Formatter* formatter() const { return m_formatter; }
  void setFormatter(Formatter* value);
  UICtrl* uiCtrl() const { return m_uiCtrl; }
  void setUICtrl(UICtrl* value);

  bool null() const { return m_null; }
  void setNull(bool value);
  // Empty while null, else the text as it stands.
  QString fieldText() const;
  void enterText(const QString& value);
  bool readOnly() const { return isReadOnly(); }
  void setFieldReadOnly(bool value);
  // The background used while no look-and-feel colours are active.
  Color color() const { return m_color; }
  void setColor(Color value);
  bool allowAllChars() const { return m_allowAllChars; }
  void setAllowAllChars(bool value) { m_allowAllChars = value; }
  bool numeric() const { return m_numeric; }
  // -1, 0 or 1: the sign of the held value in numeric fields.
  int sign() const { return m_sign; }

  // Makes the field null, then empties the text.
  void clearValue();
  // Shows the held value (or the null text).
  void showValue();
  // Converts the text into the held value (nothing while null).
  void updateValue();
  // The formatter's null text while its null settings are active, else "<empty>".
  QString nullText() const;

  int right() const { return x() + width(); }
  int bottom() const { return y() + height(); }

  NotifyEvent onNullChange;
  NotifyEvent onReadOnlyChange;
  NotifyEvent onEnabledChange;
  NotifyEvent onSignChange;
  NotifyEvent onChange;
  NotifyEvent onEnter;
  NotifyEvent onExit;

 protected:
  // The text of the held value.
  virtual QString valueToText() = 0;
  // Converts the text into the held value, setting the sign. While Leaving() it also applies
  // the field's bounds and raises for text it cannot read; it commits nothing when it raises.
  virtual void textToValue(const QString& text) = 0;
  // The key filter for one typed or pasted character (used unless all characters are allowed).
  virtual bool isValidChar(QChar c) const;
  // Rules on the whole text after an edit, beyond the characters (the hexadecimal field's length).
  virtual bool isValidText(const QString&) const { return true; }
  // A "-" typed while the negative toggle is on; true when the field used the key.
  virtual bool negativeToggle() { return false; }
  // Whether typing may change the text at all (a spin field's editor can be switched off).
  virtual bool editingAllowed() const { return true; }
  // The formatter shows thousands separators for this field's kind of value.
  virtual bool showsThousands() const { return false; }
  // The formatter changed; the field shows its value anew.
  virtual void formatterChanged() { showValue(); }
  // Leaving: converts the text (with bounds) and shows the value again.
  virtual void leaveField();

  bool leaving() const { return m_leaving; }
  void setNumeric(bool value) { m_numeric = value; }
  void setSign(int value);
  // The input settings of an active look-and-feel object, else the defaults.
  const InputSection& inputSettings() const;
  bool inputSettingsActive() const;
  // The negative toggle is on and the field may take it: filter on, the text not empty.
  bool negativeToggleApplies(bool allowNegatives) const;
  // The formatter's record while its format settings are active, else the regional one.
  FormatSettings formatRecord() const;
  // The formatter's float or integer part while that section is active, else null.
  const FloatFormatter* floatFormatter() const;
  const IntegerFormatter* integerFormatter() const;
  // The thousands separator may be typed (an active look-and-feel object allows it).
  bool thousandsAllowed() const;
  void refreshColors();

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class Links;
  class Filter;
  friend class Filter;

  bool acceptsEdit(const QString& newText) const;
  void onTextEdited();
  void leaveNullForTyping();
  void groupThousandsInPlace();
  void showText(const QString& value);

  std::unique_ptr<Links> m_links;
  Formatter* m_formatter = nullptr;
  UICtrl* m_uiCtrl = nullptr;
  bool m_null = false;
  QString m_enterText;
  QString m_lastText;  // the text before the edit being filtered
  QString m_strValue;  // the text that belongs to the held value
  bool m_mouseOver = false;
  Color m_color = clWindow;
  bool m_allowAllChars = true;
  bool m_numeric = false;
  int m_sign = 0;
  int m_prevSign = 0;
  bool m_leaving = false;
  bool m_showing = false;
};

// The plain text field: every character allowed; on leaving, trailing (and, when asked, leading)
// blanks and control characters are removed.
class Edit : public BaseEdit {
 public:
  explicit Edit(QWidget* parent = nullptr);

  bool trimTrailing = true;
  bool trimLeading = false;

 protected:
  QString valueToText() override { return m_value; }
  void textToValue(const QString& text) override { m_value = text; }
  void leaveField() override;

 private:
  QString m_value;
};
