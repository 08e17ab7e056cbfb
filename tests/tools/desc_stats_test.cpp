/*
 * Tests for DescStats, which holds optional values and computes summary statistics from them on
 * demand. A null counts toward count but not toward noValues, and computed() reports whether
 * results are cached. Known data sets are traced through every statistic, under both the sample
 * and the population formulas and all three quartile methods, with checks on cancelling sums,
 * large offsets and values beyond the double range. Further cases cover nulls, resizing, a virtual
 * mode where onSetItem supplies each value, parsing lines of text, and the bucketed sort used for
 * long lists.
 */
#include "tools/desc_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "format/formatters.h"
#include "foundation/errors.h"
#include "test_support.h"

namespace {

void addAll(DescStats& stats, std::initializer_list<Extended> values) {
  for (const Extended v : values) stats.add(v);
}

// Copies the stored list in its current order through DescStats' iterator, nulls included.
std::vector<std::optional<Extended>> listed(const DescStats& stats) {
  std::vector<std::optional<Extended>> result;
  for (const std::optional<Extended>& v : stats) result.push_back(v);
  return result;
}

constexpr double close = 1E-12;

TEST(DescStats, SampleOfEightValues) {
  DescStats s;
  addAll(s, {9, 4, 5, 2, 4, 7, 4, 5});
  EXPECT_EQ(s.noValues(), 8);
  EXPECT_EQ(s.count(), 8);
  // The sum is 40, and the sum of squares is 81+16+25+4+16+49+16+25 = 232.
  EXPECT_EQ(s.sum(), 40);
  EXPECT_EQ(s.sumSq(), 232);
  EXPECT_EQ(s.mean(), 5);
  // Sorted, the values are 2,4,4,4,5,5,7,9, so the median is (4+5)/2 and 4 is the mode, occurring
  // 3 times.
  EXPECT_EQ(s.median(), 4.5L);
  EXPECT_EQ(s.mode().value(), 4);
  EXPECT_EQ(s.modalFreq(), 3);
  EXPECT_EQ(s.minimum(), 2);
  EXPECT_EQ(s.maximum(), 9);
  EXPECT_EQ(s.Range(), 7);
  // The squared deviations from 5 sum to 32, and the sample variance divides by n-1 = 7.
  EXPECT_NEAR(static_cast<double>(s.variance().value()), 32.0 / 7, close);
  EXPECT_NEAR(static_cast<double>(s.stdDev().value()), std::sqrt(32.0 / 7), close);
  // The sample skew is the population value 0.65625 times sqrt(n(n-1))/(n-2) = sqrt(56)/6.
  EXPECT_NEAR(static_cast<double>(s.skew().value()), 0.818487553, 1E-9);
  // The sample excess kurtosis is ((n+1)·g2 + 6)(n-1)/((n-2)(n-3)). With the population g2 =
  // -0.21875 this gives 4.03125·7/30 = 0.940625.
  EXPECT_NEAR(static_cast<double>(s.kurtosis().value()), 0.940625, close);
  EXPECT_EQ(s.quartile1(), 4);
  EXPECT_EQ(s.quartile3(), 6);
  EXPECT_EQ(s.iqr(), 2);
  // The fences lie 1.5 IQRs outside the quartiles: 4 - 1.5·2 = 1 and 6 + 3 = 9.
  EXPECT_EQ(s.fenceLower(), 1);
  EXPECT_EQ(s.fenceUpper(), 9);
  EXPECT_TRUE(s.computed());
  // Computing worked on a copy: the list keeps the order it was given.
  EXPECT_FALSE(s.sorted());
  EXPECT_EQ(listed(s).front().value(), 9);
}

TEST(DescStats, PopulationOfEightValues) {
  DescStats s;
  addAll(s, {2, 4, 4, 4, 5, 5, 7, 9});
  s.setStatsType(stPopulation);
  EXPECT_NEAR(static_cast<double>(s.variance().value()), 4, close);
  EXPECT_NEAR(static_cast<double>(s.stdDev().value()), 2, close);
  // The deviation cubes sum to 42, and 42/8 = 5.25. Dividing by the variance to the 1.5th gives
  // 5.25/4^1.5 = 0.65625.
  EXPECT_NEAR(static_cast<double>(s.skew().value()), 0.65625, close);
  // The fourth powers sum to 356. Then 356/8 = 44.5, 44.5/16 = 2.78125, and less 3 for excess
  // kurtosis that gives -0.21875.
  EXPECT_NEAR(static_cast<double>(s.kurtosis().value()), -0.21875, close);
  // Switching back recomputes at once.
  s.setStatsType(stSample);
  EXPECT_FALSE(s.computed());
  EXPECT_NEAR(static_cast<double>(s.variance().value()), 32.0 / 7, close);
}

struct QuartileCase {
  const char* name;
  std::vector<Extended> values;
  QuartileType method;
  Extended Q1, Q3;
};

// The default expectations fit Q1 at the 1-based position (n+2)/4 and Q3 at n+1 minus that,
// interpolated: 1.75 and 4.25 for five values. Inclusive places a quartile at (n-1)p+1 and
// exclusive at (n+1)p. With two values the exclusive position 0.75 falls before the first value,
// and both quartiles are then 0.
const QuartileCase QuartileCases[] = {
    {"default, eight values", {2, 4, 4, 4, 5, 5, 7, 9}, qtDefault, 4, 6},
    {"inclusive, eight values", {2, 4, 4, 4, 5, 5, 7, 9}, qtExcelInc, 4, 5.5L},
    {"exclusive, eight values", {2, 4, 4, 4, 5, 5, 7, 9}, qtExcelExc, 4, 6.5L},
    {"default, two values", {1, 3}, qtDefault, 1, 3},
    {"inclusive, two values", {1, 3}, qtExcelInc, 1.5L, 2.5L},
    {"exclusive, two values stay zero", {1, 3}, qtExcelExc, 0, 0},
    {"exclusive, three values", {1, 2, 3}, qtExcelExc, 1, 3},
    {"default, five values", {1, 2, 3, 4, 5}, qtDefault, 1.75L, 4.25L},
    {"inclusive, five values", {1, 2, 3, 4, 5}, qtExcelInc, 2, 4},
    {"exclusive, five values", {1, 2, 3, 4, 5}, qtExcelExc, 1.5L, 4.5L},
    {"one value, any method", {7}, qtExcelExc, 7, 7},
};

TEST(DescStats, Quartiles) {
  for (const QuartileCase& c : QuartileCases) {
    SCOPED_TRACE(c.name);
    DescStats s;
    for (const Extended v : c.values) s.add(v);
    s.setQuartileType(c.method);
    EXPECT_EQ(s.quartile1(), c.Q1);
    EXPECT_EQ(s.quartile3(), c.Q3);
    EXPECT_EQ(s.iqr(), c.Q3 - c.Q1);
    // The IQR and the lower fence must follow whichever quartile method is set.
    EXPECT_EQ(s.fenceLower(), c.Q1 - 1.5L * (c.Q3 - c.Q1));
  }
}

struct ModeCase {
  const char* name;
  std::vector<Extended> values;
  bool hasMode;
  Extended mode;
  int64_t freq;
};

// A tie for the longest run means no mode, yet modalFreq still reports that run's length; with no
// repeats it is 0. In the tolerance case 1 and 1 + 1E-19 form one run, and the larger value is
// reported as the mode.
const ModeCase ModeCases[] = {
    {"two runs of the same length tie", {1, 1, 2, 2}, false, 0, 2},
    {"no value repeats", {1, 2, 3}, false, 0, 0},
    {"a single value is its own mode", {7}, true, 7, 1},
    {"the longest run wins", {1, 1, 1, 2, 2, 3, 3}, true, 1, 3},
    {"the last run is judged too", {1, 2, 2, 3, 3, 3}, true, 3, 3},
    {"a last run that ties", {1, 1, 2, 3, 3}, false, 0, 2},
    {"only the last run repeats", {1, 2, 3, 3}, true, 3, 2},
    {"a longer run breaks an earlier tie", {1, 1, 2, 2, 3, 3, 3}, true, 3, 3},
    {"all values equal", {5, 5, 5}, true, 5, 3},
    {"values within the tolerance are one", {1, 1 + 1E-19L, 2}, true, 1 + 1E-19L, 2},
};

TEST(DescStats, Mode) {
  for (const ModeCase& c : ModeCases) {
    SCOPED_TRACE(c.name);
    DescStats s;
    for (const Extended v : c.values) s.add(v);
    const std::optional<Extended> mode = s.mode();
    EXPECT_EQ(mode.has_value(), c.hasMode);
    if (c.hasMode && mode.has_value()) {
      EXPECT_EQ(mode.value(), c.mode);
    }
    EXPECT_EQ(s.modalFreq(), c.freq);
  }
}

TEST(DescStats, ASingleValue) {
  DescStats s;
  s.add(7);
  EXPECT_EQ(s.mean(), 7);
  EXPECT_EQ(s.median(), 7);
  EXPECT_EQ(s.minimum(), 7);
  EXPECT_EQ(s.maximum(), 7);
  EXPECT_EQ(s.quartile1(), 7);
  EXPECT_EQ(s.quartile3(), 7);
  // With one value the sample formulas divide by n-1 = 0, so they yield no value; as a population
  // the variance is 0.
  EXPECT_FALSE(s.variance().has_value());
  EXPECT_FALSE(s.stdDev().has_value());
  EXPECT_FALSE(s.skew().has_value());
  EXPECT_FALSE(s.kurtosis().has_value());
  s.setStatsType(stPopulation);
  EXPECT_EQ(s.variance().value(), 0);
  EXPECT_EQ(s.stdDev().value(), 0);
  // Even as a population, skew has no value, because a variance of 0 leaves nothing to divide by.
  EXPECT_FALSE(s.skew().has_value());
}

// Skew needs at least three values and kurtosis at least four, matching the n-2 and n-3 in their
// sample formulas.
TEST(DescStats, TooFewValuesForSkewAndKurtosis) {
  DescStats s;
  addAll(s, {1, 2});
  EXPECT_FALSE(s.skew().has_value());
  EXPECT_FALSE(s.kurtosis().has_value());
  s.add(4);
  EXPECT_TRUE(s.skew().has_value());
  EXPECT_FALSE(s.kurtosis().has_value());
  s.add(8);
  EXPECT_TRUE(s.kurtosis().has_value());
}

TEST(DescStats, VarianceOfOneToFour) {
  DescStats s;
  addAll(s, {1, 2, 3, 4});
  EXPECT_NEAR(static_cast<double>(s.variance().value()), 5.0 / 3, close);
  s.setStatsType(stPopulation);
  // The deviations from 2.5 square to 2.25, 0.25, 0.25 and 2.25, summing to 5. That gives 5/3 as a
  // sample and exactly 5/4 = 1.25 as a population.
  EXPECT_EQ(s.variance().value(), 1.25L);
}

TEST(DescStats, EqualValuesHaveNoSpread) {
  // A value not exact in binary (0.1) and a very large one (-1E300) must still give a variance of
  // exactly 0, not a rounding residue.
  for (const Extended v : {5.0L, 0.1L, -1E300L, 0.0L}) {
    SCOPED_TRACE(static_cast<double>(v));
    DescStats s;
    for (int i = 0; i < 10; ++i) s.add(v);
    EXPECT_EQ(s.variance().value(), 0);
    EXPECT_EQ(s.stdDev().value(), 0);
    EXPECT_FALSE(s.skew().has_value());
    EXPECT_FALSE(s.kurtosis().has_value());
    EXPECT_EQ(s.mode().value(), v);
  }
}

// A variance beyond the range is not 0; the standard deviation, skew and kurtosis of the same
// values are within it.
TEST(DescStats, ASpreadBeyondTheRangeIsNotZero) {
  DescStats s;
  addAll(s, {1E4000L, 2E4000L, 3, 4E4000L});
  // The squared deviations, near 1E8000, exceed the largest 80-bit value, so the variance is
  // infinite and the finite standard deviation cannot be its square root. In units of 1E4000 the
  // deviations from 1.75 are -0.75, 0.25, -1.75 and 2.25; their squares sum to 8.75, and
  // sqrt(8.75/3) = 1.7078.
  EXPECT_FALSE(std::isfinite(s.variance().value()));
  // As 0, 1, 2 and 4 thousands of ten to the 4000th, less 3 that vanishes beside them.
  EXPECT_NEAR(static_cast<double>(s.stdDev().value() / 1E4000L), 1.707825127659933, 1E-15);
  EXPECT_NEAR(static_cast<double>(s.skew().value()), 0.7528371991317256, 1E-15);
  EXPECT_NEAR(static_cast<double>(s.kurtosis().value()), 12.0 / 35, 1E-15);
}

TEST(DescStats, ALargeOffsetDoesNotSwallowTheSpread) {
  DescStats s;
  // Shifting 1..4 by 1E12 must leave the results of 1..4 itself: population variance 1.25, skew 0,
  // and excess kurtosis 2.5625/1.5625 - 3 = -1.36.
  addAll(s, {1E12L + 1, 1E12L + 2, 1E12L + 3, 1E12L + 4});
  s.setStatsType(stPopulation);
  EXPECT_NEAR(static_cast<double>(s.variance().value()), 1.25, 1E-9);
  EXPECT_NEAR(static_cast<double>(s.skew().value()), 0, 1E-9);
  EXPECT_NEAR(static_cast<double>(s.kurtosis().value()), -1.36, 1E-9);
}

// Sums whose terms cancel: the compensation keeps what each addition lost, also when the term
// is the larger one.
TEST(DescStats, SumsKeepWhatCancellationLeaves) {
  struct SumCase {
    const char* name;
    std::vector<Extended> values;
    Extended sum;
  };
  // In an 80-bit sum the spacing near 1E20 is 8, so plain left-to-right addition would lose the 1
  // and give 5 instead of 6. In the last case it would lose the 0.5 and give 0.125.
  const SumCase cases[] = {
      {"a small value between two large ones that cancel", {1E20L, 1, -1E20L, 3, 2}, 6},
      {"far beyond the double range", {1E2400L, -1E2400L, 1}, 1},
      {"small values on both sides of a large pair", {-1E30L, 0.5L, 1E30L, 0.25L, -0.125L}, 0.625L},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(c.name);
    DescStats s;
    for (const Extended v : c.values) s.add(v);
    EXPECT_EQ(s.sum(), c.sum);
    EXPECT_EQ(s.mean(), c.sum / static_cast<Extended>(c.values.size()));
  }
}

// 1E15 plus small whole numbers: the mean's rounding (2^-15 here) is a large share of the
// deviations' cubes and fourth powers unless it is taken out. Expected values computed exactly
// with rational arithmetic.
TEST(DescStats, MomentsOfALargeOffset) {
  struct MomentCase {
    const char* name;
    StatsType type;
    Extended variance, skew, kurtosis;
  };
  const MomentCase cases[] = {
      {"sample", stSample, 70.476190476190476190476190476L, 1.7203752962690244634368958899L,
       3.1097257121986851716581446311L},
      {"population", stPopulation, 60.408163265306122448979591836L, 1.3272983570316841741235158479L,
       0.5457190467494521548575602629L},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    DescStats s;
    // The offsets sum to 55, so the mean is 1E15 + 55/7.
    for (const int k : {1, 2, 3, 4, 10, 10, 25}) s.add(1E15L + k);
    s.setStatsType(c.type);
    EXPECT_EQ(s.mean(), 1000000000000007.857142857142857142857L);
    const auto expectClose = [](Extended value, Extended expected) {
      EXPECT_NEAR(static_cast<double>((value - expected) / expected), 0, 1E-15);
    };
    expectClose(s.variance().value(), c.variance);
    expectClose(s.skew().value(), c.skew);
    expectClose(s.kurtosis().value(), c.kurtosis);
  }
}

TEST(DescStats, NoValues) {
  DescStats s;
  // With no values, mean and median fall back to 0, while mode and variance report no value.
  EXPECT_EQ(s.mean(), 0);
  EXPECT_EQ(s.median(), 0);
  EXPECT_EQ(s.noValues(), 0);
  EXPECT_FALSE(s.mode().has_value());
  EXPECT_FALSE(s.variance().has_value());
  EXPECT_FALSE(s.computed());

  // Nulls alone are no values either.
  s.add(std::optional<Extended>());
  // count includes nulls; noValues counts only real values.
  EXPECT_EQ(s.count(), 1);
  EXPECT_EQ(s.noValues(), 0);
  EXPECT_FALSE(s.computed());
}

TEST(DescStats, NullsTakeNoPartAndSortFirst) {
  DescStats s;
  s.add(5);
  s.add(std::optional<Extended>());
  s.add(1);
  s.add(std::nullopt);
  s.add(3);
  EXPECT_EQ(s.count(), 5);
  // Nulls are skipped, so the mean is (5+1+3)/3 = 3.
  EXPECT_EQ(s.mean(), 3);
  EXPECT_EQ(s.noValues(), 3);
  EXPECT_FALSE(listed(s)[1].has_value());

  s.sort();
  EXPECT_TRUE(s.sorted());
  const std::vector<std::optional<Extended>> sorted = listed(s);
  ASSERT_EQ(sorted.size(), 5u);
  EXPECT_FALSE(sorted[0].has_value());
  EXPECT_FALSE(sorted[1].has_value());
  EXPECT_EQ(sorted[2].value(), 1);
  EXPECT_EQ(sorted[3].value(), 3);
  EXPECT_EQ(sorted[4].value(), 5);
  EXPECT_EQ(s.mean(), 3);
  EXPECT_EQ(s.median(), 3);

  // Adding clears the sorted state.
  s.add(10);
  EXPECT_FALSE(s.sorted());
  // The new value is counted: the median of 1, 3, 5 and 10 is (3+5)/2 = 4.
  EXPECT_EQ(s.median(), 4);
}

TEST(DescStats, CountPadsWithNullsAndCuts) {
  DescStats s;
  addAll(s, {1, 2});
  // Growing the count pads with nulls; shrinking it keeps the first values, here only 1.
  s.setCount(4);
  EXPECT_EQ(s.count(), 4);
  EXPECT_FALSE(s.item(3).has_value());
  EXPECT_EQ(s.noValues(), 2);
  s.setCount(1);
  EXPECT_EQ(s.count(), 1);
  EXPECT_EQ(s.mean(), 1);
  s.sort();
  EXPECT_EQ(listed(s).size(), 1u);
  EXPECT_EQ(s.mean(), 1);
  s.clear();
  EXPECT_EQ(s.count(), 0);
  EXPECT_EQ(s.noValues(), 0);
}

TEST(DescStats, NaNIsRefused) {
  DescStats s;
  EXPECT_EQ(testsupport::mathErrorOf([&] { s.add(std::numeric_limits<Extended>::quiet_NaN()); }),
            "Invalid Value");
  // The refused NaN is not stored.
  EXPECT_EQ(s.count(), 0);
}

TEST(DescStats, VirtualModeTakesValuesInTheOrderSupplied) {
  DescStats s;
  s.add(100);  // the stored list is not used in virtual mode
  const std::vector<Extended> supplied = {3, 1, 2, 2, 9};
  int calls = 0;
  s.onSetItem = [&](DescStats* sender, int64_t index, Extended& value) {
    EXPECT_EQ(sender, &s);
    // Each call passes the value as 0 for the callback to overwrite from its index.
    EXPECT_EQ(value, 0);
    ++calls;
    value = supplied[static_cast<size_t>(index)];
  };
  // In virtual mode setCount alone sets the length. The 100 added earlier plays no part, as the
  // maximum of 9 shows.
  s.setCount(5);
  EXPECT_EQ(s.count(), 5);
  EXPECT_EQ(s.median(), 2);  // the middle of the order supplied, not of the sorted values
  EXPECT_EQ(s.mode().value(), 2);
  EXPECT_EQ(s.mean(), 17.0L / 5);
  EXPECT_EQ(s.minimum(), 1);
  EXPECT_EQ(s.maximum(), 9);
  // Every reading fetches anew.
  const int afterFirst = calls;
  (void)s.mean();
  EXPECT_GT(calls, afterFirst);
}

// Once the formatter is destroyed, formatter() must return nullptr rather than the freed address.
TEST(DescStats, ForgetsADestroyedFormatter) {
  DescStats s;
  auto formatter = std::make_unique<FloatFormatter>();
  s.setFormatter(formatter.get());
  EXPECT_EQ(s.formatter(), formatter.get());
  formatter.reset();
  EXPECT_EQ(s.formatter(), nullptr);
}

TEST(DescStats, LinesOfText) {
  struct LinesCase {
    const char* name;
    const char* text;
    std::vector<Extended> values;
  };
  // Under the pinned C-locale settings, a comma groups thousands and a point is the decimal mark.
  const LinesCase cases[] = {
      {"an empty line between values is 0", "1\n\n3", {1, 0, 3}},
      {"a final line break starts no line", "1\n3\n", {1, 3}},
      {"Windows line ends", "1\r\n2\r\n", {1, 2}},
      {"thousands separators and exponents", "1,234.5\n1e3\n-2.5E-1", {1234.5L, 1000, -0.25L}},
      {"text that is no number is 0", "abc\n12abc\n7", {0, 0, 7}},
      {"nothing", "", {}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    DescStats s;
    addDescStatsLines(s, QString::fromUtf8(c.text));
    const std::vector<std::optional<Extended>> values = listed(s);
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].value(), c.values[i]);
  }

