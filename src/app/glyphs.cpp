/*
 * Draws the program's tool-button pictures as vector shapes on an 18 by 18 grid, in one ink
 * colour, with sheets filled by a translucent wash of that ink. glyphPixmap makes a transparent
 * pixmap of the asked size and pixel ratio, centres a square as wide as the shorter side, scales
 * the grid onto it and hands the painter to drawGlyph. drawGlyph sets the shared pen and then
 * calls one drawing helper for the glyph. glyphIcon bakes a fixed colour into two pixmaps, while
 * paletteGlyphIcon wraps an icon engine that asks the application palette for the colour on every
 * paint, so the picture follows later palette changes.
 */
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
constexpr qreal grid = 18.0;

// Fills with the paper wash and outlines with whatever pen the caller has set; the brush stays on
// paper after the call.
void drawSheet(QPainter& p, const QRectF& r, const QColor& paper) {
  p.setBrush(paper);
  p.drawRoundedRect(r, 1.2, 1.2);
}

// The back sheet is drawn first so the front sheet, offset by 4 across and 3 down, covers it; the
// three text lines go on the front sheet only.
void drawCopy(QPainter& p, const QColor& paper) {
  drawSheet(p, QRectF(2.5, 2.5, 9, 10.5), paper);
  drawSheet(p, QRectF(6.5, 5.5, 9, 10.5), paper);
  for (qreal y : {8.5, 10.5, 12.5}) p.drawLine(QPointF(8.5, y), QPointF(13.5, y));
}

// The board is drawn before the clip, because the clip (y 2 to 5) overlaps the board's top edge at
// 3.5 and has to cover it.
void drawPaste(QPainter& p, const QColor& ink, const QColor& paper) {
  p.setBrush(paper);
  p.drawRoundedRect(QRectF(3.5, 3.5, 11, 12.5), 1.5, 1.5);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(6.5, 2, 5, 3), 1, 1);
  for (qreal y : {8.5, 10.5, 12.5}) p.drawLine(QPointF(6, y), QPointF(12, y));
}

// The ink body, from y 7, covers the foot of the feed sheet (which ends at 7.5), and the output
// sheet is drawn over the body afterwards.
void drawPrint(QPainter& p, const QColor& ink, const QColor& paper) {
  drawSheet(p, QRectF(5.5, 2.5, 7, 5), paper);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(2.5, 7, 13, 6), 1.5, 1.5);
  drawSheet(p, QRectF(5.5, 10.5, 7, 5.5), paper);
  p.drawLine(QPointF(7, 13), QPointF(11, 13));
}

// Clock face of radius 6.2 around (9.5, 9.5) with two hands from the centre; the filled head sits
// left of the rim.
void drawHistory(QPainter& p, const QColor& ink, const QColor& paper) {
  p.setBrush(paper);
  p.drawEllipse(QPointF(9.5, 9.5), 6.2, 6.2);
  p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 5.5));
  p.drawLine(QPointF(9.5, 9.5), QPointF(12.3, 11));
  // The arrow head on the rim says "back in time".
  QPainterPath head;
  head.moveTo(1.2, 6.2);
  head.lineTo(4.6, 5.6);
  head.lineTo(3.2, 9.0);
  head.closeSubpath();
  p.setBrush(ink);
  p.drawPath(head);
}

// The text square (2,2)-(16,16) bounds the circle of radius 7 around (9,9), so the letter is
// centred in it; the 11-pixel size is in grid units and scales with the painter.
void drawLetterInCircle(QPainter& p, const QColor& ink, const QColor& paper, const QString& letter) {
  p.setBrush(paper);
  p.drawEllipse(QPointF(9, 9), 7, 7);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(ink);
  // setPen(ink) above replaced the 1.1 outline pen, but only the text is drawn after it.
  p.drawText(QRectF(2, 2, 14, 14), Qt::AlignCenter, letter);
}

// The front sheet is larger than in drawCopy so the bold "M" at 8 grid pixels fits inside it.
void drawCopyMemory(QPainter& p, const QColor& ink, const QColor& paper) {
  drawSheet(p, QRectF(2.5, 2.5, 8, 10), paper);
  drawSheet(p, QRectF(6.5, 5.5, 9.5, 11), paper);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(8);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(QRectF(6.5, 6, 9.5, 10), Qt::AlignCenter, QStringLiteral("M"));
}

void drawLines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> ys) {
  for (qreal y : ys) p.drawLine(QPointF(left, y), QPointF(right, y));
}

