#include "desc_stats.h"

#include <sys/mman.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/resources_math.h"
#include "math/compare.h"

namespace {

// Neumaier's compensated sum (Kahan-Babuška): C gathers exactly what each addition lost, also
// when the new term is the larger one, so 1E20 + 1 - 1E20 + 3 + 2 is 6 and not 8, whatever
// the order.
struct TCompensatedSum {
  Extended Sum = 0;
  Extended C = 0;

  void Add(Extended X) {
    const Extended T = Sum + X;
    C += std::fabs(Sum) >= std::fabs(X) ? (Sum - T) + X : (X - T) + Sum;
    Sum = T;
  }
  // A sum beyond the range stays infinite rather than becoming NaN through its correction.
  Extended Total() const { return std::isfinite(Sum) ? Sum + C : Sum; }
};

// Neighbours in ascending order that count as one value for the mode: equal within a relative
// 1E-17 (a zero equals only a zero, as in the list's sort order).
// Most neighbours differ by far more than that: the rounded larger magnitude bounds the
// tolerance, which takes the smaller, so such a pair is told apart without the full rule.
bool SameValue(Extended A, Extended B) {
  if (A == B) return true;
  if (std::fabs(A - B) > std::max(std::fabs(A), std::fabs(B)) * 1E-17L) return false;
  return IsSame(A, B, 1E-17L, true);
}

// Sorting millions of values: they are first dealt into buckets by value, in place, and then
// every bucket is sorted on its own (dealt again while large, then by comparisons), which
// needs far fewer comparisons of 80-bit values than one sort of the whole. The result is the
// ascending order a comparison sort gives.
constexpr int64_t SmallSort = 256;
constexpr int MaxBuckets = 1024;
constexpr int DealDepth = 4;

// The bytes of an 80-bit value: the 64-bit significand, then the sign and the exponent. The
// values are moved as plain bytes, which is much quicker than through the x87 registers.
struct TBits {
  uint64_t Significand;
  uint64_t SignExponent;
};
static_assert(sizeof(TBits) == sizeof(Extended));

TBits BitsAt(const Extended* P) {
  TBits B;
  std::memcpy(&B, P, sizeof B);
  return B;
}

void PutBits(Extended* P, const TBits& B) { std::memcpy(P, &B, sizeof B); }

// The value cut to a double (toward zero), from its bits; magnitudes beyond the range of double
// become the greatest double and those below its normal range zero. This keeps the order
// (x <= y gives Cut(x) <= Cut(y)), which is all the buckets need.
double CutToDouble(const TBits& B) {
  const int64_t Exponent = static_cast<int64_t>(B.SignExponent & 0x7FFF) - 16383 + 1023;
  uint64_t Magnitude = 0;
  if (Exponent >= 2047)
    Magnitude = 0x7FEFFFFFFFFFFFFF;
  else if (Exponent > 0)
    Magnitude = (static_cast<uint64_t>(Exponent) << 52) | ((B.Significand << 1) >> 12);
  const uint64_t Bits = Magnitude | ((B.SignExponent & 0x8000) << 48);
  double D = 0;
  std::memcpy(&D, &Bits, sizeof D);
  return D;
}

// Deals [First, Last) into at most Buckets groups, each group's values below the next group's,
// moving every value once along cycles; Ends gets where every group ends. The buckets divide
// the span of the values cut to double evenly. False, with nothing moved, when the values do
// not spread so (all the same once cut).
bool DealIntoBuckets(Extended* First, Extended* Last, int Buckets, std::vector<int64_t>& Ends) {
  double Low = CutToDouble(BitsAt(First)), High = Low;
  for (const Extended* P = First; P != Last; ++P) {
    const double D = CutToDouble(BitsAt(P));
    Low = std::min(Low, D);
    High = std::max(High, D);
  }
  const double Span = High - Low;
  const double Scale = Buckets / Span;
  if (!(Span > 0) || !std::isfinite(Span) || !std::isfinite(Scale)) return false;
  const auto BucketOf = [Low, Scale, Buckets](const TBits& Bits) {
    const double B = (CutToDouble(Bits) - Low) * Scale;
    return B < Buckets ? static_cast<size_t>(B) : static_cast<size_t>(Buckets - 1);
  };
  std::vector<int64_t> Heads(static_cast<size_t>(Buckets), 0);
  for (const Extended* P = First; P != Last; ++P) ++Heads[BucketOf(BitsAt(P))];
  Ends.resize(Heads.size());
  int64_t At = 0;
  for (size_t B = 0; B < Heads.size(); ++B) {
    const int64_t Size = Heads[B];
    Heads[B] = At;
    At += Size;
    Ends[B] = At;
  }
  for (size_t B = 0; B < Heads.size(); ++B) {
    int64_t& Head = Heads[B];
    while (Head < Ends[B]) {
      TBits V = BitsAt(First + Head);
      for (size_t C = BucketOf(V); C != B; C = BucketOf(V)) {
        Extended* Slot = First + Heads[C]++;
        const TBits Held = BitsAt(Slot);
        PutBits(Slot, V);
        V = Held;
      }
      PutBits(First + Head++, V);
    }
  }
  return true;
}

void SortValues(Extended* First, Extended* Last, int Depth = DealDepth) {
  const int64_t N = Last - First;
  std::vector<int64_t> Ends;
  if (N <= SmallSort || Depth == 0 ||
      !DealIntoBuckets(First, Last, static_cast<int>(std::min<int64_t>(MaxBuckets, N / 32)), Ends)) {
    std::sort(First, Last);
    return;
  }
  // The buckets of a long list are shared between two threads, each taking a run of them
  // with about half the values.
  const auto SortBuckets = [&](size_t From, size_t To) {
    for (size_t B = From; B < To; ++B)
      SortValues(First + (B == 0 ? 0 : Ends[B - 1]), First + Ends[B], Depth - 1);
  };
  if (Depth == DealDepth && N >= (int64_t{1} << 20) && std::thread::hardware_concurrency() > 1) {
    const size_t Half = static_cast<size_t>(std::lower_bound(Ends.begin(), Ends.end(), N / 2) - Ends.begin());
    std::thread Other;
    try {
      Other = std::thread(SortBuckets, Half, Ends.size());
    } catch (const std::system_error&) {
      SortBuckets(Half, Ends.size());  // no second thread to be had: all on this one
    }
    SortBuckets(0, Half);
    if (Other.joinable()) Other.join();
  } else {
    SortBuckets(0, Ends.size());
  }
}

// Runs both jobs, the second on a thread of its own when Apart (and a thread is to be had).
template <typename TFirst, typename TSecond>
void RunBoth(bool Apart, const TFirst& First, const TSecond& Second) {
  std::thread Other;
  if (Apart) {
    try {
      Other = std::thread(std::cref(Second));
    } catch (const std::system_error&) {
    }
  }
  First();
  if (Other.joinable())
    Other.join();
  else
    Second();
}

// The quartile at q (1/4 or 3/4) of N ascending values, N >= 2: interpolated between the values
// at two 0-based positions found from the method's position p.
template <typename TValueAt>
Extended Quartile(TQorQuartileType Method, int64_t N, Extended Q, const TValueAt& ValueAt) {
  Extended P = 0;
  switch (Method) {
    case qtDefault: P = N * Q + 0.5L; break;
    case qtExcelInc: P = (N - 1) * Q; break;
    case qtExcelExc: P = (N + 1) * Q; break;
  }
  const int64_t K = static_cast<int64_t>(std::trunc(P));
  const Extended F = P - K;
  int64_t Lo = 0, Hi = 0;
  if (Method == qtExcelInc) {
    Lo = K;
    Hi = K + 1;
  } else {
    Lo = K - 1;
    Hi = K;
  }
  Lo = std::clamp<int64_t>(Lo, 0, N - 1);
  Hi = std::clamp<int64_t>(Hi, 0, N - 1);
  const Extended Low = ValueAt(Lo);
  if (F == 0 || Hi == Lo) return Low;
  return Low + F * (ValueAt(Hi) - Low);
}

}  // namespace

