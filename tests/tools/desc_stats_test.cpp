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

namespace {

void AddAll(TQorDescStats& Stats, std::initializer_list<Extended> Values) {
  for (const Extended V : Values) Stats.Add(V);
}

std::vector<std::optional<Extended>> Listed(const TQorDescStats& Stats) {
  std::vector<std::optional<Extended>> Result;
  for (const std::optional<Extended>& V : Stats) Result.push_back(V);
  return Result;
}

constexpr double Close = 1E-12;

TEST(DescStats, SampleOfEightValues) {
  TQorDescStats S;
  AddAll(S, {9, 4, 5, 2, 4, 7, 4, 5});
  EXPECT_EQ(S.NoValues(), 8);
  EXPECT_EQ(S.Count(), 8);
  EXPECT_EQ(S.Sum(), 40);
  EXPECT_EQ(S.SumSq(), 232);
  EXPECT_EQ(S.Mean(), 5);
  EXPECT_EQ(S.Median(), 4.5L);
  EXPECT_EQ(S.Mode().value(), 4);
  EXPECT_EQ(S.ModalFreq(), 3);
  EXPECT_EQ(S.Minimum(), 2);
  EXPECT_EQ(S.Maximum(), 9);
  EXPECT_EQ(S.Range(), 7);
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), 32.0 / 7, Close);
  EXPECT_NEAR(static_cast<double>(S.StdDev().value()), std::sqrt(32.0 / 7), Close);
  EXPECT_NEAR(static_cast<double>(S.Skew().value()), 0.818487553, 1E-9);
  EXPECT_NEAR(static_cast<double>(S.Kurtosis().value()), 0.940625, Close);
  EXPECT_EQ(S.Quartile1(), 4);
  EXPECT_EQ(S.Quartile3(), 6);
  EXPECT_EQ(S.IQR(), 2);
  EXPECT_EQ(S.FenceLower(), 1);
  EXPECT_EQ(S.FenceUpper(), 9);
  EXPECT_TRUE(S.Computed());
  // Computing worked on a copy: the list keeps the order it was given.
  EXPECT_FALSE(S.Sorted());
  EXPECT_EQ(Listed(S).front().value(), 9);
}

TEST(DescStats, PopulationOfEightValues) {
  TQorDescStats S;
  AddAll(S, {2, 4, 4, 4, 5, 5, 7, 9});
  S.SetStatsType(stPopulation);
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), 4, Close);
  EXPECT_NEAR(static_cast<double>(S.StdDev().value()), 2, Close);
  EXPECT_NEAR(static_cast<double>(S.Skew().value()), 0.65625, Close);
  EXPECT_NEAR(static_cast<double>(S.Kurtosis().value()), -0.21875, Close);
  // Switching back recomputes at once.
  S.SetStatsType(stSample);
  EXPECT_FALSE(S.Computed());
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), 32.0 / 7, Close);
}

struct QuartileCase {
  const char* Name;
  std::vector<Extended> Values;
  TQorQuartileType Method;
  Extended Q1, Q3;
};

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
  for (const QuartileCase& C : QuartileCases) {
    SCOPED_TRACE(C.Name);
    TQorDescStats S;
    for (const Extended V : C.Values) S.Add(V);
    S.SetQuartileType(C.Method);
    EXPECT_EQ(S.Quartile1(), C.Q1);
    EXPECT_EQ(S.Quartile3(), C.Q3);
    EXPECT_EQ(S.IQR(), C.Q3 - C.Q1);
    EXPECT_EQ(S.FenceLower(), C.Q1 - 1.5L * (C.Q3 - C.Q1));
  }
}

struct ModeCase {
  const char* Name;
  std::vector<Extended> Values;
  bool HasMode;
  Extended Mode;
  int64_t Freq;
};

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
  for (const ModeCase& C : ModeCases) {
    SCOPED_TRACE(C.Name);
    TQorDescStats S;
    for (const Extended V : C.Values) S.Add(V);
    const std::optional<Extended> Mode = S.Mode();
    EXPECT_EQ(Mode.has_value(), C.HasMode);
    if (C.HasMode && Mode.has_value()) {
      EXPECT_EQ(Mode.value(), C.Mode);
    }
    EXPECT_EQ(S.ModalFreq(), C.Freq);
  }
}

