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

double Seconds(std::chrono::steady_clock::time_point Since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

long PeakKiB() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}

int LoadFile(const char* Name) {
  const auto Start = std::chrono::steady_clock::now();
  TStatsColumn Column = LoadStatsColumnFile(QString::fromLocal8Bit(Name), {});
  if (!Column.Error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(Column.Error));
    return 1;
  }
  const double Read = Seconds(Start);
  TQorDescStats Stats;
  Stats.Assign(std::move(Column.Values));
  Stats.Sort();
  const double Sorted = Seconds(Start);
  // Every figure the dialog shows, and its chart, as the dialog works them out.
  const Extended Figures[] = {Stats.Sum(),       Stats.SumSq(), Stats.Mean(),       Stats.Minimum(),
                              Stats.Maximum(),   Stats.Range(), Stats.Median(),     Stats.Quartile1(),
                              Stats.Quartile3(), Stats.IQR(),   Stats.FenceLower(), Stats.FenceUpper()};
  const std::optional<Extended> Maybe[] = {Stats.Mode(), Stats.Variance(), Stats.StdDev(), Stats.Skew(),
                                           Stats.Kurtosis()};
  const TStatsChartData Chart = MakeStatsChartData(Stats);
  const double Total = Seconds(Start);
  std::printf("values %lld  read %.3f s  sort %.3f s  statistics %.3f s  total %.3f s  peak %ld KiB\n",
              static_cast<long long>(Stats.NoValues()), Read, Sorted - Read, Total - Sorted, Total,
              PeakKiB());
  // In full, so that two builds can be compared figure for figure.
  for (const Extended F : Figures) std::printf("%.21Lg ", F);
  for (const std::optional<Extended>& F : Maybe) {
    if (!F)
      std::printf("null ");
    else
      std::printf("%.21Lg ", *F);
  }
  std::printf("modal %lld bins", static_cast<long long>(Stats.ModalFreq()));
  for (const int64_t Count : Chart.Counts) std::printf(" %lld", static_cast<long long>(Count));
  std::printf(" outliers %lld %lld\n", static_cast<long long>(Chart.OutliersLow),
              static_cast<long long>(Chart.OutliersHigh));
  return 0;
}

int GuiStall(int Argc, char** Argv, long long Count) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  TQorFormatter Formatter;
  TQorDescStats Stats;
  std::mt19937_64 Random(7);
  std::normal_distribution<double> Normal(1000, 250);
  QStringList Lines;
  for (long long i = 0; i < Count; ++i) Lines << QString::number(Normal(Random), 'f', 6);
  TDescStatsForm Form(Stats, {&Formatter, nullptr});
  Form.show();
  QByteArray Text = Lines.join(u'\n').toUtf8();
  // The values go in as a pasted column would; Compute then reads them again from the object.
  const auto Start = std::chrono::steady_clock::now();
  QElapsedTimer Gap;
  qint64 Longest = 0;
  QTimer Tick;
  Tick.setInterval(1);
  QObject::connect(&Tick, &QTimer::timeout, [&] { Longest = std::max(Longest, Gap.restart()); });
  Gap.start();
  Tick.start();
  TStatsColumn Column = ReadStatsColumn(Text, {});
  Stats.Assign(std::move(Column.Values));  // unsorted: Compute sorts on its worker
  Longest = 0;
  Gap.restart();
  Form.Compute();
  const double Total = Seconds(Start);
  std::printf("compute over %lld listed values: %.3f s, longest stall of the window's thread %lld ms\n",
              Count, Total, static_cast<long long>(Longest));
  return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc == 3 && QByteArray(Argv[1]) == "--gui") return GuiStall(Argc, Argv, std::atoll(Argv[2]));
  if (Argc != 2) {
    std::fprintf(stderr, "usage: bench_stats_load FILE | --gui N\n");
    return 2;
  }
  return LoadFile(Argv[1]);
}