  // descStatsLineValue reads with the given formatter's separators, so with a decimal comma
  // "1.234,5" is 1234.5.
  FloatFormatter formatter;
  FormatSettings settings;
  settings.decimalSeparator = u',';
  settings.thousandSeparator = u'.';
  formatter.formatSettingsObject().setFormatSettings(settings);
  EXPECT_EQ(descStatsLineValue("1.234,5", &formatter), 1234.5L);
}

TEST(DescStats, LargeListAgreesWithClosedForms) {
  // 1..n: mean (n+1)/2, population variance (n^2-1)/12, no skew, a mode-less list.
  constexpr int64_t n = 100001;
  DescStats s;
  s.reserve(n);
  for (int64_t i = n; i >= 1; --i) s.add(static_cast<Extended>(i));
  s.sort();
  s.setStatsType(stPopulation);
  EXPECT_EQ(s.mean(), (n + 1) / 2);
  EXPECT_EQ(s.median(), (n + 1) / 2);
  EXPECT_NEAR(static_cast<double>(s.variance().value()), (static_cast<double>(n) * n - 1) / 12, 1E-6);
  EXPECT_NEAR(static_cast<double>(s.skew().value()), 0, 1E-12);
  // All values are distinct, so there is no mode and modalFreq is 0.
  EXPECT_FALSE(s.mode().has_value());
  EXPECT_EQ(s.modalFreq(), 0);
}