TEST(DescStats, ASingleValue) {
  TQorDescStats S;
  S.Add(7);
  EXPECT_EQ(S.Mean(), 7);
  EXPECT_EQ(S.Median(), 7);
  EXPECT_EQ(S.Minimum(), 7);
  EXPECT_EQ(S.Maximum(), 7);
  EXPECT_EQ(S.Quartile1(), 7);
  EXPECT_EQ(S.Quartile3(), 7);
  EXPECT_FALSE(S.Variance().has_value());
  EXPECT_FALSE(S.StdDev().has_value());
  EXPECT_FALSE(S.Skew().has_value());
  EXPECT_FALSE(S.Kurtosis().has_value());
  S.SetStatsType(stPopulation);
  EXPECT_EQ(S.Variance().value(), 0);
  EXPECT_EQ(S.StdDev().value(), 0);
  EXPECT_FALSE(S.Skew().has_value());
}

TEST(DescStats, TooFewValuesForSkewAndKurtosis) {
  TQorDescStats S;
  AddAll(S, {1, 2});
  EXPECT_FALSE(S.Skew().has_value());
  EXPECT_FALSE(S.Kurtosis().has_value());
  S.Add(4);
  EXPECT_TRUE(S.Skew().has_value());
  EXPECT_FALSE(S.Kurtosis().has_value());
  S.Add(8);
  EXPECT_TRUE(S.Kurtosis().has_value());
}

TEST(DescStats, VarianceOfOneToFour) {
  TQorDescStats S;
  AddAll(S, {1, 2, 3, 4});
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), 5.0 / 3, Close);
  S.SetStatsType(stPopulation);
  EXPECT_EQ(S.Variance().value(), 1.25L);
}

TEST(DescStats, EqualValuesHaveNoSpread) {
  for (const Extended V : {5.0L, 0.1L, -1E300L, 0.0L}) {
    SCOPED_TRACE(static_cast<double>(V));
    TQorDescStats S;
    for (int i = 0; i < 10; ++i) S.Add(V);
    EXPECT_EQ(S.Variance().value(), 0);
    EXPECT_EQ(S.StdDev().value(), 0);
    EXPECT_FALSE(S.Skew().has_value());
    EXPECT_FALSE(S.Kurtosis().has_value());
    EXPECT_EQ(S.Mode().value(), V);
  }
}

// A variance beyond the range is not 0; the standard deviation, skew and kurtosis of the same
// values are within it.
TEST(DescStats, ASpreadBeyondTheRangeIsNotZero) {
  TQorDescStats S;
  AddAll(S, {1E4000L, 2E4000L, 3, 4E4000L});
  EXPECT_FALSE(std::isfinite(S.Variance().value()));
  // As 0, 1, 2 and 4 thousands of ten to the 4000th, less 3 that vanishes beside them.
  EXPECT_NEAR(static_cast<double>(S.StdDev().value() / 1E4000L), 1.707825127659933, 1E-15);
  EXPECT_NEAR(static_cast<double>(S.Skew().value()), 0.7528371991317256, 1E-15);
  EXPECT_NEAR(static_cast<double>(S.Kurtosis().value()), 12.0 / 35, 1E-15);
}

TEST(DescStats, ALargeOffsetDoesNotSwallowTheSpread) {
  TQorDescStats S;
  AddAll(S, {1E12L + 1, 1E12L + 2, 1E12L + 3, 1E12L + 4});
  S.SetStatsType(stPopulation);
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), 1.25, 1E-9);
  EXPECT_NEAR(static_cast<double>(S.Skew().value()), 0, 1E-9);
  EXPECT_NEAR(static_cast<double>(S.Kurtosis().value()), -1.36, 1E-9);
}