TQorDescStats::TQorDescStats() = default;

TQorDescStats::~TQorDescStats() { SetFormatter(nullptr); }

void TQorDescStats::NotifierDestroyed(TQorBaseClass* Sender) {
  if (Sender != nullptr && Sender == FFormatter) FFormatter = nullptr;
  TQorBaseClass::NotifierDestroyed(Sender);
}

void TQorDescStats::Changed() {
  FSorted = false;
  FComputed = false;
}

int64_t TQorDescStats::Add(Extended Value) {
  if (std::isnan(Value)) throw EQorMathError(GetMathStr(emtInvalidValue));
  FValues.push_back(Value);
  if (!FNullMarks.empty()) FNullMarks.push_back(0);
  Changed();
  return StoredCount() - 1;
}

int64_t TQorDescStats::Add(const std::optional<Extended>& Value) {
  if (Value) return Add(*Value);
  if (FNullMarks.empty()) FNullMarks.assign(FValues.size(), 0);
  FValues.push_back(0);
  FNullMarks.push_back(1);
  ++FNullCount;
  Changed();
  return StoredCount() - 1;
}

void TQorDescStats::Clear() {
  FValues.clear();
  FNullMarks.clear();
  FNullCount = 0;
  Changed();
}

void TQorDescStats::Assign(std::vector<Extended>&& Values) {
  for (const Extended Value : Values)
    if (std::isnan(Value)) throw EQorMathError(GetMathStr(emtInvalidValue));
  FValues = std::move(Values);
  FNullMarks.clear();
  FNullCount = 0;
  Changed();
}

