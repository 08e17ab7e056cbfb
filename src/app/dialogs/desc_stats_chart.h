#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "foundation/extended.h"

class TQorDescStats;

// What the statistics chart draws, worked out once per computation: a histogram of equal-width
// bins from the smallest to the largest value (each bin holds its lower edge, the last one its
// upper edge too) and a box plot of the quartiles, the median and the whiskers, which reach the
// most extreme values inside Tukey's fences. Values beyond the fences are counted as outliers.
struct TStatsChartData {
  std::vector<int64_t> Counts;
  Extended Low = 0;
  Extended High = 0;
  Extended Quartile1 = 0;
  Extended Median = 0;
  Extended Quartile3 = 0;
  Extended WhiskerLow = 0;
  Extended WhiskerHigh = 0;
  int64_t OutliersLow = 0;
  int64_t OutliersHigh = 0;

  bool Empty() const { return Counts.empty(); }
};

// The bins Sturges' rule gives for N values (log2 N + 1, rounded up), at most 40.
int StatsChartBins(int64_t N);

// The chart of a sorted statistics object (as the dialog leaves it after computing); empty
// without values. Each bin edge is found by a binary search, so ten million values cost no more
// than a few dozen lookups.
TStatsChartData MakeStatsChartData(TQorDescStats& Stats);

// The histogram above the box plot, painted from the data alone.
class TDescStatsChart : public QWidget {
 public:
  explicit TDescStatsChart(QWidget* Parent = nullptr);

  void SetData(TStatsChartData Data);
  const TStatsChartData& Data() const { return FData; }

  QSize sizeHint() const override { return {220, 180}; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TStatsChartData FData;
};