// Sums whose terms cancel: the compensation keeps what each addition lost, also when the term
// is the larger one.
TEST(DescStats, SumsKeepWhatCancellationLeaves) {
  struct SumCase {
    const char* Name;
    std::vector<Extended> Values;
    Extended Sum;
  };
  const SumCase Cases[] = {
      {"a small value between two large ones that cancel", {1E20L, 1, -1E20L, 3, 2}, 6},
      {"far beyond the double range", {1E2400L, -1E2400L, 1}, 1},
      {"small values on both sides of a large pair", {-1E30L, 0.5L, 1E30L, 0.25L, -0.125L}, 0.625L},
  };
  for (const SumCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TQorDescStats S;
    for (const Extended V : C.Values) S.Add(V);
    EXPECT_EQ(S.Sum(), C.Sum);
    EXPECT_EQ(S.Mean(), C.Sum / static_cast<Extended>(C.Values.size()));
  }
}

// 1E15 plus small whole numbers: the mean's rounding (2^-15 here) is a large share of the
// deviations' cubes and fourth powers unless it is taken out. Expected values computed exactly
// with rational arithmetic.
TEST(DescStats, MomentsOfALargeOffset) {
  struct MomentCase {
    const char* Name;
    TQorStatsType Type;
    Extended Variance, Skew, Kurtosis;
  };
  const MomentCase Cases[] = {
      {"sample", stSample, 70.476190476190476190476190476L, 1.7203752962690244634368958899L,
       3.1097257121986851716581446311L},
      {"population", stPopulation, 60.408163265306122448979591836L, 1.3272983570316841741235158479L,
       0.5457190467494521548575602629L},
  };
  for (const MomentCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TQorDescStats S;
    for (const int K : {1, 2, 3, 4, 10, 10, 25}) S.Add(1E15L + K);
    S.SetStatsType(C.Type);
    EXPECT_EQ(S.Mean(), 1000000000000007.857142857142857142857L);
    const auto ExpectClose = [](Extended Value, Extended Expected) {
      EXPECT_NEAR(static_cast<double>((Value - Expected) / Expected), 0, 1E-15);
    };
    ExpectClose(S.Variance().value(), C.Variance);
    ExpectClose(S.Skew().value(), C.Skew);
    ExpectClose(S.Kurtosis().value(), C.Kurtosis);
  }
}

TEST(DescStats, NoValues) {
  TQorDescStats S;
  EXPECT_EQ(S.Mean(), 0);
  EXPECT_EQ(S.Median(), 0);
  EXPECT_EQ(S.NoValues(), 0);
  EXPECT_FALSE(S.Mode().has_value());
  EXPECT_FALSE(S.Variance().has_value());
  EXPECT_FALSE(S.Computed());

  // Nulls alone are no values either.
  S.Add(std::optional<Extended>());
  EXPECT_EQ(S.Count(), 1);
  EXPECT_EQ(S.NoValues(), 0);
  EXPECT_FALSE(S.Computed());
}

TEST(DescStats, NullsTakeNoPartAndSortFirst) {
  TQorDescStats S;
  S.Add(5);
  S.Add(std::optional<Extended>());
  S.Add(1);
  S.Add(std::nullopt);
  S.Add(3);
  EXPECT_EQ(S.Count(), 5);
  EXPECT_EQ(S.Mean(), 3);
  EXPECT_EQ(S.NoValues(), 3);
  EXPECT_FALSE(Listed(S)[1].has_value());

  S.Sort();
  EXPECT_TRUE(S.Sorted());
  const std::vector<std::optional<Extended>> Sorted = Listed(S);
  ASSERT_EQ(Sorted.size(), 5u);
  EXPECT_FALSE(Sorted[0].has_value());
  EXPECT_FALSE(Sorted[1].has_value());
  EXPECT_EQ(Sorted[2].value(), 1);
  EXPECT_EQ(Sorted[3].value(), 3);
  EXPECT_EQ(Sorted[4].value(), 5);
  EXPECT_EQ(S.Mean(), 3);
  EXPECT_EQ(S.Median(), 3);

  // Adding clears the sorted state.
  S.Add(10);
  EXPECT_FALSE(S.Sorted());
  EXPECT_EQ(S.Median(), 4);
}

