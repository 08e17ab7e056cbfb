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
struct CompensatedSum {
  Extended sum = 0;
  Extended c = 0;

  void add(Extended x) {
    const Extended t = sum + x;
    c += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
  }
  // A sum beyond the range stays infinite rather than becoming naN through its correction.
  Extended total() const { return std::isfinite(sum) ? sum + c : sum; }
};

// Neighbours in ascending order that count as one value for the mode: equal within a relative
// 1E-17 (a zero equals only a zero, as in the list's sort order).
// Most neighbours differ by far more than that: the rounded larger magnitude bounds the
// tolerance, which takes the smaller, so such a pair is told apart without the full rule.
bool sameValue(Extended a, Extended b) {
  if (a == b) return true;
  if (std::fabs(a - b) > std::max(std::fabs(a), std::fabs(b)) * 1E-17L) return false;
  return isSame(a, b, 1E-17L, true);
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
struct Bits {
  uint64_t significand;
  uint64_t signExponent;
};
static_assert(sizeof(Bits) == sizeof(Extended));

Bits bitsAt(const Extended* p) {
  Bits b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

void putBits(Extended* p, const Bits& b) { std::memcpy(p, &b, sizeof b); }

// The value cut to a double (toward zero), from its bits; magnitudes beyond the range of double
// become the greatest double and those below its normal range zero. This keeps the order
// (x <= y gives Cut(x) <= Cut(y)), which is all the buckets need.
double cutToDouble(const Bits& b) {
  const int64_t exponent = static_cast<int64_t>(b.signExponent & 0x7FFF) - 16383 + 1023;
  uint64_t magnitude = 0;
  if (exponent >= 2047)
    magnitude = 0x7FEFFFFFFFFFFFFF;
  else if (exponent > 0)
    magnitude = (static_cast<uint64_t>(exponent) << 52) | ((b.significand << 1) >> 12);
  const uint64_t bits = magnitude | ((b.signExponent & 0x8000) << 48);
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Deals [First, Last) into at most Buckets groups, each group's values below the next group's,
// moving every value once along cycles; Ends gets where every group ends. The buckets divide
// the span of the values cut to double evenly. False, with nothing moved, when the values do
// not spread so (all the same once cut).
bool dealIntoBuckets(Extended* first, Extended* last, int buckets, std::vector<int64_t>& ends) {
  double low = cutToDouble(bitsAt(first)), high = low;
  for (const Extended* p = first; p != last; ++p) {
    const double d = cutToDouble(bitsAt(p));
    low = std::min(low, d);
    high = std::max(high, d);
  }
  const double span = high - low;
  const double scale = buckets / span;
  if (!(span > 0) || !std::isfinite(span) || !std::isfinite(scale)) return false;
  const auto bucketOf = [low, scale, buckets](const Bits& bits) {
    const double b = (cutToDouble(bits) - low) * scale;
    return b < buckets ? static_cast<size_t>(b) : static_cast<size_t>(buckets - 1);
  };
  std::vector<int64_t> heads(static_cast<size_t>(buckets), 0);
  for (const Extended* p = first; p != last; ++p) ++heads[bucketOf(bitsAt(p))];
  ends.resize(heads.size());
  int64_t at = 0;
  for (size_t b = 0; b < heads.size(); ++b) {
    const int64_t size = heads[b];
    heads[b] = at;
    at += size;
    ends[b] = at;
  }
  for (size_t b = 0; b < heads.size(); ++b) {
    int64_t& head = heads[b];
    while (head < ends[b]) {
      Bits v = bitsAt(first + head);
      for (size_t c = bucketOf(v); c != b; c = bucketOf(v)) {
        Extended* slot = first + heads[c]++;
        const Bits held = bitsAt(slot);
        putBits(slot, v);
        v = held;
      }
      putBits(first + head++, v);
    }
  }
  return true;
}

void sortValues(Extended* first, Extended* last, int depth = DealDepth) {
  const int64_t n = last - first;
  std::vector<int64_t> ends;
  if (n <= SmallSort || depth == 0 ||
      !dealIntoBuckets(first, last, static_cast<int>(std::min<int64_t>(MaxBuckets, n / 32)), ends)) {
    std::sort(first, last);
    return;
  }
  // The buckets of a long list are shared between two threads, each taking a run of them
  // with about half the values.
  const auto sortBuckets = [&](size_t from, size_t to) {
    for (size_t b = from; b < to; ++b)
      sortValues(first + (b == 0 ? 0 : ends[b - 1]), first + ends[b], depth - 1);
  };
  if (depth == DealDepth && n >= (int64_t{1} << 20) && std::thread::hardware_concurrency() > 1) {
    const size_t Half = static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), n / 2) - ends.begin());
    std::thread other;
    try {
      other = std::thread(sortBuckets, Half, ends.size());
    } catch (const std::system_error&) {
      sortBuckets(Half, ends.size());  // no second thread to be had: all on this one
    }
    sortBuckets(0, Half);
    if (other.joinable()) other.join();
  } else {
    sortBuckets(0, ends.size());
  }
}

