#pragma once

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "base_edit.h"
#include "numeric_edits.h"
#include "spin_edit.h"

enum LabelPosition { elpAbove, elpBelow, elpLeft, elpRight };

// Places a caption beside a field: above or below, its left edge follows its horizontal
// alignment (the field's left edge, right edge or centre; mirrored right to left); left or
// right, its top follows its vertical alignment (top, bottom or centre of the field).
void placeCaption(QLabel& caption, const QRect& field, LabelPosition position, int spacing);

// A field with its caption, a label beside it in the same parent. The caption follows the
// field when it moves, is shown, hidden, enabled or given another parent.
template <typename TEdit>
class Labeled : public TEdit {
 public:
  explicit Labeled(QWidget* parent = nullptr) : TEdit(parent), m_label(new QLabel(parent)) {
    m_label->setBuddy(this);
    if (!parent) m_label->hide();
    place();
  }
  ~Labeled() override { delete m_label.data(); }

  QLabel* editLabel() const { return m_label; }
  void setCaption(const QString& caption) {
    m_label->setText(caption);
    place();
  }
  void setLabelPosition(LabelPosition value) {
    m_position = value;
    place();
  }

  // The outer edges of field and caption together.
  int rightIncl() const { return std::max(this->x() + this->width(), m_label->x() + m_label->width()); }

  void place() {
    if (m_label) placeCaption(*m_label, this->geometry(), m_position, m_spacing);
  }

 protected:
  bool event(QEvent* event) override {
    const bool result = TEdit::event(event);
    if (!m_label) return result;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::FontChange: place(); break;
      case QEvent::Show:
        m_label->show();
        place();
        break;
      case QEvent::Hide: m_label->hide(); break;
      case QEvent::EnabledChange: m_label->setEnabled(this->isEnabled()); break;
      case QEvent::ParentChange:
        m_label->setParent(this->parentWidget());
        m_label->setVisible(this->isVisible());
        place();
        break;
      default: break;
    }
    return result;
  }

 private:
  QPointer<QLabel> m_label;
  LabelPosition m_position = elpAbove;
  int m_spacing = 3;
};

using LabeledEdit = Labeled<Edit>;
using LabeledFloatEdit = Labeled<FloatEdit>;
using LabeledIntEdit = Labeled<IntEdit>;
using LabeledInt64Edit = Labeled<Int64Edit>;
using LabeledHexEdit = Labeled<HexEdit>;
using LabeledSpinEdit = Labeled<SpinEdit>;