TEST(DescStats, CountPadsWithNullsAndCuts) {
  TQorDescStats S;
  AddAll(S, {1, 2});
  S.SetCount(4);
  EXPECT_EQ(S.Count(), 4);
  EXPECT_FALSE(S.Item(3).has_value());
  EXPECT_EQ(S.NoValues(), 2);
  S.SetCount(1);
  EXPECT_EQ(S.Count(), 1);
  EXPECT_EQ(S.Mean(), 1);
  S.Sort();
  EXPECT_EQ(Listed(S).size(), 1u);
  EXPECT_EQ(S.Mean(), 1);
  S.Clear();
  EXPECT_EQ(S.Count(), 0);
  EXPECT_EQ(S.NoValues(), 0);
}

TEST(DescStats, NaNIsRefused) {
  TQorDescStats S;
  try {
    S.Add(std::numeric_limits<Extended>::quiet_NaN());
    FAIL() << "NaN was added";
  } catch (const EQorMathError& E) {
    EXPECT_EQ(E.Message(), "Invalid Value");
  }
  EXPECT_EQ(S.Count(), 0);
}

TEST(DescStats, VirtualModeTakesValuesInTheOrderSupplied) {
  TQorDescStats S;
  S.Add(100);  // the stored list is not used in virtual mode
  const std::vector<Extended> Supplied = {3, 1, 2, 2, 9};
  int Calls = 0;
  S.OnSetItem = [&](TQorDescStats* Sender, int64_t Index, Extended& Value) {
    EXPECT_EQ(Sender, &S);
    EXPECT_EQ(Value, 0);
    ++Calls;
    Value = Supplied[static_cast<size_t>(Index)];
  };
  S.SetCount(5);
  EXPECT_EQ(S.Count(), 5);
  EXPECT_EQ(S.Median(), 2);  // the middle of the order supplied, not of the sorted values
  EXPECT_EQ(S.Mode().value(), 2);
  EXPECT_EQ(S.Mean(), 17.0L / 5);
  EXPECT_EQ(S.Minimum(), 1);
  EXPECT_EQ(S.Maximum(), 9);
  // Every reading fetches anew.
  const int AfterFirst = Calls;
  (void)S.Mean();
  EXPECT_GT(Calls, AfterFirst);
}

TEST(DescStats, ForgetsADestroyedFormatter) {
  TQorDescStats S;
  auto Formatter = std::make_unique<TQorFloatFormatter>();
  S.SetFormatter(Formatter.get());
  EXPECT_EQ(S.Formatter(), Formatter.get());
  Formatter.reset();
  EXPECT_EQ(S.Formatter(), nullptr);
}

TEST(DescStats, LinesOfText) {
  struct LinesCase {
    const char* Name;
    const char* Text;
    std::vector<Extended> Values;
  };
  const LinesCase Cases[] = {
      {"an empty line between values is 0", "1\n\n3", {1, 0, 3}},
      {"a final line break starts no line", "1\n3\n", {1, 3}},
      {"Windows line ends", "1\r\n2\r\n", {1, 2}},
      {"thousands separators and exponents", "1,234.5\n1e3\n-2.5E-1", {1234.5L, 1000, -0.25L}},
      {"text that is no number is 0", "abc\n12abc\n7", {0, 0, 7}},
      {"nothing", "", {}},
  };
  for (const LinesCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TQorDescStats S;
    AddDescStatsLines(S, QString::fromUtf8(C.Text));
    const std::vector<std::optional<Extended>> Values = Listed(S);
    ASSERT_EQ(Values.size(), C.Values.size());
    for (size_t i = 0; i < Values.size(); ++i) EXPECT_EQ(Values[i].value(), C.Values[i]);
  }

  TQorFloatFormatter Formatter;
  TFormatSettings Settings;
  Settings.DecimalSeparator = u',';
  Settings.ThousandSeparator = u'.';
  Formatter.FormatSettingsObject().SetFormatSettings(Settings);
  EXPECT_EQ(DescStatsLineValue("1.234,5", &Formatter), 1234.5L);
}

