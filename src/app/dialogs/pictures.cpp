/*
 * Draws the header-strip pictures with QPainter instead of loading image files. boxPicture maps a
 * picture name to one of four drawing routines, makes a transparent pixmap of the requested size
 * at the given screen scale, and scales the painter so the routine's 32-unit grid fills it. The
 * routines share only the helper that draws a shaded round disc.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
constexpr qreal grid = 32;

// Shades the disc from the lighter colour at a point up and to the left of centre to the darker
// colour at the rim. The outline uses the darker colour darkened further, and the 29-unit disc
// starts at 1.5, so its 1-unit pen stays inside the 32 grid.
void drawDisc(QPainter& p, const QColor& light, const QColor& dark) {
  QRadialGradient fill(QPointF(12, 10), 22);
  fill.setColorAt(0, light);
  fill.setColorAt(1, dark);
  p.setPen(QPen(dark.darker(130), 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

void drawInfo(QPainter& p) {
  drawDisc(p, QColor(0x62, 0xa0, 0xea), QColor(0x1a, 0x5f, 0xb4));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(13.5, 6.5, 5, 5));
  p.drawRoundedRect(QRectF(13.5, 13.5, 5, 12.5), 1.5, 1.5);
}

void drawWarning(QPainter& p) {
  QPainterPath triangle;
  triangle.moveTo(16, 2.5);
  triangle.lineTo(30.5, 28.5);
  triangle.lineTo(1.5, 28.5);
  triangle.closeSubpath();
  QLinearGradient fill(0, 2, 0, 29);
  fill.setColorAt(0, QColor(0xf9, 0xe0, 0x6b));
  fill.setColorAt(1, QColor(0xe5, 0xa5, 0x0a));
  p.setPen(QPen(QColor(0x9c, 0x6e, 0x03), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(triangle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x24, 0x1f, 0x31));
  p.drawRoundedRect(QRectF(14.2, 10, 3.6, 10.5), 1.4, 1.4);
  p.drawEllipse(QRectF(14, 22.2, 4, 4));
}

void drawQuestion(QPainter& p) {
  drawDisc(p, QColor(0x57, 0xe3, 0x89), QColor(0x26, 0xa2, 0x69));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(21);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, grid, grid), Qt::AlignCenter, QStringLiteral("?"));
}

void drawCalculator(QPainter& p) {
  QLinearGradient body(0, 0, 0, grid);
  body.setColorAt(0, QColor(0x5e, 0x5c, 0x64));
  body.setColorAt(1, QColor(0x24, 0x1f, 0x31));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(4, 1, 24, 30), 3.5, 3.5);
  p.setBrush(QColor(0xc8, 0xe6, 0xc9));
  p.drawRoundedRect(QRectF(7, 4, 18, 6.5), 1.2, 1.2);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const bool equals = row == 3 && col == 2;
      p.setBrush(equals ? QColor(0xff, 0x78, 0x00) : QColor(0xde, 0xdd, 0xda));
      p.drawRoundedRect(QRectF(7 + col * 6.4, 13 + row * 4.4, 5, 3.3), 0.8, 0.8);
    }
}

}  // namespace

QPixmap boxPicture(const QString& name, int size, qreal devicePixelRatio) {
  void (*draw)(QPainter&) = nullptr;
  if (name == QStringLiteral("Info32")) draw = drawInfo;
  if (name == QStringLiteral("Warning32")) draw = drawWarning;
  if (name == QStringLiteral("Question32")) draw = drawQuestion;
  if (name == QStringLiteral("Abacon32")) draw = drawCalculator;
  // An unknown name or a size of zero or less gives a null pixmap.
  if (!draw || size <= 0) return {};

  // The buffer is sized in device pixels, so size 35 at ratio 2 gives 70 × 70. The ratio set on
  // the pixmap lets the painter and the widgets treat it as 35 logical units.
  QPixmap picture(QSize(size, size) * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  // A new QPixmap's contents are undefined, so it is cleared before anything is drawn.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Maps the 32-unit grid onto the logical size: for size 35 the factor is 35 / 32 = 1.09375.
  p.scale(size / grid, size / grid);
  draw(p);
  return picture;
}
