#include "glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every glyph is drawn on a 18 by 18 grid, scaled to the pixmap.
constexpr qreal Grid = 18.0;

void DrawSheet(QPainter& P, const QRectF& R, const QColor& Paper) {
  P.setBrush(Paper);
  P.drawRoundedRect(R, 1.2, 1.2);
}

void DrawCopy(QPainter& P, const QColor& Paper) {
  DrawSheet(P, QRectF(2.5, 2.5, 9, 10.5), Paper);
  DrawSheet(P, QRectF(6.5, 5.5, 9, 10.5), Paper);
  for (qreal Y : {8.5, 10.5, 12.5}) P.drawLine(QPointF(8.5, Y), QPointF(13.5, Y));
}

void DrawPaste(QPainter& P, const QColor& Ink, const QColor& Paper) {
  P.setBrush(Paper);
  P.drawRoundedRect(QRectF(3.5, 3.5, 11, 12.5), 1.5, 1.5);
  P.setBrush(Ink);
  P.drawRoundedRect(QRectF(6.5, 2, 5, 3), 1, 1);
  for (qreal Y : {8.5, 10.5, 12.5}) P.drawLine(QPointF(6, Y), QPointF(12, Y));
}

void DrawPrint(QPainter& P, const QColor& Ink, const QColor& Paper) {
  DrawSheet(P, QRectF(5.5, 2.5, 7, 5), Paper);
  P.setBrush(Ink);
  P.drawRoundedRect(QRectF(2.5, 7, 13, 6), 1.5, 1.5);
  DrawSheet(P, QRectF(5.5, 10.5, 7, 5.5), Paper);
  P.drawLine(QPointF(7, 13), QPointF(11, 13));
}

void DrawHistory(QPainter& P, const QColor& Ink, const QColor& Paper) {
  P.setBrush(Paper);
  P.drawEllipse(QPointF(9.5, 9.5), 6.2, 6.2);
  P.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 5.5));
  P.drawLine(QPointF(9.5, 9.5), QPointF(12.3, 11));
  // The arrow head on the rim says "back in time".
  QPainterPath Head;
  Head.moveTo(1.2, 6.2);
  Head.lineTo(4.6, 5.6);
  Head.lineTo(3.2, 9.0);
  Head.closeSubpath();
  P.setBrush(Ink);
  P.drawPath(Head);
}

void DrawLetterInCircle(QPainter& P, const QColor& Ink, const QColor& Paper, const QString& Letter) {
  P.setBrush(Paper);
  P.drawEllipse(QPointF(9, 9), 7, 7);
  QFont Font = P.font();
  Font.setBold(true);
  Font.setPixelSize(11);
  P.setFont(Font);
  P.setPen(Ink);
  P.drawText(QRectF(2, 2, 14, 14), Qt::AlignCenter, Letter);
}

void DrawCopyMemory(QPainter& P, const QColor& Ink, const QColor& Paper) {
  DrawSheet(P, QRectF(2.5, 2.5, 8, 10), Paper);
  DrawSheet(P, QRectF(6.5, 5.5, 9.5, 11), Paper);
  QFont Font = P.font();
  Font.setBold(true);
  Font.setPixelSize(8);
  P.setFont(Font);
  P.setPen(Ink);
  P.drawText(QRectF(6.5, 6, 9.5, 10), Qt::AlignCenter, QStringLiteral("M"));
}

}  // namespace

QIcon GlyphIcon(TGlyph Glyph, const QColor& Ink, int Size) {
  QIcon Icon;
  // Two resolutions: the plain one and one for screens scaled by two.
  for (int Ratio : {1, 2}) {
    QPixmap Pixmap(Size * Ratio, Size * Ratio);
    Pixmap.setDevicePixelRatio(Ratio);
    Pixmap.fill(Qt::transparent);
    QPainter P(&Pixmap);
    P.setRenderHint(QPainter::Antialiasing);
    P.scale(Size / Grid, Size / Grid);
    P.setPen(QPen(Ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The sheets are filled with a light wash of the ink, so they read on light and dark faces.
    QColor Paper = Ink;
    Paper.setAlphaF(0.12);
    switch (Glyph) {
      case TGlyph::Copy: DrawCopy(P, Paper); break;
      case TGlyph::Paste: DrawPaste(P, Ink, Paper); break;
      case TGlyph::Print: DrawPrint(P, Ink, Paper); break;
      case TGlyph::History: DrawHistory(P, Ink, Paper); break;
      case TGlyph::Help: DrawLetterInCircle(P, Ink, Paper, QStringLiteral("?")); break;
      case TGlyph::Info: DrawLetterInCircle(P, Ink, Paper, QStringLiteral("i")); break;
      case TGlyph::CopyMemory: DrawCopyMemory(P, Ink, Paper); break;
    }
    P.end();
    Icon.addPixmap(Pixmap);
  }
  return Icon;
}
