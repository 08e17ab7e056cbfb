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

// Both the C library routine and the calculator's writers get this count, so each produces six
// fractional digits and the two timings cover the same output.
constexpr int decimals = 6;

// Calculator-like values: a mix of magnitudes from 1E-6 to 1E12, both signs, some integers.
const std::vector<Extended>& values() {
  // Built once, on the first call, and shared by every benchmark that follows.
  static const std::vector<Extended> list = [] {
    // A fixed seed gives every run the same 1024 values, so timings from two builds can be
    // compared.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 12);
    std::vector<Extended> result;
    for (int i = 0; i < 1024; ++i) {
      Extended value = static_cast<Extended>(mantissa(random));
      // The exponent moves one step toward zero per pass: exponent 3 multiplies mantissa 4.2 by
      // ten three times, giving 4200, and exponent -2 divides twice, giving 0.042.
      for (int e = exponent(random); e != 0; e += e > 0 ? -1 : 1) value = e > 0 ? value * 10 : value / 10;
      // Every eighth value (i = 0, 8, 16, …) is cut toward zero to a whole number; the sign step
      // below still applies, so i = 24 ends up a negative integer.
      if (i % 8 == 0) value = static_cast<Extended>(static_cast<long long>(value));
      if (i % 3 == 0) value = -value;
      result.push_back(value);
    }
    return result;
  }();
  return list;
}

// The same values as C-locale texts, for strtold, and as the calculator writes them.
const std::vector<std::string>& asciiTexts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> result;
    char buffer[128];
    for (Extended value : values()) {
      // The texts carry exactly the digits snprintf writes, so strtold and tryParseExtended read
      // identical input.
      std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
      result.emplace_back(buffer);
    }
    return result;
  }();
  return list;
}

const std::vector<QString>& texts() {
  static const std::vector<QString> list = [] {
    std::vector<QString> result;
    // Latin-1 decoding keeps the snprintf text character for character.
    for (const std::string& text : asciiTexts()) result.push_back(QString::fromLatin1(text));
    return result;
  }();
  return list;
}

void bm_SnprintfFixed(benchmark::State& state) {
  const auto& list = values();
  char buffer[128];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, list[i]));
    // Without this, only snprintf's return value would count as used, and the writes into the
    // buffer could be dropped.
    benchmark::ClobberMemory();
    // The index wraps back to 0 after 1024 values, so the loop cycles over the same list without a
    // modulo.
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_SnprintfFixed);

void bm_ExtendedToFixedStr(benchmark::State& state) {
  const auto& list = values();
  const FormatSettings settings;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(extendedToFixedStr(list[i], settings, decimals));
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_ExtendedToFixedStr);

void bm_ExtendedToGroupedStr(benchmark::State& state) {
  const auto& list = values();
  const FormatSettings settings;
  size_t i = 0;
  for (auto _ : state) {
    // With trailing zeros trimmed, this writer can produce shorter text than the fixed writer for
    // the same values.
    benchmark::DoNotOptimize(extendedToGroupedStr(list[i], settings, decimals, {.trimTrailingZeroes = true}));
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_ExtendedToGroupedStr);

void bm_FloatFormatterExtendedToStr(benchmark::State& state) {
  const auto& list = values();
  FloatFormatter formatter;
  formatter.setShowThousands(true);
  formatter.setTrimTrailingZeroes(true);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatter.extendedToStr(list[i]));
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_FloatFormatterExtendedToStr);

void bm_Strtold(benchmark::State& state) {
  const auto& list = asciiTexts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(list[i].c_str(), nullptr));
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_Strtold);

void bm_TryParseExtended(benchmark::State& state) {
  const auto& list = texts();
  const FormatSettings settings;
  size_t i = 0;
  for (auto _ : state) {
    Extended value;
    // Both the success flag and the parsed value are kept observable, so the parse cannot be
    // optimised away.
    benchmark::DoNotOptimize(tryParseExtended(list[i], settings, value));
    benchmark::DoNotOptimize(value);
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_TryParseExtended);

}  // namespace
