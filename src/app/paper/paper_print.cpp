/*
 * Prints the roll one line per row, filling each page and then starting the next. Every line is
 * right-aligned to a common column whose width is the widest line, capped at the printable width.
 * Margins from the preferences are in 96-dpi pixels and are scaled to the printer's resolution.
 * The result is the number of pages printed, 0 for an empty roll, or -1 when painting cannot
 * start.
 */
#include "app/paper/paper_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/data/preferences.h"
#include "app/paper/paper_model.h"

namespace {

// Resolution in which the margin preferences are measured.
constexpr qreal ScreenDpi = 96;

}  // namespace

PaperPrintSettings PaperPrintSettings::fromPreferences() {
  PaperPrintSettings settings;
  settings.fontName = Preferences.printerFontName;
  settings.fontSize = Preferences.printerFontSize;
  settings.marginTop = Preferences.marginTop;
  settings.marginBottom = Preferences.marginBottom;
  settings.marginLeft = Preferences.marginLeft;
  return settings;
}

int printPaperLines(QPrinter& printer, const PaperModel& model, const PaperPrintSettings& settings) {
  if (model.count() == 0) return 0;
  // Our own margins, measured from the paper's edges.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return -1;

  QFont font(settings.fontName);
  font.setPointSize(std::max(settings.fontSize, 1));
  painter.setFont(font);
  const QFontMetricsF metrics(painter.font(), &printer);

  // On a 600-dpi printer the scale is 6.25, so a margin of 20 becomes 125 device pixels.
  const qreal scale = printer.resolution() / ScreenDpi;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const qreal left = std::max(settings.marginLeft, 0) * scale;
  const qreal top = std::max(settings.marginTop, 0) * scale;
  const qreal bottom = paper.height() - std::max(settings.marginBottom, 0) * scale;
  const qreal spacing = metrics.lineSpacing();
  // At least one line is printed per page, even when the margins leave less room than one line.
  const qsizetype linesPerPage = std::max<qsizetype>(1, static_cast<qsizetype>((bottom - top) / spacing));
  const qreal maxWidth = std::max<qreal>(paper.width() - 2 * left, metrics.averageCharWidth());

  qreal column = 0;
  // Measuring stops once a line reaches the cap, because no wider column would be used.
  for (qsizetype row = 0; row < model.count() && column < maxWidth; ++row)
    column = std::max(column, metrics.horizontalAdvance(model.lineView(row).toString()));
  column = std::min(column, maxWidth);

  int pages = 1;
  for (qsizetype row = 0; row < model.count(); ++row) {
    const qsizetype onPage = row % linesPerPage;
    // A new page starts before each row that begins a page, except the first.
    if (row > 0 && onPage == 0) {
      printer.newPage();
      ++pages;
    }
    const QString Line = model.lineView(row).toString();
    // A blank line still takes its place on the page, but nothing is drawn for it.
    if (Line.isEmpty()) continue;
    const QString shown = metrics.elidedText(Line, Qt::ElideRight, column + 1);
    // The x position is the column's right edge minus the line's width, so all line ends line up
    // under each other.
    const qreal x = left + column - metrics.horizontalAdvance(shown);
    painter.drawText(QPointF(x, top + onPage * spacing + metrics.ascent()), shown);
  }
  painter.end();
  return pages;
}
