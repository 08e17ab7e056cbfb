#include "labeled_edit.h"

#include <QStyle>

void PlaceCaption(QLabel& Caption, const QRect& Field, TQorLabelPosition Position, int Spacing) {
  Caption.adjustSize();
  const QSize Size = Caption.size();
  const Qt::Alignment Align = QStyle::visualAlignment(Caption.layoutDirection(), Caption.alignment());
  int Left = 0;
  int Top = 0;
  if (Position == elpAbove || Position == elpBelow) {
    if (Align & Qt::AlignRight)
      Left = Field.x() + Field.width() - Size.width();
    else if (Align & Qt::AlignHCenter)
      Left = Field.x() + (Field.width() - Size.width()) / 2;
    else
      Left = Field.x();
    Top = Position == elpAbove ? Field.y() - Size.height() - Spacing : Field.y() + Field.height() + Spacing;
  } else {
    if (Align & Qt::AlignBottom)
      Top = Field.y() + Field.height() - Size.height();
    else if (Align & Qt::AlignVCenter)
      Top = Field.y() + (Field.height() - Size.height()) / 2;
    else
      Top = Field.y();
    Left = Position == elpLeft ? Field.x() - Size.width() - Spacing : Field.x() + Field.width() + Spacing;
  }
  Caption.move(Left, Top);
}