TEST(DescStats, LargeListAgreesWithClosedForms) {
  // 1..n: mean (n+1)/2, population variance (n^2-1)/12, no skew, a mode-less list.
  constexpr int64_t N = 100001;
  TQorDescStats S;
  S.Reserve(N);
  for (int64_t i = N; i >= 1; --i) S.Add(static_cast<Extended>(i));
  S.Sort();
  S.SetStatsType(stPopulation);
  EXPECT_EQ(S.Mean(), (N + 1) / 2);
  EXPECT_EQ(S.Median(), (N + 1) / 2);
  EXPECT_NEAR(static_cast<double>(S.Variance().value()), (static_cast<double>(N) * N - 1) / 12, 1E-6);
  EXPECT_NEAR(static_cast<double>(S.Skew().value()), 0, 1E-12);
  EXPECT_FALSE(S.Mode().has_value());
  EXPECT_EQ(S.ModalFreq(), 0);
}

TEST(DescStats, LongListsSortAsAComparisonSortDoes) {
  // Long lists are dealt into buckets before they are sorted: every kind of spread must still
  // come out in the order of a comparison sort, on the list itself and on the copy that
  // computing an unsorted list sorts. Past a million values two threads share the work.
  std::mt19937_64 Random(11);
  std::normal_distribution<double> Normal(300, 400);
  std::uniform_int_distribution<int> Small(-3, 3), Exponent(-16000, 16000), Step(0, 999);
  const std::vector<std::pair<const char*, std::function<Extended()>>> Kinds = {
      {"six decimals across zero", [&] { return std::round(Extended{Normal(Random)} * 1E6L) / 1E6L; }},
      {"a few whole numbers", [&] { return Extended{Small(Random) * 1.0L}; }},
      {"beyond the range of double", [&] { return std::ldexp(Extended{Normal(Random)}, Exponent(Random)); }},
      {"one double apart in 80 bits", [&] { return 1 + std::ldexp(Extended{Step(Random) * 1.0L}, -62); }},
      {"one far value among close ones",
       [&] { return Step(Random) == 0 ? 1E300L : 1 + Step(Random) / 1E6L; }},
  };
  for (const auto& [Name, Next] : Kinds) {
    for (const int64_t N : {int64_t{5000}, (int64_t{1} << 20) + 7}) {
      SCOPED_TRACE(std::string(Name) + ", " + std::to_string(N) + " values");
      std::vector<Extended> Values(static_cast<size_t>(N));
      for (Extended& V : Values) V = Next();
      std::vector<Extended> Expected = Values;
      std::sort(Expected.begin(), Expected.end());
      TQorDescStats Unsorted, Sorted;
      Unsorted.Assign(std::vector<Extended>(Values));
      Sorted.Assign(std::move(Values));
      Sorted.Sort();
      const bool InOrder =
          std::equal(Expected.begin(), Expected.end(), Sorted.begin(),
                     [](Extended E, const std::optional<Extended>& V) { return E == V.value(); });
      EXPECT_TRUE(InOrder);
      EXPECT_EQ(Unsorted.Median(), Sorted.Median());
      EXPECT_EQ(Unsorted.Quartile1(), Sorted.Quartile1());
      EXPECT_EQ(Unsorted.Quartile3(), Sorted.Quartile3());
      EXPECT_EQ(Unsorted.Mode().has_value(), Sorted.Mode().has_value());
      EXPECT_EQ(Unsorted.ModalFreq(), Sorted.ModalFreq());
      EXPECT_EQ(Unsorted.Sum(), Sorted.Sum());
    }
  }
}

}  // namespace
