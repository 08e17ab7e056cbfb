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
const std::vector<Extended>& values(int64_t n) {
  static std::vector<Extended> data;
  if (static_cast<int64_t>(data.size()) < n) {
    std::mt19937_64 generator(20240611);
    std::normal_distribution<double> normal(1000.0, 25.0);
    data.clear();
    data.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
      data.push_back(i % 10 == 9 ? data.back() : static_cast<Extended>(normal(generator)));
  }
  return data;
}

void readAll(DescStats& stats) {
  benchmark::DoNotOptimize(stats.mean());
  benchmark::DoNotOptimize(stats.median());
  benchmark::DoNotOptimize(stats.mode());
  benchmark::DoNotOptimize(stats.Range());
  benchmark::DoNotOptimize(stats.variance());
  benchmark::DoNotOptimize(stats.stdDev());
  benchmark::DoNotOptimize(stats.skew());
  benchmark::DoNotOptimize(stats.kurtosis());
  benchmark::DoNotOptimize(stats.quartile1());
  benchmark::DoNotOptimize(stats.quartile3());
  benchmark::DoNotOptimize(stats.iqr());
}

void fill(DescStats& stats, const std::vector<Extended>& data, int64_t n) {
  for (int64_t i = 0; i < n; ++i) stats.add(data[static_cast<size_t>(i)]);
}

void bm_DescStatsStreamAndCompute(benchmark::State& state) {
  const int64_t n = state.range(0);
  const std::vector<Extended>& data = values(n);
  for (auto _ : state) {
    DescStats stats;
    fill(stats, data, n);
    readAll(stats);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void bm_DescStatsStreamSortAndCompute(benchmark::State& state) {
  const int64_t n = state.range(0);
  const std::vector<Extended>& data = values(n);
  for (auto _ : state) {
    DescStats stats;
    fill(stats, data, n);
    stats.sort();
    readAll(stats);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void bm_DescStatsRecomputeSorted(benchmark::State& state) {
  const int64_t n = state.range(0);
  DescStats stats;
  fill(stats, values(n), n);
  stats.sort();
  bool population = false;
  for (auto _ : state) {
    population = !population;
    stats.setStatsType(population ? stPopulation : stSample);
    readAll(stats);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(bm_DescStatsStreamAndCompute)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_DescStatsStreamSortAndCompute)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_DescStatsRecomputeSorted)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