void TQorDescStats::Reserve(int64_t Count) {
  if (Count <= 0) return;
  FValues.reserve(static_cast<size_t>(Count));
  OfferHugePages(FValues);
}

void TQorDescStats::Sort() {
  if (FNullCount == 0) {
    FNullMarks.clear();
    if (!FValues.empty()) SortValues(FValues.data(), FValues.data() + FValues.size());
  } else {
    // Nulls first: move the numbers to the back, keeping their order, then sort them there.
    auto Write = FValues.end();
    for (auto Read = FValues.end(); Read != FValues.begin();) {
      --Read;
      if (FNullMarks[static_cast<size_t>(Read - FValues.begin())] == 0) *--Write = *Read;
    }
    std::fill(FValues.begin(), Write, Extended{0});
    SortValues(FValues.data() + (Write - FValues.begin()), FValues.data() + FValues.size());
    std::fill(FNullMarks.begin(), FNullMarks.begin() + FNullCount, uint8_t{1});
    std::fill(FNullMarks.begin() + FNullCount, FNullMarks.end(), uint8_t{0});
  }
  FSorted = true;
}

std::optional<Extended> TQorDescStats::Item(int64_t Index) const {
  if (IsNullAt(Index)) return std::optional<Extended>();
  return std::optional<Extended>(FValues[static_cast<size_t>(Index)]);
}

bool TQorDescStats::IsNullAt(int64_t Index) const {
  return !FNullMarks.empty() && FNullMarks[static_cast<size_t>(Index)] != 0;
}

int64_t TQorDescStats::Count() const { return OnSetItem ? FVirtualCount : StoredCount(); }

void TQorDescStats::SetCount(int64_t Value) {
  if (Value < 0) Value = 0;
  if (Value == Count()) return;
  if (OnSetItem) {
    FVirtualCount = Value;
  } else if (Value < StoredCount()) {
    if (!FNullMarks.empty()) {
      FNullCount -= std::count(FNullMarks.begin() + Value, FNullMarks.end(), uint8_t{1});
      FNullMarks.resize(static_cast<size_t>(Value));
    }
    FValues.resize(static_cast<size_t>(Value));
  } else {
    if (FNullMarks.empty()) FNullMarks.assign(FValues.size(), 0);
    FNullCount += Value - StoredCount();
    FValues.resize(static_cast<size_t>(Value), 0);
    FNullMarks.resize(static_cast<size_t>(Value), 1);
  }
  Changed();
}

