#pragma once

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "base_edit.h"
#include "numeric_edits.h"
#include "spin_edit.h"

enum TQorLabelPosition { elpAbove, elpBelow, elpLeft, elpRight };

// Places a caption beside a field: above or below, its left edge follows its horizontal
// alignment (the field's left edge, right edge or centre; mirrored right to left); left or
// right, its top follows its vertical alignment (top, bottom or centre of the field).
void PlaceCaption(QLabel& Caption, const QRect& Field, TQorLabelPosition Position, int Spacing);

// A field with its caption, a label beside it in the same parent. The caption follows the
// field when it moves, is shown, hidden, enabled or given another parent.
template <typename TEdit>
class TQorLabeled : public TEdit {
 public:
  explicit TQorLabeled(QWidget* Parent = nullptr) : TEdit(Parent), FLabel(new QLabel(Parent)) {
    FLabel->setBuddy(this);
    if (!Parent) FLabel->hide();
    Place();
  }
  ~TQorLabeled() override { delete FLabel.data(); }

  QLabel* EditLabel() const { return FLabel; }
  void SetCaption(const QString& Caption) {
    FLabel->setText(Caption);
    Place();
  }
  void SetLabelPosition(TQorLabelPosition Value) {
    FPosition = Value;
    Place();
  }

  // The outer edges of field and caption together.
  int RightIncl() const { return std::max(this->x() + this->width(), FLabel->x() + FLabel->width()); }

  void Place() {
    if (FLabel) PlaceCaption(*FLabel, this->geometry(), FPosition, FSpacing);
  }

 protected:
  bool event(QEvent* Event) override {
    const bool Result = TEdit::event(Event);
    if (!FLabel) return Result;
    switch (Event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::FontChange: Place(); break;
      case QEvent::Show:
        FLabel->show();
        Place();
        break;
      case QEvent::Hide: FLabel->hide(); break;
      case QEvent::EnabledChange: FLabel->setEnabled(this->isEnabled()); break;
      case QEvent::ParentChange:
        FLabel->setParent(this->parentWidget());
        FLabel->setVisible(this->isVisible());
        Place();
        break;
      default: break;
    }
    return Result;
  }

 private:
  QPointer<QLabel> FLabel;
  TQorLabelPosition FPosition = elpAbove;
  int FSpacing = 3;
};

using TQorLabeledEdit = TQorLabeled<TQorEdit>;
using TQorLabeledFloatEdit = TQorLabeled<TQorFloatEdit>;
using TQorLabeledIntEdit = TQorLabeled<TQorIntEdit>;
using TQorLabeledInt64Edit = TQorLabeled<TQorInt64Edit>;
using TQorLabeledHexEdit = TQorLabeled<TQorHexEdit>;
using TQorLabeledSpinEdit = TQorLabeled<TQorSpinEdit>;