// Runs both jobs, the second on a thread of its own when Apart (and a thread is to be had).
template <typename TFirst, typename TSecond>
void runBoth(bool apart, const TFirst& first, const TSecond& second) {
  std::thread other;
  if (apart) {
    try {
      other = std::thread(std::cref(second));
    } catch (const std::system_error&) {
    }
  }
  first();
  if (other.joinable())
    other.join();
  else
    second();
}

// The quartile at q (1/4 or 3/4) of N ascending values, N >= 2: interpolated between the values
// at two 0-based positions found from the method's position p.
template <typename TValueAt>
Extended quartile(QuartileType method, int64_t n, Extended q, const TValueAt& valueAt) {
  Extended p = 0;
  switch (method) {
    case qtDefault: p = n * q + 0.5L; break;
    case qtExcelInc: p = (n - 1) * q; break;
    case qtExcelExc: p = (n + 1) * q; break;
  }
  const int64_t k = static_cast<int64_t>(std::trunc(p));
  const Extended f = p - k;
  int64_t lo = 0, hi = 0;
  if (method == qtExcelInc) {
    lo = k;
    hi = k + 1;
  } else {
    lo = k - 1;
    hi = k;
  }
  lo = std::clamp<int64_t>(lo, 0, n - 1);
  hi = std::clamp<int64_t>(hi, 0, n - 1);
  const Extended low = valueAt(lo);
  if (f == 0 || hi == lo) return low;
  return low + f * (valueAt(hi) - low);
}

}  // namespace

DescStats::DescStats() = default;

DescStats::~DescStats() { setFormatter(nullptr); }

void DescStats::notifierDestroyed(BaseClass* sender) {
  if (sender != nullptr && sender == m_formatter) m_formatter = nullptr;
  BaseClass::notifierDestroyed(sender);
}

void DescStats::changed() {
  m_sorted = false;
  m_computed = false;
}

int64_t DescStats::add(Extended value) {
  if (std::isnan(value)) throw MathError(getMathStr(emtInvalidValue));
  m_values.push_back(value);
  if (!m_nullMarks.empty()) m_nullMarks.push_back(0);
  changed();
  return storedCount() - 1;
}

int64_t DescStats::add(const std::optional<Extended>& value) {
  if (value) return add(*value);
  if (m_nullMarks.empty()) m_nullMarks.assign(m_values.size(), 0);
  m_values.push_back(0);
  m_nullMarks.push_back(1);
  ++m_nullCount;
  changed();
  return storedCount() - 1;
}

void DescStats::clear() {
  m_values.clear();
  m_nullMarks.clear();
  m_nullCount = 0;
  changed();
}

void DescStats::assign(std::vector<Extended>&& values) {
  for (const Extended value : values)
    if (std::isnan(value)) throw MathError(getMathStr(emtInvalidValue));
  m_values = std::move(values);
  m_nullMarks.clear();
  m_nullCount = 0;
  changed();
}

void DescStats::reserve(int64_t count) {
  if (count <= 0) return;
  m_values.reserve(static_cast<size_t>(count));
  offerHugePages(m_values);
}

