#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
constexpr qreal Grid = 32;

void DrawDisc(QPainter& P, const QColor& Light, const QColor& Dark) {
  QRadialGradient Fill(QPointF(12, 10), 22);
  Fill.setColorAt(0, Light);
  Fill.setColorAt(1, Dark);
  P.setPen(QPen(Dark.darker(130), 1));
  P.setBrush(Fill);
  P.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

void DrawInfo(QPainter& P) {
  DrawDisc(P, QColor(0x62, 0xa0, 0xea), QColor(0x1a, 0x5f, 0xb4));
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::white);
  P.drawEllipse(QRectF(13.5, 6.5, 5, 5));
  P.drawRoundedRect(QRectF(13.5, 13.5, 5, 12.5), 1.5, 1.5);
}

void DrawWarning(QPainter& P) {
  QPainterPath Triangle;
  Triangle.moveTo(16, 2.5);
  Triangle.lineTo(30.5, 28.5);
  Triangle.lineTo(1.5, 28.5);
  Triangle.closeSubpath();
  QLinearGradient Fill(0, 2, 0, 29);
  Fill.setColorAt(0, QColor(0xf9, 0xe0, 0x6b));
  Fill.setColorAt(1, QColor(0xe5, 0xa5, 0x0a));
  P.setPen(QPen(QColor(0x9c, 0x6e, 0x03), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.setBrush(Fill);
  P.drawPath(Triangle);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0x24, 0x1f, 0x31));
  P.drawRoundedRect(QRectF(14.2, 10, 3.6, 10.5), 1.4, 1.4);
  P.drawEllipse(QRectF(14, 22.2, 4, 4));
}

void DrawQuestion(QPainter& P) {
  DrawDisc(P, QColor(0x57, 0xe3, 0x89), QColor(0x26, 0xa2, 0x69));
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setBold(true);
  Font.setPixelSize(21);
  P.setFont(Font);
  P.setPen(Qt::white);
  P.drawText(QRectF(0, 0, Grid, Grid), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawCalculator(QPainter& P) {
  QLinearGradient Body(0, 0, 0, Grid);
  Body.setColorAt(0, QColor(0x5e, 0x5c, 0x64));
  Body.setColorAt(1, QColor(0x24, 0x1f, 0x31));
  P.setPen(Qt::NoPen);
  P.setBrush(Body);
  P.drawRoundedRect(QRectF(4, 1, 24, 30), 3.5, 3.5);
  P.setBrush(QColor(0xc8, 0xe6, 0xc9));
  P.drawRoundedRect(QRectF(7, 4, 18, 6.5), 1.2, 1.2);
  for (int Row = 0; Row < 4; ++Row)
    for (int Col = 0; Col < 3; ++Col) {
      const bool Equals = Row == 3 && Col == 2;
      P.setBrush(Equals ? QColor(0xff, 0x78, 0x00) : QColor(0xde, 0xdd, 0xda));
      P.drawRoundedRect(QRectF(7 + Col * 6.4, 13 + Row * 4.4, 5, 3.3), 0.8, 0.8);
    }
}

}  // namespace

QPixmap BoxPicture(const QString& Name, int Size, qreal DevicePixelRatio) {
  void (*Draw)(QPainter&) = nullptr;
  if (Name == QStringLiteral("Info32")) Draw = DrawInfo;
  if (Name == QStringLiteral("Warning32")) Draw = DrawWarning;
  if (Name == QStringLiteral("Question32")) Draw = DrawQuestion;
  if (Name == QStringLiteral("Abacon32")) Draw = DrawCalculator;
  if (!Draw || Size <= 0) return {};

  QPixmap Picture(QSize(Size, Size) * DevicePixelRatio);
  Picture.setDevicePixelRatio(DevicePixelRatio);
  Picture.fill(Qt::transparent);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing);
  P.setRenderHint(QPainter::TextAntialiasing);
  P.scale(Size / Grid, Size / Grid);
  Draw(P);
  return Picture;
}
