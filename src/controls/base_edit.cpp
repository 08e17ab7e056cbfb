/*
 * Implements the value-field edit and the plain text field. A private Links object listens to the
 * formatter and the look-and-feel object, and re-shows the value or recolours the field. A Filter
 * validator hands each user edit to acceptsEdit, which judges only the inserted characters. Typing
 * and focus changes drive conversion: onTextEdited and leaveField call updateValue, which passes
 * the text to textToValue. showValue puts valueToText back through showText, whose m_showing flag
 * marks text the field set itself. refreshColors rebuilds the palette after every change of state.
 */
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

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Dropping the keypad flag lets keypad digits and arrows compare equal to Qt::NoModifier in the
// key handlers.
Qt::KeyboardModifiers held(const QKeyEvent& event) { return event.modifiers() & ~Qt::KeypadModifier; }

// A colour setting as drawn: clDefault is the state's own default; invalid for clNone.
QColor resolve(Color setting, Color defaultValue) {
  return colorToQColor(setting == clDefault ? defaultValue : setting);
}

}  // namespace

// Hears the formatter and the look-and-feel object; drops a link whose object goes away.
class BaseEdit::Links : public BaseComponent {
 public:
  explicit Links(BaseEdit& edit) : m_edit(edit) {}
  void notifierChanged(Component* sender) override {
    if (sender == m_edit.m_formatter)
      m_edit.formatterChanged();
    else if (sender == m_edit.m_uiCtrl)
      m_edit.refreshColors();
  }
  // The object is going away, so the pointer is only cleared, with no unregistering.
  void notifierDestroyed(Component* sender) override {
    if (sender == m_edit.m_formatter) m_edit.m_formatter = nullptr;
    if (sender == m_edit.m_uiCtrl) m_edit.m_uiCtrl = nullptr;
  }

 private:
  BaseEdit& m_edit;
};

// Judges every edit the user makes, typed or pasted, by the characters it inserts.
class BaseEdit::Filter : public QValidator {
 public:
  explicit Filter(BaseEdit& edit) : QValidator(&edit), m_edit(edit) {}
  State validate(QString& input, int&) const override {
    return m_edit.acceptsEdit(input) ? Acceptable : Invalid;
  }

 private:
  BaseEdit& m_edit;
};

// The validator has the edit as its Qt parent, so the edit deletes it.
BaseEdit::BaseEdit(QWidget* parent) : QLineEdit(parent), m_links(std::make_unique<Links>(*this)) {
  setValidator(new Filter(*this));
  // textChanged fires for programmatic and user changes alike, after validation, so during
  // validate m_lastText still holds the text before the edit.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& value) { m_lastText = value; });
  connect(this, &QLineEdit::textEdited, this, [this] { onTextEdited(); });
}

BaseEdit::~BaseEdit() {
  // The links go first, so no notification reaches a half-destroyed field.
  m_links.reset();
}

// Returning on the same object avoids registering the links twice; the old object is released
// before the new one is heard.
void BaseEdit::setFormatter(Formatter* value) {
  if (value == m_formatter) return;
  if (m_formatter) m_formatter->unregisterForNotification(m_links.get());
  m_formatter = value;
  if (m_formatter) m_formatter->registerForNotification(m_links.get());
  showValue();
}

void BaseEdit::setUICtrl(UICtrl* value) {
  if (value == m_uiCtrl) return;
  if (m_uiCtrl) m_uiCtrl->unregisterForNotification(m_links.get());
  m_uiCtrl = value;
  if (m_uiCtrl) m_uiCtrl->registerForNotification(m_links.get());
  refreshColors();
}

void BaseEdit::setNull(bool value) {
  if (value == m_null) return;
  m_null = value;
  // A read-only field is not marked modified. The handler runs last, so it sees the new text or
  // placeholder.
  if (!isReadOnly()) setModified(true);
  showValue();
  if (onNullChange) onNullChange(this);
}

QString BaseEdit::fieldText() const { return m_null ? QString() : text(); }

void BaseEdit::enterText(const QString& value) {
  // While null, even an identical text goes on: enterText("") on a null field leaves null and
  // holds an empty value.
  if (!m_null && value == text()) return;
  showText(value);
  if (m_null) {
    m_null = false;
    setPlaceholderText(QString());
    if (onNullChange) onNullChange(this);
  }
  // Converting before showing makes the text shown the formatted form of the value just read.
  updateValue();
  showValue();
}

