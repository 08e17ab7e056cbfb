/*
 * Positions a caption label next to a field rectangle in the parent's coordinates, so Labeled can
 * call it whenever the field changes.
 */
#include "labeled_edit.h"

#include <QStyle>

void placeCaption(QLabel& caption, const QRect& field, LabelPosition position, int spacing) {
  // Sizing the label to its text first makes the size below match the current caption and font.
  caption.adjustSize();
  const QSize size = caption.size();
  const Qt::Alignment align = QStyle::visualAlignment(caption.layoutDirection(), caption.alignment());
  int left = 0;
  int top = 0;
  if (position == elpAbove || position == elpBelow) {
    if (align & Qt::AlignRight)
      left = field.x() + field.width() - size.width();
    else if (align & Qt::AlignHCenter)
      left = field.x() + (field.width() - size.width()) / 2;
    else
      left = field.x();
    // Above: the caption's bottom sits spacing pixels over the field, e.g. field y 50, caption
    // height 13, spacing 3 gives top 34.
    top = position == elpAbove ? field.y() - size.height() - spacing : field.y() + field.height() + spacing;
  } else {
    if (align & Qt::AlignBottom)
      top = field.y() + field.height() - size.height();
    else if (align & Qt::AlignVCenter)
      top = field.y() + (field.height() - size.height()) / 2;
    else
      top = field.y();
    left = position == elpLeft ? field.x() - size.width() - spacing : field.x() + field.width() + spacing;
  }
  caption.move(left, top);
}
