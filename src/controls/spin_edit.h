#pragma once

#include "numeric_edits.h"

class QToolButton;

// An integer field with an up/down button pair at its right edge. Every value it takes is
// brought into MinValue..MaxValue (wrapping round with Wrap, else clamped); steps are worked
// out in 64 bits, so a step beyond the 32-bit range cannot overflow. Up and Down (keys and
// buttons) step by Step, Page Up and Page Down by PageStep, Ctrl+Page Up and Ctrl+Page Down go
// to the limits. A read-only field beeps instead; with EditorEnabled off typing and pasting are
// ignored while the buttons and keys still work.
class TQorSpinEdit : public TQorIntEdit {
 public:
  static constexpr int ButtonWidth = 16;
  static constexpr int ButtonHeight = 17;

  explicit TQorSpinEdit(QWidget* Parent = nullptr);

  int32_t MinValue() const { return FMinValue; }
  int32_t MaxValue() const { return FMaxValue; }
  // Sets both limits (swapped when given the wrong way round) and brings the value in.
  void SetRange(int32_t Min, int32_t Max);
  int32_t Step = 1;
  int32_t PageStep = 10;
  bool Wrap = false;
  bool EditorEnabled = true;

  void StepUp() { StepBy(Step, true); }
  void StepDown() { StepBy(Step, false); }
  void PageUp();
  void PageDown();

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  TNotifyEvent OnClick;

  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

 protected:
  int32_t Accept(int32_t Value) override { return InRange(Value); }
  bool EditingAllowed() const override { return EditorEnabled; }
  void keyPressEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  int32_t InRange(int64_t Value) const;
  void StepBy(int64_t Amount, bool Upwards);
  void Set(int64_t Value, bool Upwards);
  bool Refused();

  int32_t FMinValue = 0;
  int32_t FMaxValue = 100;
  QToolButton* FUp;
  QToolButton* FDown;
};
