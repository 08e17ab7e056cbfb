#include "glyphs.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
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

void DrawLines(QPainter& P, qreal Left, qreal Right, std::initializer_list<qreal> Ys) {
  for (qreal Y : Ys) P.drawLine(QPointF(Left, Y), QPointF(Right, Y));
}

void DrawArrowHead(QPainter& P, const QColor& Ink, std::initializer_list<QPointF> Corners) {
  QPainterPath Head;
  const QPointF* Corner = Corners.begin();
  Head.moveTo(*Corner);
  for (++Corner; Corner != Corners.end(); ++Corner) Head.lineTo(*Corner);
  Head.closeSubpath();
  P.setBrush(Ink);
  P.drawPath(Head);
}

// The roll with a cross: the paper trail is wiped.
void DrawClearPaper(QPainter& P, const QColor& Ink, const QColor& Paper) {
  DrawSheet(P, QRectF(2.5, 2.5, 10, 13), Paper);
  DrawLines(P, 4.5, 10.5, {5.5, 7.5, 9.5});
  P.setBrush(Paper);
  P.drawEllipse(QPointF(12.5, 12.5), 4, 4);
  P.setPen(QPen(Ink, 1.4, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(10.8, 10.8), QPointF(14.2, 14.2));
  P.drawLine(QPointF(14.2, 10.8), QPointF(10.8, 14.2));
}

// Two sheets, the upper one with the one line copied.
void DrawCopyLine(QPainter& P, const QColor& Ink, const QColor& Paper) {
  DrawSheet(P, QRectF(2.5, 2.5, 9, 10.5), Paper);
  DrawSheet(P, QRectF(6.5, 5.5, 9, 10.5), Paper);
  P.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(8.5, 10.5), QPointF(13.5, 10.5));
}

// A line of the roll goes down into the calculator.
void DrawTransfer(QPainter& P, const QColor& Ink, const QColor& Paper) {
  DrawSheet(P, QRectF(3.5, 1.5, 11, 5), Paper);
  P.drawLine(QPointF(5.5, 4), QPointF(12.5, 4));
  P.drawLine(QPointF(9, 7.5), QPointF(9, 12));
  DrawArrowHead(P, Ink, {QPointF(6, 11), QPointF(12, 11), QPointF(9, 14.5)});
  P.setBrush(Qt::NoBrush);
  P.drawLine(QPointF(3, 16.2), QPointF(15, 16.2));
}

void DrawSave(QPainter& P, const QColor& Ink, const QColor& Paper) {
  P.setBrush(Paper);
  QPainterPath Disk;
  Disk.moveTo(2.5, 2.5);
  Disk.lineTo(13, 2.5);
  Disk.lineTo(15.5, 5);
  Disk.lineTo(15.5, 15.5);
  Disk.lineTo(2.5, 15.5);
  Disk.closeSubpath();
  P.drawPath(Disk);
  P.drawRect(QRectF(5.5, 2.5, 6, 4));
  P.setBrush(Ink);
  P.drawRect(QRectF(5, 10, 8, 5.5));
}

// A speech bubble with two lines of text.
void DrawComments(QPainter& P, const QColor& Paper) {
  P.setBrush(Paper);
  QPainterPath Bubble;
  Bubble.addRoundedRect(QRectF(2, 2.5, 14, 9.5), 2, 2);
  QPainterPath Tail;
  Tail.moveTo(5, 11.5);
  Tail.lineTo(4.5, 15.5);
  Tail.lineTo(9, 11.5);
  P.drawPath(Bubble.united(Tail));
  DrawLines(P, 5, 13, {5.8, 8.6});
}

// An arc of a circle with its arrow head: back to the start (Clockwise false) or anew.
void DrawCircleArrow(QPainter& P, const QColor& Ink, bool Clockwise) {
  P.setBrush(Qt::NoBrush);
  P.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap));
  const QRectF Circle(3.5, 3.5, 11, 11);
  if (Clockwise) {
    P.drawArc(Circle, 100 * 16, -280 * 16);
    DrawArrowHead(P, Ink, {QPointF(8.2, 1.2), QPointF(8.8, 6.2), QPointF(5.2, 3.6)});
  } else {
    P.drawArc(Circle, 80 * 16, 280 * 16);
    DrawArrowHead(P, Ink, {QPointF(9.8, 1.2), QPointF(9.2, 6.2), QPointF(12.8, 3.6)});
  }
}

