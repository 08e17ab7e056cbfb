#pragma once

#include "numeric_edits.h"

class QToolButton;

// An integer field with an up/down button pair at its right edge. Every value it takes is
// brought into minValue..maxValue (wrapping round with Wrap, else clamped); steps are worked
// out in 64 bits, so a step beyond the 32-bit range cannot overflow. Up and Down (keys and
// buttons) step by Step, Page Up and Page Down by pageStep, Ctrl+Page Up and Ctrl+Page Down go
// to the limits. A read-only field beeps instead; with editorEnabled off typing and pasting are
// ignored while the buttons and keys still work.
class SpinEdit : public IntEdit {
 public:
  static constexpr int buttonWidth = 16;
  static constexpr int buttonHeight = 17;

  explicit SpinEdit(QWidget* parent = nullptr);

  int32_t minValue() const { return m_minValue; }
  int32_t maxValue() const { return m_maxValue; }
  // Sets both limits (swapped when given the wrong way round) and brings the value in.
  void setRange(int32_t min, int32_t max);
  int32_t step = 1;
  int32_t pageStep = 10;
  bool wrap = false;
  bool editorEnabled = true;

  void stepUp() { stepBy(step, true); }
  void stepDown() { stepBy(step, false); }
  void pageUp();
  void pageDown();

  NotifyEvent onUpClick;
  NotifyEvent onDownClick;
  NotifyEvent onClick;

  QToolButton* upButton() const { return m_up; }
  QToolButton* downButton() const { return m_down; }

 protected:
  int32_t accept(int32_t value) override { return inRange(value); }
  bool editingAllowed() const override { return editorEnabled; }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int32_t inRange(int64_t value) const;
  void stepBy(int64_t amount, bool upwards);
  void set(int64_t value, bool upwards);
  bool Refused();

  int32_t m_minValue = 0;
  int32_t m_maxValue = 100;
  QToolButton* m_up;
  QToolButton* m_down;
};
