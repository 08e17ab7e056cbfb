#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "foundation/extended.h"

class DescStats;

// What the statistics chart draws, worked out once per computation: a histogram of equal-width
// bins from the smallest to the largest value (each bin holds its lower edge, the last one its
// upper edge too) and a box plot of the quartiles, the median and the whiskers, which reach the
// most extreme values inside Tukey's fences. Values beyond the fences are counted as outliers.
struct StatsChartData {
  std::vector<int64_t> counts;
  Extended low = 0;
  Extended high = 0;
  Extended quartile1 = 0;
  Extended median = 0;
  Extended quartile3 = 0;
  Extended whiskerLow = 0;
  Extended whiskerHigh = 0;
  int64_t outliersLow = 0;
  int64_t outliersHigh = 0;

  bool empty() const { return counts.empty(); }
};

// The bins Sturges' rule gives for N values (log2 N + 1, rounded up), at most 40.
int statsChartBins(int64_t n);

// The chart of a sorted statistics object (as the dialog leaves it after computing); empty
// without values. Each bin edge is found by a binary search, so ten million values cost no more
// than a few dozen lookups.
StatsChartData makeStatsChartData(DescStats& stats);

// The histogram above the box plot, painted from the data alone.
class DescStatsChart : public QWidget {
 public:
  explicit DescStatsChart(QWidget* parent = nullptr);

  void setData(StatsChartData data);
  const StatsChartData& data() const { return m_data; }

  QSize sizeHint() const override { return {220, 180}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatsChartData m_data;
};
