// Descriptive statistics over large lists: values streamed in one at a time (as the command
// line reads a file) and every result read once. Three shapes: the list computed as it stands
// (a sorted temporary copy), the list sorted in place first, and a recomputation of an already
// sorted list (switching the statistics type), which is the two passes alone.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "tools/desc_stats.h"

namespace {

// Normally distributed measurements with every tenth one repeated, so the mode search meets
// runs of equal values.
const std::vector<Extended>& Values(int64_t N) {
  static std::vector<Extended> Data;
  if (static_cast<int64_t>(Data.size()) < N) {
    std::mt19937_64 Generator(20240611);
    std::normal_distribution<double> Normal(1000.0, 25.0);
    Data.clear();
    Data.reserve(static_cast<size_t>(N));
    for (int64_t i = 0; i < N; ++i)
      Data.push_back(i % 10 == 9 ? Data.back() : static_cast<Extended>(Normal(Generator)));
  }
  return Data;
}

void ReadAll(TQorDescStats& Stats) {
  benchmark::DoNotOptimize(Stats.Mean());
  benchmark::DoNotOptimize(Stats.Median());
  benchmark::DoNotOptimize(Stats.Mode());
  benchmark::DoNotOptimize(Stats.Range());
  benchmark::DoNotOptimize(Stats.Variance());
  benchmark::DoNotOptimize(Stats.StdDev());
  benchmark::DoNotOptimize(Stats.Skew());
  benchmark::DoNotOptimize(Stats.Kurtosis());
  benchmark::DoNotOptimize(Stats.Quartile1());
  benchmark::DoNotOptimize(Stats.Quartile3());
  benchmark::DoNotOptimize(Stats.IQR());
}

void Fill(TQorDescStats& Stats, const std::vector<Extended>& Data, int64_t N) {
  for (int64_t i = 0; i < N; ++i) Stats.Add(Data[static_cast<size_t>(i)]);
}

void BM_DescStatsStreamAndCompute(benchmark::State& State) {
  const int64_t N = State.range(0);
  const std::vector<Extended>& Data = Values(N);
  for (auto _ : State) {
    TQorDescStats Stats;
    Fill(Stats, Data, N);
    ReadAll(Stats);
  }
  State.SetItemsProcessed(State.iterations() * N);
}

void BM_DescStatsStreamSortAndCompute(benchmark::State& State) {
  const int64_t N = State.range(0);
  const std::vector<Extended>& Data = Values(N);
  for (auto _ : State) {
    TQorDescStats Stats;
    Fill(Stats, Data, N);
    Stats.Sort();
    ReadAll(Stats);
  }
  State.SetItemsProcessed(State.iterations() * N);
}

void BM_DescStatsRecomputeSorted(benchmark::State& State) {
  const int64_t N = State.range(0);
  TQorDescStats Stats;
  Fill(Stats, Values(N), N);
  Stats.Sort();
  bool Population = false;
  for (auto _ : State) {
    Population = !Population;
    Stats.SetStatsType(Population ? stPopulation : stSample);
    ReadAll(Stats);
  }
  State.SetItemsProcessed(State.iterations() * N);
}

BENCHMARK(BM_DescStatsStreamAndCompute)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescStatsStreamSortAndCompute)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescStatsRecomputeSorted)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