void BaseEdit::setFieldReadOnly(bool value) {
  if (value == isReadOnly()) return;
  setReadOnly(value);
  refreshColors();
  if (onReadOnlyChange) onReadOnlyChange(this);
}

void BaseEdit::setColor(Color value) {
  m_color = value;
  refreshColors();
}

void BaseEdit::clearValue() {
  setNull(true);
  showText(QString());
}

void BaseEdit::showText(const QString& value) {
  if (value == text()) return;
  m_showing = true;
  // QLineEdit::setText is not validated, so shown values bypass the key filter.
  QLineEdit::setText(value);
  m_showing = false;
}

void BaseEdit::showValue() {
  if (m_null) {
    setPlaceholderText(nullText());
    showText(QString());
    return;
  }
  setPlaceholderText(QString());
  m_strValue = valueToText();
  showText(m_strValue);
}

void BaseEdit::updateValue() {
  if (m_null) return;
  m_strValue = text();
  textToValue(m_strValue);
}

QString BaseEdit::nullText() const {
  if (m_formatter && m_formatter->nullSettings().active()) return m_formatter->nullSettings().nullStr();
  return getGlobalStr(egtEmpty);
}

void BaseEdit::setSign(int value) {
  m_sign = value;
  // m_sign always takes the value, but colours and the handler follow only a change of sign.
  if (value == m_prevSign) return;
  m_prevSign = value;
  refreshColors();
  if (onSignChange) onSignChange(this);
}

bool BaseEdit::inputSettingsActive() const { return m_uiCtrl && m_uiCtrl->inputSettings().active(); }

const InputSection& BaseEdit::inputSettings() const {
  // The defaults are returned by reference, so they must outlive the call; a function-local static
  // does.
  static const InputSection defaults;
  return inputSettingsActive() ? m_uiCtrl->inputSettings() : defaults;
}

bool BaseEdit::negativeToggleApplies(bool allowNegatives) const {
  return !m_allowAllChars && allowNegatives && inputSettingsActive() &&
         m_uiCtrl->inputSettings().negativeToggle() && !text().isEmpty();
}

FormatSettings BaseEdit::formatRecord() const {
  if (m_formatter && m_formatter->formatSettings().active()) return m_formatter->formatSettings().settings();
  return defaultFormatSettings();
}

const FloatFormatter* BaseEdit::floatFormatter() const {
  return m_formatter && m_formatter->floatSettings().active() ? &m_formatter->getFloatFormatter() : nullptr;
}

const IntegerFormatter* BaseEdit::integerFormatter() const {
  return m_formatter && m_formatter->integerSettings().active() ? &m_formatter->getIntegerFormatter()
                                                                : nullptr;
}

bool BaseEdit::thousandsAllowed() const {
  return inputSettingsActive() && m_uiCtrl->inputSettings().allowThousandsSeparators();
}

// While filtering, characters below 32 (control characters) are refused.
bool BaseEdit::isValidChar(QChar c) const { return m_allowAllChars || c.unicode() > 31; }

bool BaseEdit::acceptsEdit(const QString& newText) const {
  if (!editingAllowed()) return false;
  if (m_allowAllChars) return true;
  // The inserted characters are what the old and the new text do not share at either end.
  const QString& old = m_lastText;
  // Old "12345" and new "12a345" give prefix 2 and suffix 3, so only "a" is checked. Old "123" and
  // new "13" leave an empty range, and only isValidText judges.
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(old.size(), newText.size());
  while (prefix < shorter && old[prefix] == newText[prefix]) ++prefix;
  qsizetype suffix = 0;
  // Capping the suffix at shorter - prefix keeps the two ends from overlapping; old "11" and new
  // "111" give prefix 2, suffix 0 and the range from 2 to 3.
  while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
    ++suffix;
  for (qsizetype i = prefix; i < newText.size() - suffix; ++i)
    if (newText[i].unicode() < 32 || !isValidChar(newText[i])) return false;
  return isValidText(newText);
}