void DescStats::sort() {
  if (m_nullCount == 0) {
    m_nullMarks.clear();
    if (!m_values.empty()) sortValues(m_values.data(), m_values.data() + m_values.size());
  } else {
    // Nulls first: move the numbers to the back, keeping their order, then sort them there.
    auto write = m_values.end();
    for (auto read = m_values.end(); read != m_values.begin();) {
      --read;
      if (m_nullMarks[static_cast<size_t>(read - m_values.begin())] == 0) *--write = *read;
    }
    std::fill(m_values.begin(), write, Extended{0});
    sortValues(m_values.data() + (write - m_values.begin()), m_values.data() + m_values.size());
    std::fill(m_nullMarks.begin(), m_nullMarks.begin() + m_nullCount, uint8_t{1});
    std::fill(m_nullMarks.begin() + m_nullCount, m_nullMarks.end(), uint8_t{0});
  }
  m_sorted = true;
}

std::optional<Extended> DescStats::item(int64_t index) const {
  if (isNullAt(index)) return std::optional<Extended>();
  return std::optional<Extended>(m_values[static_cast<size_t>(index)]);
}

bool DescStats::isNullAt(int64_t index) const {
  return !m_nullMarks.empty() && m_nullMarks[static_cast<size_t>(index)] != 0;
}

int64_t DescStats::count() const { return onSetItem ? m_virtualCount : storedCount(); }

void DescStats::setCount(int64_t value) {
  if (value < 0) value = 0;
  if (value == count()) return;
  if (onSetItem) {
    m_virtualCount = value;
  } else if (value < storedCount()) {
    if (!m_nullMarks.empty()) {
      m_nullCount -= std::count(m_nullMarks.begin() + value, m_nullMarks.end(), uint8_t{1});
      m_nullMarks.resize(static_cast<size_t>(value));
    }
    m_values.resize(static_cast<size_t>(value));
  } else {
    if (m_nullMarks.empty()) m_nullMarks.assign(m_values.size(), 0);
    m_nullCount += value - storedCount();
    m_values.resize(static_cast<size_t>(value), 0);
    m_nullMarks.resize(static_cast<size_t>(value), 1);
  }
  changed();
}

void DescStats::setStatsType(StatsType value) {
  if (value == m_statsType) return;
  m_statsType = value;
  m_computed = false;
}

void DescStats::setQuartileType(QuartileType value) {
  if (value == m_quartileType) return;
  m_quartileType = value;
  m_computed = false;
}

void DescStats::setFormatter(FloatFormatter* value) {
  if (value == m_formatter) return;
  if (m_formatter != nullptr) m_formatter->unregisterForNotification(this);
  m_formatter = value;
  if (m_formatter != nullptr) m_formatter->registerForNotification(this);
}

void DescStats::ensureComputed() {
  if (onSetItem || !m_computed) compute();
}

void DescStats::compute() {
  m_noValues = 0;
  m_sum = m_sumSq = m_mean = m_minimum = m_maximum = m_median = 0;
  m_quartile1 = m_quartile3 = m_iqr = m_fenceLower = m_fenceUpper = 0;
  m_mode = m_variance = m_stdDev = m_skew = m_kurtosis = std::optional<Extended>();
  m_modalFreq = 0;

  if (onSetItem) {
    computeFrom(m_virtualCount, [this](int64_t index) {
      Extended value = 0;
      onSetItem(this, index, value);
      return value;
    });
  } else if (m_sorted) {
    // After Sort the nulls lead; the numbers follow in ascending order.
    const Extended* numbers = m_values.data() + m_nullCount;
    computeFrom(storedCount() - m_nullCount, [numbers](int64_t index) { return numbers[index]; });
  } else {
    std::vector<Extended> numbers;
    numbers.reserve(m_values.size() - static_cast<size_t>(m_nullCount));
    offerHugePages(numbers);
    if (m_nullCount == 0) {
      numbers.assign(m_values.begin(), m_values.end());
    } else {
      for (size_t i = 0; i < m_values.size(); ++i)
        if (m_nullMarks[i] == 0) numbers.push_back(m_values[i]);
    }
    if (!numbers.empty()) sortValues(numbers.data(), numbers.data() + numbers.size());
    const Extended* data = numbers.data();
    computeFrom(static_cast<int64_t>(numbers.size()), [data](int64_t index) { return data[index]; });
  }
}

