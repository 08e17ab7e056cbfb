// Throughput of the float writers and the number reader, each beside the C library routine
// that does the nearest job (snprintf "%.*Lf" and strtold) over the same values in the same run.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"

namespace {

constexpr int Decimals = 6;

// Calculator-like values: a mix of magnitudes from 1E-6 to 1E12, both signs, some integers.
const std::vector<Extended>& Values() {
  static const std::vector<Extended> List = [] {
    std::mt19937_64 Random(20240611);
    std::uniform_real_distribution<double> Mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> Exponent(-6, 12);
    std::vector<Extended> Result;
    for (int i = 0; i < 1024; ++i) {
      Extended Value = static_cast<Extended>(Mantissa(Random));
      for (int e = Exponent(Random); e != 0; e += e > 0 ? -1 : 1) Value = e > 0 ? Value * 10 : Value / 10;
      if (i % 8 == 0) Value = static_cast<Extended>(static_cast<long long>(Value));
      if (i % 3 == 0) Value = -Value;
      Result.push_back(Value);
    }
    return Result;
  }();
  return List;
}

// The same values as C-locale texts, for strtold, and as the calculator writes them.
const std::vector<std::string>& AsciiTexts() {
  static const std::vector<std::string> List = [] {
    std::vector<std::string> Result;
    char Buffer[128];
    for (Extended Value : Values()) {
      std::snprintf(Buffer, sizeof Buffer, "%.*Lf", Decimals, Value);
      Result.emplace_back(Buffer);
    }
    return Result;
  }();
  return List;
}

const std::vector<QString>& Texts() {
  static const std::vector<QString> List = [] {
    std::vector<QString> Result;
    for (const std::string& Text : AsciiTexts()) Result.push_back(QString::fromLatin1(Text));
    return Result;
  }();
  return List;
}

void BM_SnprintfFixed(benchmark::State& State) {
  const auto& List = Values();
  char Buffer[128];
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(std::snprintf(Buffer, sizeof Buffer, "%.*Lf", Decimals, List[i]));
    benchmark::ClobberMemory();
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SnprintfFixed);

void BM_ExtendedToFixedStr(benchmark::State& State) {
  const auto& List = Values();
  const TFormatSettings Settings;
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(ExtendedToFixedStr(List[i], Settings, Decimals));
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_ExtendedToFixedStr);

void BM_ExtendedToGroupedStr(benchmark::State& State) {
  const auto& List = Values();
  const TFormatSettings Settings;
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(ExtendedToGroupedStr(List[i], Settings, Decimals, {.TrimTrailingZeroes = true}));
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_ExtendedToGroupedStr);

void BM_FloatFormatterExtendedToStr(benchmark::State& State) {
  const auto& List = Values();
  TQorFloatFormatter Formatter;
  Formatter.SetShowThousands(true);
  Formatter.SetTrimTrailingZeroes(true);
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Formatter.ExtendedToStr(List[i]));
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FloatFormatterExtendedToStr);

void BM_Strtold(benchmark::State& State) {
  const auto& List = AsciiTexts();
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(std::strtold(List[i].c_str(), nullptr));
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_Strtold);

void BM_TryParseExtended(benchmark::State& State) {
  const auto& List = Texts();
  const TFormatSettings Settings;
  size_t i = 0;
  for (auto _ : State) {
    Extended Value;
    benchmark::DoNotOptimize(TryParseExtended(List[i], Settings, Value));
    benchmark::DoNotOptimize(Value);
    if (++i == List.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_TryParseExtended);

}  // namespace