void BaseEdit::onTextEdited() {
  if (m_showing) return;
  // The first character typed or pasted into a null field starts a value.
  if (m_null && !text().isEmpty()) leaveNullForTyping();
  if (onChange) {
    // The text is converted only while a handler listens; errors go to the field error path and
    // the handler still runs.
    runReportingErrors([this] { updateValue(); });
    onChange(this);
  }
}

void BaseEdit::leaveNullForTyping() {
  m_null = false;
  setPlaceholderText(QString());
  if (!isReadOnly()) setModified(true);
  if (onNullChange) onNullChange(this);
}

void BaseEdit::leaveField() {
  if (!isReadOnly()) {
    // m_leaving tells textToValue to apply bounds and raise. It also stops the focus-out of an
    // error box from starting a second leave.
    m_leaving = true;
    try {
      updateValue();
    } catch (...) {
      // On an error the flag is cleared and the held value shown again before rethrowing, so the
      // caller reports it and nothing is committed.
      m_leaving = false;
      showValue();
      throw;
    }
    m_leaving = false;
    showValue();
    // Modified only when the text differs from the text on entry.
    if (text() != m_enterText) setModified(true);
  }
  refreshColors();
}

void BaseEdit::refreshColors() {
  QColor back;
  QColor ink;
  if (!m_uiCtrl || !m_uiCtrl->colorSettings().active()) {
    back = colorToQColor(m_color);
  } else {
    const ColorSection& c = m_uiCtrl->colorSettings();
    // The first state that applies and has a colour other than clNone wins, in the order disabled,
    // read-only, focus, hot. A focused read-only field whose read-only colour is clNone gets the
    // focus colour.
    const auto take = [&back](bool inState, Color setting, Color defaultValue) {
      if (back.isValid() || !inState || setting == clNone) return;
      back = resolve(setting, defaultValue);
    };
    take(!isEnabled(), c.disabledColor(), clBtnFace);
    take(isReadOnly(), c.readOnlyColor(), ColorSection::defaultReadOnlyColor);
    take(hasFocus(), c.focusColor(), ColorSection::defaultFocusColor);
    take(m_mouseOver && c.showHotTracking(), c.hotColor(), ColorSection::defaultHotColor);
    // A normal colour of clNone counts as the default, clWindow.
    if (!back.isValid()) back = resolve(c.normalColor() == clNone ? clDefault : c.normalColor(), clWindow);
    Color font = c.normalFontColor();
    Color fontDefault = clWindowText;
    // Sign colours apply only to numeric fields that show the sign difference and hold a nonzero
    // value.
    if (m_numeric && c.showSignDifference() && m_sign != 0) {
      font = m_sign < 0 ? c.negFontColor() : c.posFontColor();
      fontDefault = m_sign < 0 ? ColorSection::defaultNegFontColor : ColorSection::defaultPosFontColor;
    }
    ink = resolve(font, fontDefault);
  }
  QPalette colours = palette();
  const QPalette standard = QApplication::palette(this);
  // An invalid colour falls back to the application palette. Without active colour settings the
  // text colour is always the standard one.
  colours.setColor(QPalette::Base, back.isValid() ? back : standard.color(QPalette::Base));
  colours.setColor(QPalette::Text, ink.isValid() ? ink : standard.color(QPalette::Text));
  setPalette(colours);
}

void BaseEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The text on entry is what leaveField compares against to mark the field modified.
  m_enterText = text();
  refreshColors();
  if (onEnter) onEnter(this);
}

void BaseEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control is a leave: a box or menu that takes the activation for a
  // while (an error box shown by this very leave, too) returns the focus here unchanged.
  const Qt::FocusReason reason = event->reason();
  const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                     reason != Qt::MenuBarFocusReason;
  if (moved && !m_leaving)
    runReportingErrors([this] {
      leaveField();
      if (onExit) onExit(this);
    });
  // Recoloured whether or not the move counted as a leave, since the focus is gone either way.
  refreshColors();
}