void DrawCancel(QPainter& P, const QColor& Ink) {
  P.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
  P.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
}

void DrawAccept(QPainter& P, const QColor& Ink) {
  P.setBrush(Qt::NoBrush);
  P.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath Tick;
  Tick.moveTo(3.5, 9.5);
  Tick.lineTo(7.5, 13.5);
  Tick.lineTo(14.5, 4.5);
  P.drawPath(Tick);
}

// One glyph on the painter, which is scaled to the 18 by 18 grid.
void DrawGlyph(QPainter& P, TGlyph Glyph, const QColor& Ink) {
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The sheets are filled with a light wash of the ink, so they read on light and dark faces.
  QColor Paper = Ink;
  Paper.setAlphaF(0.12);
  switch (Glyph) {
    case TGlyph::Copy:
    case TGlyph::CopyAll: DrawCopy(P, Paper); break;
    case TGlyph::Paste: DrawPaste(P, Ink, Paper); break;
    case TGlyph::Print: DrawPrint(P, Ink, Paper); break;
    case TGlyph::History: DrawHistory(P, Ink, Paper); break;
    case TGlyph::Help: DrawLetterInCircle(P, Ink, Paper, QStringLiteral("?")); break;
    case TGlyph::Info: DrawLetterInCircle(P, Ink, Paper, QStringLiteral("i")); break;
    case TGlyph::CopyMemory: DrawCopyMemory(P, Ink, Paper); break;
    case TGlyph::ClearPaper: DrawClearPaper(P, Ink, Paper); break;
    case TGlyph::CopyLine: DrawCopyLine(P, Ink, Paper); break;
    case TGlyph::Transfer: DrawTransfer(P, Ink, Paper); break;
    case TGlyph::Save: DrawSave(P, Ink, Paper); break;
    case TGlyph::Comments: DrawComments(P, Paper); break;
    case TGlyph::Reset: DrawCircleArrow(P, Ink, false); break;
    case TGlyph::Update: DrawCircleArrow(P, Ink, true); break;
    case TGlyph::Cancel: DrawCancel(P, Ink); break;
    case TGlyph::Accept: DrawAccept(P, Ink); break;
  }
}

QPixmap GlyphPixmap(TGlyph Glyph, const QColor& Ink, QSize Size, qreal Ratio) {
  QPixmap Pixmap(Size * Ratio);
  Pixmap.setDevicePixelRatio(Ratio);
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  const qreal Side = qMin(Size.width(), Size.height());
  P.translate((Size.width() - Side) / 2, (Size.height() - Side) / 2);
  P.scale(Side / Grid, Side / Grid);
  DrawGlyph(P, Glyph, Ink);
  P.end();
  return Pixmap;
}

// Draws with the application palette at the time of drawing; a disabled button gets the
// palette's disabled text colour.
class TPaletteGlyphEngine : public QIconEngine {
 public:
  explicit TPaletteGlyphEngine(TGlyph Glyph) : FGlyph(Glyph) {}

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State) override {
    const qreal Ratio = Painter->device() ? Painter->device()->devicePixelRatioF() : 1.0;
    Painter->drawPixmap(Rect, GlyphPixmap(FGlyph, Ink(Mode), Rect.size(), Ratio));
  }
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State) override {
    return GlyphPixmap(FGlyph, Ink(Mode), Size, 1.0);
  }
  QPixmap scaledPixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State, qreal Scale) override {
    return GlyphPixmap(FGlyph, Ink(Mode), Size, Scale);
  }
  QIconEngine* clone() const override { return new TPaletteGlyphEngine(FGlyph); }
  QString key() const override { return QStringLiteral("AbaconGlyph"); }

 private:
  static QColor Ink(QIcon::Mode Mode) {
    return QGuiApplication::palette().color(Mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                            QPalette::ButtonText);
  }
  TGlyph FGlyph;
};

}  // namespace

QIcon GlyphIcon(TGlyph Glyph, const QColor& Ink, int Size) {
  QIcon Icon;
  // Two resolutions: the plain one and one for screens scaled by two.
  for (int Ratio : {1, 2}) Icon.addPixmap(GlyphPixmap(Glyph, Ink, QSize(Size, Size), Ratio));
  return Icon;
}

QIcon PaletteGlyphIcon(TGlyph Glyph) { return QIcon(new TPaletteGlyphEngine(Glyph)); }
