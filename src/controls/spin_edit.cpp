/*
 * Implements SpinEdit: two auto-repeating arrow buttons over the right margin of the text, plus
 * keyboard stepping. Each step first runs updateValue, then works out the target in 64 bits. The
 * target goes to set, which stores it through setAsInteger; accept and inRange bring it into
 * minValue..maxValue. set then calls the direction's handler and onClick. A read-only field beeps,
 * and Refused stops the step.
 */
#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "field_errors.h"

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  // Without focus the buttons never take the caret from the edit. Auto-repeat fires clicked
  // repeatedly while a button is held down.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setCursor(Qt::ArrowCursor);
  return button;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : IntEdit(parent) {
  setAlignment(Qt::AlignRight);
  m_up = makeArrow(this, Qt::UpArrow, "UpButton");
  m_down = makeArrow(this, Qt::DownArrow, "DownButton");
  // The right margin of buttonWidth keeps the text from running under the buttons.
  setTextMargins(0, 0, buttonWidth, 0);
  connect(m_up, &QToolButton::clicked, this, [this] { stepUp(); });
  connect(m_down, &QToolButton::clicked, this, [this] { stepDown(); });
}

void SpinEdit::setRange(int32_t min, int32_t max) {
  m_minValue = std::min(min, max);
  m_maxValue = std::max(min, max);
  // Re-setting the value through setAsInteger brings it into the new range. A null field is
  // skipped, so it stays null.
  if (!null()) setAsInteger(asInteger());
}

int32_t SpinEdit::inRange(int64_t value) const {
  // Wrap jumps to the opposite limit rather than taking a remainder. With 0..100, 101 gives 0 and
  // -5 gives 100; without wrap they clamp to 100 and 0.
  if (wrap) {
    if (value < m_minValue) return m_maxValue;
    if (value > m_maxValue) return m_minValue;
    return static_cast<int32_t>(value);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(value, m_minValue, m_maxValue));
}

bool SpinEdit::Refused() {
  if (!readOnly()) return false;
  QApplication::beep();
  return true;
}

// The value is brought into range before the handlers run, so they see the final value.
void SpinEdit::set(int64_t value, bool upwards) {
  setAsInteger(inRange(value));
  if (upwards ? onUpClick : onDownClick) (upwards ? onUpClick : onDownClick)(this);
  if (onClick) onClick(this);
}

void SpinEdit::stepBy(int64_t amount, bool upwards) {
  if (Refused()) return;
  runReportingErrors([this] { updateValue(); });
  set(static_cast<int64_t>(asInteger()) + (upwards ? amount : -amount), upwards);
}

void SpinEdit::pageUp() {
  if (Refused()) return;
  runReportingErrors([this] { updateValue(); });
  const int64_t current = asInteger();
  const int64_t next = current + pageStep;
  // The page stops at maxValue first. With 0..100 and pageStep 10, 95 goes to 100; only with wrap
  // does a page up from 100 go to 0.
  if (next <= m_maxValue)
    set(next, true);
  else
    set(wrap && current == m_maxValue ? m_minValue : m_maxValue, true);
}

void SpinEdit::pageDown() {
  if (Refused()) return;
  runReportingErrors([this] { updateValue(); });
  const int64_t current = asInteger();
  const int64_t next = current - pageStep;
  if (next >= m_minValue)
    set(next, false);
  else
    set(wrap && current == m_minValue ? m_maxValue : m_minValue, false);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is dropped, so the keypad's arrow and page keys count as unmodified.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    key == Qt::Key_Up ? stepUp() : stepDown();
  } else if (mods == Qt::NoModifier && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
    key == Qt::Key_PageUp ? pageUp() : pageDown();
  } else if (mods == Qt::ControlModifier && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
    if (!Refused()) set(key == Qt::Key_PageUp ? m_maxValue : m_minValue, key == Qt::Key_PageUp);
  } else {
    // Every other key goes to the normal edit handling and is not accepted here.
    IntEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
  IntEdit::resizeEvent(event);
  const int left = width() - buttonWidth - 1;
  // The buttons sit 1 pixel in from the right edge and are centred vertically, never above the
  // top. The up button gets the upper half, 8 of the 17 pixels, and the down button the remaining
  // 9.
  const int top = std::max(0, (height() - buttonHeight) / 2);
  const int Half = buttonHeight / 2;
  m_up->setGeometry(left, top, buttonWidth, Half);
  m_down->setGeometry(left, top + Half, buttonWidth, buttonHeight - Half);
}