// Expects at least one corner, since the first is dereferenced unchecked; leaves the brush set to
// ink.
void drawArrowHead(QPainter& p, const QColor& ink, std::initializer_list<QPointF> corners) {
  QPainterPath head;
  const QPointF* corner = corners.begin();
  head.moveTo(*corner);
  for (++corner; corner != corners.end(); ++corner) head.lineTo(*corner);
  head.closeSubpath();
  p.setBrush(ink);
  p.drawPath(head);
}

// The roll with a cross: the paper trail is wiped.
void drawClearPaper(QPainter& p, const QColor& ink, const QColor& paper) {
  // Roll, then a disc over its lower-right corner, then a thicker cross; the cross reaches 1.7
  // from the disc centre along each axis, about 2.4 diagonally, well inside the radius of 4.
  drawSheet(p, QRectF(2.5, 2.5, 10, 13), paper);
  drawLines(p, 4.5, 10.5, {5.5, 7.5, 9.5});
  p.setBrush(paper);
  p.drawEllipse(QPointF(12.5, 12.5), 4, 4);
  p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10.8, 10.8), QPointF(14.2, 14.2));
  p.drawLine(QPointF(14.2, 10.8), QPointF(10.8, 14.2));
}

// Two sheets, the upper one with the one line copied.
void drawCopyLine(QPainter& p, const QColor& ink, const QColor& paper) {
  drawSheet(p, QRectF(2.5, 2.5, 9, 10.5), paper);
  drawSheet(p, QRectF(6.5, 5.5, 9, 10.5), paper);
  // One width-2 line at the middle height of drawCopy's three lines marks the single copied line.
  p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.5, 10.5), QPointF(13.5, 10.5));
}

// A line of the roll goes down into the calculator.
void drawTransfer(QPainter& p, const QColor& ink, const QColor& paper) {
  drawSheet(p, QRectF(3.5, 1.5, 11, 5), paper);
  p.drawLine(QPointF(5.5, 4), QPointF(12.5, 4));
  // The stem stops at y 12, inside the arrow head whose top edge lies at y 11, so the two join
  // without a gap.
  p.drawLine(QPointF(9, 7.5), QPointF(9, 12));
  drawArrowHead(p, ink, {QPointF(6, 11), QPointF(12, 11), QPointF(9, 14.5)});
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(3, 16.2), QPointF(15, 16.2));
}

void drawSave(QPainter& p, const QColor& ink, const QColor& paper) {
  p.setBrush(paper);
  QPainterPath disk;
  // Disk outline with one cut corner from (13, 2.5) to (15.5, 5); the shutter and the ink label
  // are drawn over it afterwards.
  disk.moveTo(2.5, 2.5);
  disk.lineTo(13, 2.5);
  disk.lineTo(15.5, 5);
  disk.lineTo(15.5, 15.5);
  disk.lineTo(2.5, 15.5);
  disk.closeSubpath();
  p.drawPath(disk);
  p.drawRect(QRectF(5.5, 2.5, 6, 4));
  p.setBrush(ink);
  p.drawRect(QRectF(5, 10, 8, 5.5));
}

// A speech bubble with two lines of text.
void drawComments(QPainter& p, const QColor& paper) {
  p.setBrush(paper);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(2, 2.5, 14, 9.5), 2, 2);
  QPainterPath tail;
  tail.moveTo(5, 11.5);
  tail.lineTo(4.5, 15.5);
  tail.lineTo(9, 11.5);
  // The bubble and the tail are united into one path so the outline runs around both with no seam
  // where they overlap.
  p.drawPath(bubble.united(tail));
  drawLines(p, 5, 13, {5.8, 8.6});
}

// An arc of a circle with its arrow head: back to the start (Clockwise false) or anew.
void drawCircleArrow(QPainter& p, const QColor& ink, bool clockwise) {
  // Angles are in sixteenths of a degree and a negative span runs clockwise: 100° through -280°
  // ends at 180°, and 80° through +280° ends at 0°, each leaving an 80° gap near the top where the
  // head sits.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
  const QRectF circle(3.5, 3.5, 11, 11);
  if (clockwise) {
    p.drawArc(circle, 100 * 16, -280 * 16);
    drawArrowHead(p, ink, {QPointF(8.2, 1.2), QPointF(8.8, 6.2), QPointF(5.2, 3.6)});
  } else {
    p.drawArc(circle, 80 * 16, 280 * 16);
    drawArrowHead(p, ink, {QPointF(9.8, 1.2), QPointF(9.2, 6.2), QPointF(12.8, 3.6)});
  }
}