void BaseEdit::keyPressEvent(QKeyEvent* event) {
  const InputSection& in = inputSettings();
  const Qt::KeyboardModifiers mods = held(*event);
  const int key = event->key();
  if (isEnterKey(key)) {
    // Enter is always consumed, so the base line edit never handles it; with neither setting on,
    // it does nothing.
    event->accept();
    if (in.enterAsTab()) {
      focusNextChild();
    } else if (in.enterDoesExit()) {
      runReportingErrors([this] { leaveField(); });
      // After the leave the whole text is selected, ready for the next entry.
      selectAll();
    }
    return;
  }
  if (key == Qt::Key_Escape && in.escAsUndo()) {
    event->accept();
    undo();
    return;
  }
  if (((key == Qt::Key_N && mods == Qt::ControlModifier) || event->text() == QChar(14)) &&
      in.allowKbdNull() && !isReadOnly()) {
    event->accept();
    setNull(true);
    return;
  }
  if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down) && in.arrowsAsTab()) {
    event->accept();
    focusNextPrevChild(key == Qt::Key_Down);
    return;
  }
  const bool keypadDecimal =
      event->modifiers().testFlag(Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma);
  // The keypad's period or comma types the decimal separator of the field's format record.
  if (keypadDecimal && in.numPadDecimal() && !isReadOnly()) {
    event->accept();
    insert(QString(formatRecord().decimalSeparator));
    return;
  }
  // A "-" that the subclass used as a sign toggle is consumed; otherwise it is typed as usual.
  if (!isReadOnly() && event->text() == QStringLiteral("-") && negativeToggle()) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void BaseEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  const bool digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
  // Regrouping runs on release of an unmodified digit key, after the base class has inserted the
  // digit.
  if (digit && held(*event) == Qt::NoModifier && inputSettings().autoThousands() && showsThousands() &&
      !m_null)
    groupThousandsInPlace();
}

// Regroups the whole-number digits of the text being typed, leaving the rest as typed, and
// keeps the caret at its distance from the end.
void BaseEdit::groupThousandsInPlace() {
  const QString typed = text();
  // A lone sign has no digits to group.
  if (typed == QStringLiteral("+") || typed == QStringLiteral("-")) return;
  const FormatSettings record = formatRecord();
  qsizetype start = 0;
  while (start < typed.size() && (typed[start] == u'+' || typed[start] == u'-' || typed[start] == u' '))
    ++start;
  qsizetype end = start;
  QString digits;
  // The run of digits and separators after the signs and blanks is regrouped; the old separators
  // are dropped, and everything after the run is kept as typed.
  while (end < typed.size() && (typed[end].isDigit() || typed[end] == record.thousandSeparator)) {
    if (typed[end].isDigit()) digits += typed[end];
    ++end;
  }
  const bool lakh = integerFormatter() && integerFormatter()->getLakhFormatting();
  const QString grouped = typed.left(start) + groupDigitStr(digits, record, lakh) + typed.mid(end);
  if (grouped == typed) return;
  // With typed "12345.6" and the caret at 5, fromEnd is 2, so in any grouped text the caret still
  // stands just before ".6".
  const qsizetype fromEnd = typed.size() - cursorPosition();
  showText(grouped);
  setCursorPosition(static_cast<int>(grouped.size() - fromEnd));
}

void BaseEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    refreshColors();
    if (onEnabledChange) onEnabledChange(this);
  }
}

void BaseEdit::enterEvent(QEnterEvent* event) {
  QLineEdit::enterEvent(event);
  // Hot-tracking colours follow the mouse entering and leaving.
  m_mouseOver = true;
  refreshColors();
}

void BaseEdit::leaveEvent(QEvent* event) {
  QLineEdit::leaveEvent(event);
  m_mouseOver = false;
  refreshColors();
}

// ---- Edit ----

Edit::Edit(QWidget* parent) : BaseEdit(parent) { showValue(); }

// A null or read-only field is left as it is. Characters up to the space, blanks and control
// characters alike, are cut from the chosen ends.
void Edit::leaveField() {
  if (!null() && !readOnly() && (trimTrailing || trimLeading)) {
    QString trimmed = text();
    while (trimTrailing && !trimmed.isEmpty() && trimmed.back().unicode() <= u' ') trimmed.chop(1);
    while (trimLeading && !trimmed.isEmpty() && trimmed.front().unicode() <= u' ') trimmed.remove(0, 1);
    // enterText converts and shows the trimmed text before the base leave converts it again with
    // bounds.
    if (trimmed != text()) enterText(trimmed);
  }
  BaseEdit::leaveField();
}