TEST(DescStats, LongListsSortAsAComparisonSortDoes) {
  // Long lists are dealt into buckets before they are sorted: every kind of spread must still
  // come out in the order of a comparison sort, on the list itself and on the copy that
  // computing an unsorted list sorts. Past a million values two threads share the work.
  std::mt19937_64 random(11);
  std::normal_distribution<double> normal(300, 400);
  std::uniform_int_distribution<int> small(-3, 3), exponent(-16000, 16000), step(0, 999);
  // The exponents span ±16000 powers of two, within the 80-bit range but far beyond double's. The
  // values 1 + k·2^-62 differ from their neighbours only in bits a double lacks.
  const std::vector<std::pair<const char*, std::function<Extended()>>> kinds = {
      {"six decimals across zero", [&] { return std::round(Extended{normal(random)} * 1E6L) / 1E6L; }},
      {"a few whole numbers", [&] { return Extended{small(random) * 1.0L}; }},
      {"beyond the range of double", [&] { return std::ldexp(Extended{normal(random)}, exponent(random)); }},
      {"one double apart in 80 bits", [&] { return 1 + std::ldexp(Extended{step(random) * 1.0L}, -62); }},
      {"one far value among close ones",
       [&] { return step(random) == 0 ? 1E300L : 1 + step(random) / 1E6L; }},
  };
  for (const auto& [name, next] : kinds) {
    // 2^20 + 7 = 1048583 values passes a million, so the two-thread path runs as well as the
    // single-thread one at 5000.
    for (const int64_t n : {int64_t{5000}, (int64_t{1} << 20) + 7}) {
      SCOPED_TRACE(std::string(name) + ", " + std::to_string(n) + " values");
      std::vector<Extended> values(static_cast<size_t>(n));
      for (Extended& v : values) v = next();
      std::vector<Extended> expected = values;
      std::sort(expected.begin(), expected.end());
      DescStats unsorted, sorted;
      // unsorted keeps its order, so its statistics come from the copy that computing sorts;
      // sorted is sorted in place, and both must agree.
      unsorted.assign(std::vector<Extended>(values));
      sorted.assign(std::move(values));
      sorted.sort();
      const bool inOrder =
          std::equal(expected.begin(), expected.end(), sorted.begin(),
                     [](Extended e, const std::optional<Extended>& v) { return e == v.value(); });
      EXPECT_TRUE(inOrder);
      EXPECT_EQ(unsorted.median(), sorted.median());
      EXPECT_EQ(unsorted.quartile1(), sorted.quartile1());
      EXPECT_EQ(unsorted.quartile3(), sorted.quartile3());
      EXPECT_EQ(unsorted.mode().has_value(), sorted.mode().has_value());
      EXPECT_EQ(unsorted.modalFreq(), sorted.modalFreq());
      EXPECT_EQ(unsorted.sum(), sorted.sum());
    }
  }
}

}  // namespace
