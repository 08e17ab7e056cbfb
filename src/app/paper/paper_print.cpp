#include "app/paper/paper_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/data/preferences.h"
#include "app/paper/paper_model.h"

namespace {

constexpr qreal ScreenDpi = 96;

}  // namespace

PaperPrintSettings PaperPrintSettings::FromPreferences() {
  PaperPrintSettings Settings;
  Settings.FontName = Preferences.PrinterFontName;
  Settings.FontSize = Preferences.PrinterFontSize;
  Settings.MarginTop = Preferences.MarginTop;
  Settings.MarginBottom = Preferences.MarginBottom;
  Settings.MarginLeft = Preferences.MarginLeft;
  return Settings;
}

int PrintPaperLines(QPrinter& Printer, const PaperModel& Model, const PaperPrintSettings& Settings) {
  if (Model.count() == 0) return 0;
  // Our own margins, measured from the paper's edges.
  Printer.setFullPage(true);
  QPainter Painter;
  if (!Painter.begin(&Printer)) return -1;

  QFont Font(Settings.FontName);
  Font.setPointSize(std::max(Settings.FontSize, 1));
  Painter.setFont(Font);
  const QFontMetricsF Metrics(Painter.font(), &Printer);

  const qreal Scale = Printer.resolution() / ScreenDpi;
  const QRectF Paper = Printer.paperRect(QPrinter::DevicePixel);
  const qreal Left = std::max(Settings.MarginLeft, 0) * Scale;
  const qreal Top = std::max(Settings.MarginTop, 0) * Scale;
  const qreal Bottom = Paper.height() - std::max(Settings.MarginBottom, 0) * Scale;
  const qreal Spacing = Metrics.lineSpacing();
  const qsizetype LinesPerPage = std::max<qsizetype>(1, static_cast<qsizetype>((Bottom - Top) / Spacing));
  const qreal MaxWidth = std::max<qreal>(Paper.width() - 2 * Left, Metrics.averageCharWidth());

  qreal Column = 0;
  for (qsizetype Row = 0; Row < Model.count() && Column < MaxWidth; ++Row)
    Column = std::max(Column, Metrics.horizontalAdvance(Model.lineView(Row).toString()));
  Column = std::min(Column, MaxWidth);

  int Pages = 1;
  for (qsizetype Row = 0; Row < Model.count(); ++Row) {
    const qsizetype OnPage = Row % LinesPerPage;
    if (Row > 0 && OnPage == 0) {
      Printer.newPage();
      ++Pages;
    }
    const QString Line = Model.lineView(Row).toString();
    if (Line.isEmpty()) continue;
    const QString Shown = Metrics.elidedText(Line, Qt::ElideRight, Column + 1);
    const qreal X = Left + Column - Metrics.horizontalAdvance(Shown);
    Painter.drawText(QPointF(X, Top + OnPage * Spacing + Metrics.ascent()), Shown);
  }
  Painter.end();
  return Pages;
}
