#include "desc_stats_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "tools/desc_stats.h"

namespace {

// The first index in [From, To) of the ascending values whose value is not below Edge
// (Inclusive: above Edge).
template <typename TValueAt>
int64_t Partition(const TValueAt& ValueAt, int64_t From, int64_t To, Extended Edge, bool Inclusive) {
  while (From < To) {
    const int64_t Middle = From + (To - From) / 2;
    const Extended V = ValueAt(Middle);
    if (V < Edge || (Inclusive && V == Edge))
      From = Middle + 1;
    else
      To = Middle;
  }
  return From;
}

}  // namespace

int StatsChartBins(int64_t N) {
  if (N <= 1) return 1;
  const int Bins = static_cast<int>(std::ceil(std::log2(static_cast<double>(N)))) + 1;
  return std::clamp(Bins, 1, 40);
}

TStatsChartData MakeStatsChartData(TQorDescStats& Stats) {
  TStatsChartData Data;
  const int64_t N = Stats.NoValues();
  if (N <= 0 || !Stats.Sorted()) return Data;
  const int64_t First = Stats.StoredCount() - N;  // nulls lead a sorted list
  const auto ValueAt = [&Stats, First](int64_t i) { return Stats.ValueAt(First + i); };
  Data.Low = Stats.Minimum();
  Data.High = Stats.Maximum();
  Data.Quartile1 = Stats.Quartile1();
  Data.Median = Stats.Median();
  Data.Quartile3 = Stats.Quartile3();
  const Extended FenceLow = Stats.FenceLower();
  const Extended FenceHigh = Stats.FenceUpper();
  const int64_t InsideFrom = Partition(ValueAt, 0, N, FenceLow, false);
  const int64_t InsideTo = Partition(ValueAt, 0, N, FenceHigh, true);
  Data.OutliersLow = InsideFrom;
  Data.OutliersHigh = N - InsideTo;
  Data.WhiskerLow = InsideFrom < InsideTo ? ValueAt(InsideFrom) : Data.Quartile1;
  Data.WhiskerHigh = InsideFrom < InsideTo ? ValueAt(InsideTo - 1) : Data.Quartile3;

  const int Bins = Data.High > Data.Low ? StatsChartBins(N) : 1;
  Data.Counts.assign(static_cast<size_t>(Bins), 0);
  const Extended Width = (Data.High - Data.Low) / Bins;
  int64_t Start = 0;
  for (int b = 0; b < Bins; ++b) {
    const int64_t Stop = b == Bins - 1 ? N : Partition(ValueAt, Start, N, Data.Low + Width * (b + 1), false);
    Data.Counts[static_cast<size_t>(b)] = Stop - Start;
    Start = Stop;
  }
  return Data;
}

TDescStatsChart::TDescStatsChart(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("StatsChart"));
  setMinimumSize(160, 140);
}

void TDescStatsChart::SetData(TStatsChartData Data) {
  FData = std::move(Data);
  update();
}

void TDescStatsChart::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const QPalette& Colours = palette();
  Painter.fillRect(rect(), Colours.base());
  Painter.setPen(Colours.color(QPalette::Mid));
  Painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (FData.Empty()) return;

  const QRectF Area = QRectF(rect()).adjusted(8, 8, -8, -8);
  const qreal BoxHeight = std::min<qreal>(36, Area.height() / 4);
  const QRectF Bars(Area.left(), Area.top(), Area.width(), Area.height() - BoxHeight - 6);
  const QRectF Box(Area.left(), Bars.bottom() + 6, Area.width(), BoxHeight);
  const Extended Span = FData.High - FData.Low;
  // Positions along the value axis; one value alone sits in the middle.
  const auto X = [&](Extended V) {
    const double Share = Span > 0 ? static_cast<double>((V - FData.Low) / Span) : 0.5;
    return Area.left() + Share * Area.width();
  };

  const int64_t Most = *std::max_element(FData.Counts.begin(), FData.Counts.end());
  const qreal BarWidth = Bars.width() / static_cast<qreal>(FData.Counts.size());
  Painter.setPen(Colours.color(QPalette::Dark));
  Painter.setBrush(Colours.color(QPalette::Highlight));
  for (size_t b = 0; b < FData.Counts.size(); ++b) {
    const qreal Height = Most > 0 ? Bars.height() * static_cast<qreal>(FData.Counts[b]) / Most : 0;
    Painter.drawRect(QRectF(Bars.left() + b * BarWidth, Bars.bottom() - Height, BarWidth, Height));
  }

  const qreal Middle = Box.center().y();
  Painter.setPen(QPen(Colours.color(QPalette::Text), 1));
  Painter.drawLine(QPointF(X(FData.WhiskerLow), Middle), QPointF(X(FData.Quartile1), Middle));
  Painter.drawLine(QPointF(X(FData.Quartile3), Middle), QPointF(X(FData.WhiskerHigh), Middle));
  for (const Extended End : {FData.WhiskerLow, FData.WhiskerHigh})
    Painter.drawLine(QPointF(X(End), Box.top() + Box.height() / 4),
                     QPointF(X(End), Box.bottom() - Box.height() / 4));
  Painter.setBrush(Colours.color(QPalette::AlternateBase));
  Painter.drawRect(QRectF(QPointF(X(FData.Quartile1), Box.top()), QPointF(X(FData.Quartile3), Box.bottom())));
  Painter.setPen(QPen(Colours.color(QPalette::Text), 2));
  Painter.drawLine(QPointF(X(FData.Median), Box.top()), QPointF(X(FData.Median), Box.bottom()));
  // Outliers: a mark at each end of the axis that has some.
  Painter.setBrush(Colours.color(QPalette::Text));
  if (FData.OutliersLow > 0) Painter.drawEllipse(QPointF(X(FData.Low), Middle), 2, 2);
  if (FData.OutliersHigh > 0) Painter.drawEllipse(QPointF(X(FData.High), Middle), 2, 2);
}