void TQorDescStats::SetStatsType(TQorStatsType Value) {
  if (Value == FStatsType) return;
  FStatsType = Value;
  FComputed = false;
}

void TQorDescStats::SetQuartileType(TQorQuartileType Value) {
  if (Value == FQuartileType) return;
  FQuartileType = Value;
  FComputed = false;
}

void TQorDescStats::SetFormatter(TQorFloatFormatter* Value) {
  if (Value == FFormatter) return;
  if (FFormatter != nullptr) FFormatter->UnregisterForNotification(this);
  FFormatter = Value;
  if (FFormatter != nullptr) FFormatter->RegisterForNotification(this);
}

void TQorDescStats::EnsureComputed() {
  if (OnSetItem || !FComputed) Compute();
}

void TQorDescStats::Compute() {
  FNoValues = 0;
  FSum = FSumSq = FMean = FMinimum = FMaximum = FMedian = 0;
  FQuartile1 = FQuartile3 = FIQR = FFenceLower = FFenceUpper = 0;
  FMode = FVariance = FStdDev = FSkew = FKurtosis = std::optional<Extended>();
  FModalFreq = 0;

  if (OnSetItem) {
    ComputeFrom(FVirtualCount, [this](int64_t Index) {
      Extended Value = 0;
      OnSetItem(this, Index, Value);
      return Value;
    });
  } else if (FSorted) {
    // After Sort the nulls lead; the numbers follow in ascending order.
    const Extended* Numbers = FValues.data() + FNullCount;
    ComputeFrom(StoredCount() - FNullCount, [Numbers](int64_t Index) { return Numbers[Index]; });
  } else {
    std::vector<Extended> Numbers;
    Numbers.reserve(FValues.size() - static_cast<size_t>(FNullCount));
    OfferHugePages(Numbers);
    if (FNullCount == 0) {
      Numbers.assign(FValues.begin(), FValues.end());
    } else {
      for (size_t i = 0; i < FValues.size(); ++i)
        if (FNullMarks[i] == 0) Numbers.push_back(FValues[i]);
    }
    if (!Numbers.empty()) SortValues(Numbers.data(), Numbers.data() + Numbers.size());
    const Extended* Data = Numbers.data();
    ComputeFrom(static_cast<int64_t>(Numbers.size()), [Data](int64_t Index) { return Data[Index]; });
  }
}