template <typename TValueAt>
void DescStats::computeFrom(int64_t n, const TValueAt& valueAt) {
  if (n <= 0) return;
  m_noValues = n;

  // Over long stored lists the passes' sums are shared between two threads, each sum still
  // taken over the values in ascending order, so that the results are the same as on one.
  const bool apart = !onSetItem && n >= (int64_t{1} << 18) && std::thread::hardware_concurrency() > 1;

  // First pass: sums, extremes, and the mode as the longest run of equal neighbours.
  CompensatedSum sum, sumSq;
  bool tie = false;
  runBoth(
      apart,
      [&] {
        for (int64_t i = 0; i < n; ++i) {
          const Extended x = valueAt(i);
          sum.add(x);
          sumSq.add(x * x);
        }
      },
      [&] {
        Extended previous = 0;
        int64_t run = 1;
        for (int64_t i = 0; i < n; ++i) {
          const Extended x = valueAt(i);
          if (i == 0) {
            m_minimum = m_maximum = x;
          } else if (x > m_maximum) {
            m_maximum = x;
          } else if (x < m_minimum) {
            m_minimum = x;
          }
          if (n == 1) {
            m_mode = x;
            m_modalFreq = 1;
          } else {
            if (i > 0) {
              if (sameValue(x, previous)) {
                ++run;
              } else {
                if (run >= 2) {
                  if (run == m_modalFreq) {
                    tie = true;
                  } else if (run > m_modalFreq) {
                    m_mode = previous;
                    m_modalFreq = run;
                    tie = false;
                  }
                }
                run = 1;
              }
            }
            if (i == n - 1) {
              if (m_modalFreq > 0) {
                if (m_modalFreq == run) {
                  tie = true;
                } else if (m_modalFreq < run) {
                  m_mode = x;
                  m_modalFreq = run;
                  tie = false;
                }
              } else if (run > 1) {
                m_mode = x;
                m_modalFreq = run;
              }
            }
          }
          previous = x;
        }
      });
  m_sum = sum.total();
  m_sumSq = sumSq.total();

  if (n == 1)
    m_median = valueAt(0);
  else if (n % 2 != 0)
    m_median = valueAt(n / 2);
  else
    m_median = (valueAt(n / 2 - 1) + valueAt(n / 2)) / 2;

  if (n == 1) {
    m_quartile1 = m_quartile3 = valueAt(0);
  } else if (!(m_quartileType == qtExcelExc && n <= 2)) {
    m_quartile1 = quartile(m_quartileType, n, 0.25L, valueAt);
    m_quartile3 = quartile(m_quartileType, n, 0.75L, valueAt);
  }

  m_mean = m_sum / n;
  if (tie || m_modalFreq == 0) m_mode = std::optional<Extended>();
  m_iqr = m_quartile3 - m_quartile1;
  m_fenceLower = m_quartile1 - 1.5L * m_iqr;
  m_fenceUpper = m_quartile3 + 1.5L * m_iqr;

  // Second pass: powers of the deviations from the mean. The variance comes from the squared
  // deviations, not from the sum of squares less the squared sum, which cancels away every
  // digit for values such as 1E12 + 1, 1E12 + 2, 1E12 + 3. The deviations are taken from the
  // rounded mean; their own mean D (the rounding of the mean, tiny beside the spread) is then
  // taken out of every power exactly by the binomial expansion, so that 1E15 plus small whole
  // numbers keeps its skew and kurtosis to the last digits. They are counted in units of a
  // power of two just above the largest magnitude (an exact scaling), so that no power
  // overflows: skew and kurtosis do not depend on the unit, and the spread is scaled back, a
  // standard deviation of 1E4000 being a value even where its square is not.
  const Extended largest = std::max(std::fabs(m_minimum), std::fabs(m_maximum));
  const int unit = largest > 0 ? std::clamp(std::ilogb(largest) + 1, -16000, 16000) : 0;
  const Extended inUnits = std::ldexp(Extended{1}, -unit);
  const Extended meanInUnits = m_mean * inUnits;
  CompensatedSum dev1, dev2, dev3, dev4;
  runBoth(
      apart,
      [&] {
        for (int64_t i = 0; i < n; ++i) {
          const Extended e = valueAt(i) * inUnits - meanInUnits;
          dev1.add(e);
          dev2.add(e * e);
        }
      },
      [&] {
        for (int64_t i = 0; i < n; ++i) {
          const Extended e = valueAt(i) * inUnits - meanInUnits;
          const Extended e2 = e * e;
          dev3.add(e2 * e);
          dev4.add(e2 * e2);
        }
      });

  const Extended count = n;
  const Extended d = dev1.total() / count;
  const Extended s2 = dev2.total(), s3 = dev3.total(), s4 = dev4.total();
  const Extended m2 = s2 - d * dev1.total();
  const Extended m3 = s3 - 3 * d * s2 + 2 * count * d * d * d;
  const Extended m4 = s4 - 4 * d * s3 + 6 * d * d * s2 - 3 * count * d * d * d * d;
  const Extended divisor = m_statsType == stPopulation ? count : count - 1;
  if (divisor > 0) {
    // Equal values have no spread at all, whatever the rounding of their mean. Rounding below
    // zero is no spread; a spread that is not a number (a mean beyond the range) stays so
    // rather than passing for 0.
    const Extended spread = m_minimum != m_maximum ? m2 / divisor : 0;
    const Extended v = spread < 0 ? 0 : spread;
    const Extended s = std::sqrt(v);
    m_variance = std::ldexp(v, 2 * unit);
    m_stdDev = std::ldexp(s, unit);
    if (v > 0) {
      if (n > 2) {
        if (m_statsType == stPopulation)
          m_skew = m3 / (count * v * s);
        else
          m_skew = count * m3 / (v * (count - 1) * (count - 2) * s);
      }
      if (n > 3) {
        if (m_statsType == stPopulation)
          m_kurtosis = m4 / (count * v * v) - 3;
        else
          m_kurtosis = count * (count + 1) * m4 / (v * v * (count - 1) * (count - 2) * (count - 3)) -
                       3 * (count - 1) * (count - 1) / ((count - 2) * (count - 3));
      }
    }
  }
  m_computed = true;
}