void drawCancel(QPainter& p, const QColor& ink) {
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
  p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
}

void drawAccept(QPainter& p, const QColor& ink) {
  // The brush is cleared because drawPath would fill the open tick as if it were closed.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(3.5, 9.5);
  tick.lineTo(7.5, 13.5);
  tick.lineTo(14.5, 4.5);
  p.drawPath(tick);
}

// One glyph on the painter, which is scaled to the 18 by 18 grid.
void drawGlyph(QPainter& p, Glyph glyph, const QColor& ink) {
  // Antialiasing because after scaling the coordinates fall between pixels; the 1.1 pen is also in
  // grid units, so on a 36-pixel square it is 2.2 pixels wide.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The sheets are filled with a light wash of the ink, so they read on light and dark faces.
  QColor paper = ink;
  // An alpha of 0.12 gives the translucent sheet fill whatever the ink colour is.
  paper.setAlphaF(0.12);
  // Every Glyph value has a case; Copy and CopyAll share one picture.
  switch (glyph) {
    case Glyph::Copy:
    case Glyph::CopyAll: drawCopy(p, paper); break;
    case Glyph::Paste: drawPaste(p, ink, paper); break;
    case Glyph::Print: drawPrint(p, ink, paper); break;
    case Glyph::History: drawHistory(p, ink, paper); break;
    case Glyph::Help: drawLetterInCircle(p, ink, paper, QStringLiteral("?")); break;
    case Glyph::Info: drawLetterInCircle(p, ink, paper, QStringLiteral("i")); break;
    case Glyph::CopyMemory: drawCopyMemory(p, ink, paper); break;
    case Glyph::ClearPaper: drawClearPaper(p, ink, paper); break;
    case Glyph::CopyLine: drawCopyLine(p, ink, paper); break;
    case Glyph::Transfer: drawTransfer(p, ink, paper); break;
    case Glyph::Save: drawSave(p, ink, paper); break;
    case Glyph::Comments: drawComments(p, paper); break;
    case Glyph::Reset: drawCircleArrow(p, ink, false); break;
    case Glyph::Update: drawCircleArrow(p, ink, true); break;
    case Glyph::Cancel: drawCancel(p, ink); break;
    case Glyph::Accept: drawAccept(p, ink); break;
  }
}

// Example: size 24x18 at ratio 2 gives a 48x36 device pixmap; side is 18, so the grid is shifted 3
// logical units right and scaled by 1, and the pixel ratio doubles the detail.
QPixmap glyphPixmap(Glyph glyph, const QColor& ink, QSize size, qreal ratio) {
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const qreal side = qMin(size.width(), size.height());
  p.translate((size.width() - side) / 2, (size.height() - side) / 2);
  p.scale(side / grid, side / grid);
  drawGlyph(p, glyph, ink);
  // The painter is ended before the pixmap is returned so it no longer draws into it.
  p.end();
  return pixmap;
}

// Draws with the application palette at the time of drawing; a disabled button gets the
// palette's disabled text colour.
class PaletteGlyphEngine : public QIconEngine {
 public:
  explicit PaletteGlyphEngine(Glyph glyph) : m_glyph(glyph) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // A painter without a device falls back to ratio 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, glyphPixmap(m_glyph, ink(mode), rect.size(), ratio));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return glyphPixmap(m_glyph, ink(mode), size, 1.0);
  }
  // The requested scale becomes the pixmap's device pixel ratio, so the logical size stays size.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    return glyphPixmap(m_glyph, ink(mode), size, scale);
  }
  // A clone only needs the glyph, since the colour is read at paint time.
  QIconEngine* clone() const override { return new PaletteGlyphEngine(m_glyph); }
  QString key() const override { return QStringLiteral("AbaconGlyph"); }

 private:
  // Only the Disabled mode takes the disabled colour group; Normal, Active and Selected all take
  // the Active button text colour.
  static QColor ink(QIcon::Mode mode) {
    return QGuiApplication::palette().color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                            QPalette::ButtonText);
  }
  Glyph m_glyph;
};

}  // namespace

QIcon glyphIcon(Glyph glyph, const QColor& ink, int size) {
  QIcon icon;
  // Two resolutions: the plain one and one for screens scaled by two.
  for (int ratio : {1, 2}) icon.addPixmap(glyphPixmap(glyph, ink, QSize(size, size), ratio));
  return icon;
}

// The QIcon takes ownership of the engine.
QIcon paletteGlyphIcon(Glyph glyph) { return QIcon(new PaletteGlyphEngine(glyph)); }