template <typename TValueAt>
void TQorDescStats::ComputeFrom(int64_t N, const TValueAt& ValueAt) {
  if (N <= 0) return;
  FNoValues = N;

  // Over long stored lists the passes' sums are shared between two threads, each sum still
  // taken over the values in ascending order, so that the results are the same as on one.
  const bool Apart = !OnSetItem && N >= (int64_t{1} << 18) && std::thread::hardware_concurrency() > 1;

  // First pass: sums, extremes, and the mode as the longest run of equal neighbours.
  TCompensatedSum Sum, SumSq;
  bool Tie = false;
  RunBoth(
      Apart,
      [&] {
        for (int64_t i = 0; i < N; ++i) {
          const Extended X = ValueAt(i);
          Sum.Add(X);
          SumSq.Add(X * X);
        }
      },
      [&] {
        Extended Previous = 0;
        int64_t Run = 1;
        for (int64_t i = 0; i < N; ++i) {
          const Extended X = ValueAt(i);
          if (i == 0) {
            FMinimum = FMaximum = X;
          } else if (X > FMaximum) {
            FMaximum = X;
          } else if (X < FMinimum) {
            FMinimum = X;
          }
          if (N == 1) {
            FMode = X;
            FModalFreq = 1;
          } else {
            if (i > 0) {
              if (SameValue(X, Previous)) {
                ++Run;
              } else {
                if (Run >= 2) {
                  if (Run == FModalFreq) {
                    Tie = true;
                  } else if (Run > FModalFreq) {
                    FMode = Previous;
                    FModalFreq = Run;
                    Tie = false;
                  }
                }
                Run = 1;
              }
            }
            if (i == N - 1) {
              if (FModalFreq > 0) {
                if (FModalFreq == Run) {
                  Tie = true;
                } else if (FModalFreq < Run) {
                  FMode = X;
                  FModalFreq = Run;
                  Tie = false;
                }
              } else if (Run > 1) {
                FMode = X;
                FModalFreq = Run;
              }
            }
          }
          Previous = X;
        }
      });
  FSum = Sum.Total();
  FSumSq = SumSq.Total();

  if (N == 1)
    FMedian = ValueAt(0);
  else if (N % 2 != 0)
    FMedian = ValueAt(N / 2);
  else
    FMedian = (ValueAt(N / 2 - 1) + ValueAt(N / 2)) / 2;

  if (N == 1) {
    FQuartile1 = FQuartile3 = ValueAt(0);
  } else if (!(FQuartileType == qtExcelExc && N <= 2)) {
    FQuartile1 = Quartile(FQuartileType, N, 0.25L, ValueAt);
    FQuartile3 = Quartile(FQuartileType, N, 0.75L, ValueAt);
  }

  FMean = FSum / N;
  if (Tie || FModalFreq == 0) FMode = std::optional<Extended>();
  FIQR = FQuartile3 - FQuartile1;
  FFenceLower = FQuartile1 - 1.5L * FIQR;
  FFenceUpper = FQuartile3 + 1.5L * FIQR;

  // Second pass: powers of the deviations from the mean. The variance comes from the squared
  // deviations, not from the sum of squares less the squared sum, which cancels away every
  // digit for values such as 1E12 + 1, 1E12 + 2, 1E12 + 3. The deviations are taken from the
  // rounded mean; their own mean D (the rounding of the mean, tiny beside the spread) is then
  // taken out of every power exactly by the binomial expansion, so that 1E15 plus small whole
  // numbers keeps its skew and kurtosis to the last digits. They are counted in units of a
  // power of two just above the largest magnitude (an exact scaling), so that no power
  // overflows: skew and kurtosis do not depend on the unit, and the spread is scaled back, a
  // standard deviation of 1E4000 being a value even where its square is not.
  const Extended Largest = std::max(std::fabs(FMinimum), std::fabs(FMaximum));
  const int Unit = Largest > 0 ? std::clamp(std::ilogb(Largest) + 1, -16000, 16000) : 0;
  const Extended InUnits = std::ldexp(Extended{1}, -Unit);
  const Extended MeanInUnits = FMean * InUnits;
  TCompensatedSum Dev1, Dev2, Dev3, Dev4;
  RunBoth(
      Apart,
      [&] {
        for (int64_t i = 0; i < N; ++i) {
          const Extended E = ValueAt(i) * InUnits - MeanInUnits;
          Dev1.Add(E);
          Dev2.Add(E * E);
        }
      },
      [&] {
        for (int64_t i = 0; i < N; ++i) {
          const Extended E = ValueAt(i) * InUnits - MeanInUnits;
          const Extended E2 = E * E;
          Dev3.Add(E2 * E);
          Dev4.Add(E2 * E2);
        }
      });

  const Extended Count = N;
  const Extended D = Dev1.Total() / Count;
  const Extended S2 = Dev2.Total(), S3 = Dev3.Total(), S4 = Dev4.Total();
  const Extended M2 = S2 - D * Dev1.Total();
  const Extended M3 = S3 - 3 * D * S2 + 2 * Count * D * D * D;
  const Extended M4 = S4 - 4 * D * S3 + 6 * D * D * S2 - 3 * Count * D * D * D * D;
  const Extended Divisor = FStatsType == stPopulation ? Count : Count - 1;
  if (Divisor > 0) {
    // Equal values have no spread at all, whatever the rounding of their mean. Rounding below
    // zero is no spread; a spread that is not a number (a mean beyond the range) stays so
    // rather than passing for 0.
    const Extended Spread = FMinimum != FMaximum ? M2 / Divisor : 0;
    const Extended V = Spread < 0 ? 0 : Spread;
    const Extended S = std::sqrt(V);
    FVariance = std::ldexp(V, 2 * Unit);
    FStdDev = std::ldexp(S, Unit);
    if (V > 0) {
      if (N > 2) {
        if (FStatsType == stPopulation)
          FSkew = M3 / (Count * V * S);
        else
          FSkew = Count * M3 / (V * (Count - 1) * (Count - 2) * S);
      }
      if (N > 3) {
        if (FStatsType == stPopulation)
          FKurtosis = M4 / (Count * V * V) - 3;
        else
          FKurtosis = Count * (Count + 1) * M4 / (V * V * (Count - 1) * (Count - 2) * (Count - 3)) -
                      3 * (Count - 1) * (Count - 1) / ((Count - 2) * (Count - 3));
      }
    }
  }
  FComputed = true;
}