Extended DescStats::sum() {
  ensureComputed();
  return m_sum;
}

Extended DescStats::sumSq() {
  ensureComputed();
  return m_sumSq;
}

Extended DescStats::mean() {
  ensureComputed();
  return m_mean;
}

Extended DescStats::minimum() {
  ensureComputed();
  return m_minimum;
}

Extended DescStats::maximum() {
  ensureComputed();
  return m_maximum;
}

Extended DescStats::Range() {
  ensureComputed();
  return m_maximum - m_minimum;
}

Extended DescStats::median() {
  ensureComputed();
  return m_median;
}

Extended DescStats::quartile1() {
  ensureComputed();
  return m_quartile1;
}

Extended DescStats::quartile3() {
  ensureComputed();
  return m_quartile3;
}

Extended DescStats::iqr() {
  ensureComputed();
  return m_iqr;
}

Extended DescStats::fenceLower() {
  ensureComputed();
  return m_fenceLower;
}

Extended DescStats::fenceUpper() {
  ensureComputed();
  return m_fenceUpper;
}

std::optional<Extended> DescStats::mode() {
  ensureComputed();
  return m_mode;
}

std::optional<Extended> DescStats::variance() {
  ensureComputed();
  return m_variance;
}

std::optional<Extended> DescStats::stdDev() {
  ensureComputed();
  return m_stdDev;
}

std::optional<Extended> DescStats::skew() {
  ensureComputed();
  return m_skew;
}

std::optional<Extended> DescStats::kurtosis() {
  ensureComputed();
  return m_kurtosis;
}

int64_t DescStats::modalFreq() {
  ensureComputed();
  return m_modalFreq;
}

int64_t DescStats::noValues() {
  ensureComputed();
  return m_noValues;
}

Extended descStatsLineValue(const QString& Line, const FloatFormatter* formatter) {
  return formatter != nullptr ? formatter->strToExtended(Line) : parseExtended(Line);
}

void addDescStatsLines(DescStats& stats, const QString& text, const FloatFormatter* formatter) {
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    stats.add(descStatsLineValue(text.mid(start, end - start), formatter));
    start = end + 1;
  }
}

void offerHugePages(std::vector<Extended>& values) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t Huge = uintptr_t{2} << 20;
  const auto start = reinterpret_cast<uintptr_t>(values.data());
  const uintptr_t from = (start + Huge - 1) & ~(Huge - 1);
  const uintptr_t to = (start + values.capacity() * sizeof(Extended)) & ~(Huge - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)values;
#endif
}
