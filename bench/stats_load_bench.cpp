// Loads one column of numbers from a text file into the statistics object and computes every
// statistic, as the statistics dialog does (on its worker thread); then, with --gui, measures
// the longest stall of the window's thread while the dialog computes a list of values.
//
//   bench_stats_load FILE            seconds to read, sort and compute; peak memory
//   bench_stats_load --gui N         the dialog over N values: the longest gap between two ticks
//                                    of a 1 ms timer on the window's thread during Compute
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <random>

#include "app/dialogs/desc_stats_chart.h"
#include "app/dialogs/desc_stats_form.h"
#include "app/dialogs/desc_stats_load.h"
#include "format/formatter_component.h"
#include "tools/desc_stats.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int loadFile(const char* name) {
  const auto start = std::chrono::steady_clock::now();
  StatsColumn column = loadStatsColumnFile(QString::fromLocal8Bit(name), {});
  if (!column.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(column.error));
    return 1;
  }
  const double read = seconds(start);
  DescStats stats;
  stats.assign(std::move(column.values));
  stats.sort();
  const double sorted = seconds(start);
  // Every figure the dialog shows, and its chart, as the dialog works them out.
  const Extended figures[] = {stats.sum(),       stats.sumSq(), stats.mean(),       stats.minimum(),
                              stats.maximum(),   stats.Range(), stats.median(),     stats.quartile1(),
                              stats.quartile3(), stats.iqr(),   stats.fenceLower(), stats.fenceUpper()};
  const std::optional<Extended> maybe[] = {stats.mode(), stats.variance(), stats.stdDev(), stats.skew(),
                                           stats.kurtosis()};
  const StatsChartData chart = makeStatsChartData(stats);
  const double total = seconds(start);
  std::printf("values %lld  read %.3f s  sort %.3f s  statistics %.3f s  total %.3f s  peak %ld KiB\n",
              static_cast<long long>(stats.noValues()), read, sorted - read, total - sorted, total,
              peakKiB());
  // In full, so that two builds can be compared figure for figure.
  for (const Extended f : figures) std::printf("%.21Lg ", f);
  for (const std::optional<Extended>& f : maybe) {
    if (!f)
      std::printf("null ");
    else
      std::printf("%.21Lg ", *f);
  }
  std::printf("modal %lld bins", static_cast<long long>(stats.modalFreq()));
  for (const int64_t count : chart.counts) std::printf(" %lld", static_cast<long long>(count));
  std::printf(" outliers %lld %lld\n", static_cast<long long>(chart.outliersLow),
              static_cast<long long>(chart.outliersHigh));
  return 0;
}

int guiStall(int argc, char** argv, long long count) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Formatter formatter;
  DescStats stats;
  std::mt19937_64 random(7);
  std::normal_distribution<double> normal(1000, 250);
  QStringList lines;
  for (long long i = 0; i < count; ++i) lines << QString::number(normal(random), 'f', 6);
  DescStatsForm form(stats, {&formatter, nullptr});
  form.show();
  QByteArray text = lines.join(u'\n').toUtf8();
  // The values go in as a pasted column would; Compute then reads them again from the object.
  const auto start = std::chrono::steady_clock::now();
  QElapsedTimer gap;
  qint64 longest = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
  gap.start();
  tick.start();
  StatsColumn column = readStatsColumn(text, {});
  stats.assign(std::move(column.values));  // unsorted: Compute sorts on its worker
  longest = 0;
  gap.restart();
  form.compute();
  const double total = seconds(start);
  std::printf("compute over %lld listed values: %.3f s, longest stall of the window's thread %lld ms\n",
              count, total, static_cast<long long>(longest));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--gui") return guiStall(argc, argv, std::atoll(argv[2]));
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_stats_load FILE | --gui N\n");
    return 2;
  }
  return loadFile(argv[1]);
}