Extended TQorDescStats::Sum() {
  EnsureComputed();
  return FSum;
}

Extended TQorDescStats::SumSq() {
  EnsureComputed();
  return FSumSq;
}

Extended TQorDescStats::Mean() {
  EnsureComputed();
  return FMean;
}

Extended TQorDescStats::Minimum() {
  EnsureComputed();
  return FMinimum;
}

Extended TQorDescStats::Maximum() {
  EnsureComputed();
  return FMaximum;
}

Extended TQorDescStats::Range() {
  EnsureComputed();
  return FMaximum - FMinimum;
}

Extended TQorDescStats::Median() {
  EnsureComputed();
  return FMedian;
}

Extended TQorDescStats::Quartile1() {
  EnsureComputed();
  return FQuartile1;
}

Extended TQorDescStats::Quartile3() {
  EnsureComputed();
  return FQuartile3;
}

Extended TQorDescStats::IQR() {
  EnsureComputed();
  return FIQR;
}

Extended TQorDescStats::FenceLower() {
  EnsureComputed();
  return FFenceLower;
}

Extended TQorDescStats::FenceUpper() {
  EnsureComputed();
  return FFenceUpper;
}

std::optional<Extended> TQorDescStats::Mode() {
  EnsureComputed();
  return FMode;
}

std::optional<Extended> TQorDescStats::Variance() {
  EnsureComputed();
  return FVariance;
}

std::optional<Extended> TQorDescStats::StdDev() {
  EnsureComputed();
  return FStdDev;
}

std::optional<Extended> TQorDescStats::Skew() {
  EnsureComputed();
  return FSkew;
}

std::optional<Extended> TQorDescStats::Kurtosis() {
  EnsureComputed();
  return FKurtosis;
}

int64_t TQorDescStats::ModalFreq() {
  EnsureComputed();
  return FModalFreq;
}

int64_t TQorDescStats::NoValues() {
  EnsureComputed();
  return FNoValues;
}

Extended DescStatsLineValue(const QString& Line, const TQorFloatFormatter* Formatter) {
  return Formatter != nullptr ? Formatter->StrToExtended(Line) : ParseExtended(Line);
}

void AddDescStatsLines(TQorDescStats& Stats, const QString& Text, const TQorFloatFormatter* Formatter) {
  qsizetype Start = 0;
  while (Start < Text.size()) {
    qsizetype End = Text.indexOf(u'\n', Start);
    if (End < 0) End = Text.size();
    Stats.Add(DescStatsLineValue(Text.mid(Start, End - Start), Formatter));
    Start = End + 1;
  }
}

void OfferHugePages(std::vector<Extended>& Values) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t Huge = uintptr_t{2} << 20;
  const auto Start = reinterpret_cast<uintptr_t>(Values.data());
  const uintptr_t From = (Start + Huge - 1) & ~(Huge - 1);
  const uintptr_t To = (Start + Values.capacity() * sizeof(Extended)) & ~(Huge - 1);
  if (To > From) madvise(reinterpret_cast<void*>(From), To - From, MADV_HUGEPAGE);
#else
  (void)Values;
#endif
}
