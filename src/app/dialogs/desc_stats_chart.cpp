/*
 * Turns a sorted DescStats into a StatsChartData: bin counts, quartiles, whiskers and outlier
 * counts, each bin edge and fence found by a binary search over the sorted values. DescStatsChart
 * stores that data and paints it: histogram bars in the upper part and a box plot below, both on
 * the same value axis from low to high. makeStatsChartData returns empty data when there are no
 * values or the list is not sorted, and an empty chart draws only its frame.
 */
#include "desc_stats_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "tools/desc_stats.h"

namespace {

// The first index in [From, To) of the ascending values whose value is not below Edge
// (Inclusive: above Edge).
template <typename TValueAt>
int64_t partition(const TValueAt& valueAt, int64_t from, int64_t to, Extended edge, bool inclusive) {
  // A lower bound when inclusive is false and an upper bound when it is true. For 1, 2, 2, 3 and
  // an edge of 2, the results are 1 and 3.
  while (from < to) {
    const int64_t middle = from + (to - from) / 2;
    const Extended v = valueAt(middle);
    if (v < edge || (inclusive && v == edge))
      from = middle + 1;
    else
      to = middle;
  }
  return from;
}

}  // namespace

int statsChartBins(int64_t n) {
  // For n=100, log2 is about 6.64, which rounds up to 7, giving 8 bins. For ten million values it
  // gives 25, so the cap of 40 only bites for enormous lists.
  if (n <= 1) return 1;
  const int bins = static_cast<int>(std::ceil(std::log2(static_cast<double>(n)))) + 1;
  return std::clamp(bins, 1, 40);
}

StatsChartData makeStatsChartData(DescStats& stats) {
  StatsChartData data;
  const int64_t n = stats.noValues();
  if (n <= 0 || !stats.sorted()) return data;
  // Positions passed to valueAt count from the first non-null value.
  const int64_t first = stats.storedCount() - n;  // nulls lead a sorted list
  const auto valueAt = [&stats, first](int64_t i) { return stats.valueAt(first + i); };
  data.low = stats.minimum();
  data.high = stats.maximum();
  data.quartile1 = stats.quartile1();
  data.median = stats.median();
  data.quartile3 = stats.quartile3();
  const Extended fenceLow = stats.fenceLower();
  const Extended fenceHigh = stats.fenceUpper();
  // Together the two searches give [insideFrom, insideTo), the values inside both fences with the
  // fences themselves included.
  const int64_t insideFrom = partition(valueAt, 0, n, fenceLow, false);
  const int64_t insideTo = partition(valueAt, 0, n, fenceHigh, true);
  data.outliersLow = insideFrom;
  data.outliersHigh = n - insideTo;
  // When no value lies inside the fences, each whisker falls back to its quartile.
  data.whiskerLow = insideFrom < insideTo ? valueAt(insideFrom) : data.quartile1;
  data.whiskerHigh = insideFrom < insideTo ? valueAt(insideTo - 1) : data.quartile3;

  // When every value is equal the width is zero, so only a single bin is used.
  const int bins = data.high > data.low ? statsChartBins(n) : 1;
  data.counts.assign(static_cast<size_t>(bins), 0);
  const Extended width = (data.high - data.low) / bins;
  int64_t start = 0;
  for (int b = 0; b < bins; ++b) {
    // Bin b takes the values below low + width·(b+1), searching on from where the last bin
    // stopped. The last bin takes the rest, which keeps the maximum in it. With low 0, high 10 and
    // 4 bins, the value 2.5 falls in bin 1.
    const int64_t stop = b == bins - 1 ? n : partition(valueAt, start, n, data.low + width * (b + 1), false);
    data.counts[static_cast<size_t>(b)] = stop - start;
    start = stop;
  }
  return data;
}

DescStatsChart::DescStatsChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatsChart"));
  setMinimumSize(160, 140);
}

void DescStatsChart::setData(StatsChartData data) {
  m_data = std::move(data);
  update();
}

void DescStatsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.base());
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (m_data.empty()) return;

  const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
  // The box takes at most 36 pixels, or a quarter of the area when that is smaller; the bars get
  // the rest above it, less a 6-pixel gap.
  const qreal boxHeight = std::min<qreal>(36, area.height() / 4);
  const QRectF bars(area.left(), area.top(), area.width(), area.height() - boxHeight - 6);
  const QRectF box(area.left(), bars.bottom() + 6, area.width(), boxHeight);
  const Extended span = m_data.high - m_data.low;
  // Positions along the value axis; one value alone sits in the middle.
  const auto x = [&](Extended v) {
    const double share = span > 0 ? static_cast<double>((v - m_data.low) / span) : 0.5;
    return area.left() + share * area.width();
  };

  // The counts are not empty here, because empty data has already returned.
  const int64_t most = *std::max_element(m_data.counts.begin(), m_data.counts.end());
  const qreal barWidth = bars.width() / static_cast<qreal>(m_data.counts.size());
  painter.setPen(colours.color(QPalette::Dark));
  painter.setBrush(colours.color(QPalette::Highlight));
  for (size_t b = 0; b < m_data.counts.size(); ++b) {
    // Bar heights are scaled to the tallest bar, so the fullest bin fills the bar area.
    const qreal height = most > 0 ? bars.height() * static_cast<qreal>(m_data.counts[b]) / most : 0;
    painter.drawRect(QRectF(bars.left() + b * barWidth, bars.bottom() - height, barWidth, height));
  }

  const qreal middle = box.center().y();
  painter.setPen(QPen(colours.color(QPalette::Text), 1));
  painter.drawLine(QPointF(x(m_data.whiskerLow), middle), QPointF(x(m_data.quartile1), middle));
  painter.drawLine(QPointF(x(m_data.quartile3), middle), QPointF(x(m_data.whiskerHigh), middle));
  // The end caps span the middle half of the box's height.
  for (const Extended end : {m_data.whiskerLow, m_data.whiskerHigh})
    painter.drawLine(QPointF(x(end), box.top() + box.height() / 4),
                     QPointF(x(end), box.bottom() - box.height() / 4));
  painter.setBrush(colours.color(QPalette::AlternateBase));
  painter.drawRect(
      QRectF(QPointF(x(m_data.quartile1), box.top()), QPointF(x(m_data.quartile3), box.bottom())));
  painter.setPen(QPen(colours.color(QPalette::Text), 2));
  painter.drawLine(QPointF(x(m_data.median), box.top()), QPointF(x(m_data.median), box.bottom()));
  // Outliers: a mark at each end of the axis that has some.
  painter.setBrush(colours.color(QPalette::Text));
  // A low outlier means the minimum lies below the lower fence, so the mark is drawn at the
  // minimum.
  if (m_data.outliersLow > 0) painter.drawEllipse(QPointF(x(m_data.low), middle), 2, 2);
  if (m_data.outliersHigh > 0) painter.drawEllipse(QPointF(x(m_data.high), middle), 2, 2);
}
