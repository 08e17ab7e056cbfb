#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "foundation/base_classes.h"
#include "foundation/extended.h"

class FloatFormatter;

enum StatsType : uint8_t { stSample, stPopulation };
// qtDefault puts the quartiles at the 1-based positions N/4 + 1/2 and 3N/4 + 1/2; the other two
// are the inclusive and exclusive quartiles of the common spreadsheets.
enum QuartileType : uint8_t { qtDefault, qtExcelInc, qtExcelExc };

class DescStats;
// Supplies value number Index (0-based) of a virtual list; Value comes preset to 0.
using SetExtendedEvent = std::function<void(DescStats* sender, int64_t index, Extended& value)>;

// Descriptive statistics of a list of values, some of which may be null (a null takes no part).
// The results are computed on first reading after a change: one pass over the values in
// ascending order for the sums, extremes and mode, the order statistics by position, and a
// second pass for the moments about the mean; sums are compensated (Neumaier).
//
// The values live in one contiguous array, so a list of millions costs 16 bytes a value (plus
// one byte a value once any null was added). Computing on an unsorted list sorts a temporary
// copy and leaves the list in its order; after Sort the list itself is used, with no copy.
//
// Virtual mode: with onSetItem assigned, Count is the virtual count, the stored list is not
// used, and every reading of a result computes again from values fetched through the event,
// which must supply them in ascending order (the order statistics and the mode take them as
// they come).
class DescStats : public BaseClass {
 public:
  DescStats();
  ~DescStats() override;

  void notifierDestroyed(BaseClass* sender) override;

  // Appends and returns the index. naN raises "Invalid Value": it has no place in an order.
  int64_t add(Extended value);
  int64_t add(const std::optional<Extended>& value);
  void clear();
  // Replaces the list with Values, taken over without a copy (a loaded column of millions).
  // naN raises "Invalid Value" and leaves the list as it was.
  void assign(std::vector<Extended>&& values);
  // Room for Count values without reallocation, for a caller that knows how many will come.
  void reserve(int64_t count);
  // Ascending, nulls first.
  void sort();

  // The stored values in list order (ascending after Sort), as nullable values.
  class Enumerator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::optional<Extended>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    Enumerator() = default;
    value_type operator*() const { return m_owner->item(m_index); }
    Enumerator& operator++() {
      ++m_index;
      return *this;
    }
    Enumerator operator++(int) {
      Enumerator old = *this;
      ++m_index;
      return old;
    }
    bool operator==(const Enumerator& other) const { return m_index == other.m_index; }

   private:
    friend class DescStats;
    Enumerator(const DescStats* owner, int64_t index) : m_owner(owner), m_index(index) {}
    const DescStats* m_owner = nullptr;
    int64_t m_index = 0;
  };
  Enumerator begin() const { return Enumerator(this, 0); }
  Enumerator end() const { return Enumerator(this, storedCount()); }

  // Stored entry number Index (null entries included).
  std::optional<Extended> item(int64_t index) const;
  bool isNullAt(int64_t index) const;
  // The stored number of a non-null entry (0 for a null one).
  Extended valueAt(int64_t index) const { return m_values[static_cast<size_t>(index)]; }
  int64_t storedCount() const { return static_cast<int64_t>(m_values.size()); }

  // The virtual count in virtual mode, else the length of the list, nulls included.
  int64_t count() const;
  // Sets the virtual count in virtual mode; else cuts the list or pads it with nulls.
  void setCount(int64_t value);

  StatsType statsType() const { return m_statsType; }
  void setStatsType(StatsType value);
  void setQuartileType(QuartileType value);
  // Held for callers (the dialog lists the values with it); the statistics do not use it.
  FloatFormatter* formatter() const { return m_formatter; }
  void setFormatter(FloatFormatter* value);
  bool sorted() const { return m_sorted; }
  bool computed() const { return m_computed; }

  // Each reading computes first when the results are out of date. With no values every result
  // is 0 and the nullable ones are null.
  Extended sum();
  Extended sumSq();
  Extended mean();
  Extended minimum();
  Extended maximum();
  Extended Range();
  Extended median();
  Extended quartile1();
  Extended quartile3();
  Extended iqr();
  // Tukey's fences: 1.5 inter-quartile ranges below the first and above the third quartile.
  Extended fenceLower();
  Extended fenceUpper();
  // Null when no value occurs more than once or two or more values occur equally most often;
  // a single value is its own mode.
  std::optional<Extended> mode();
  // Null for a sample of one value.
  std::optional<Extended> variance();
  std::optional<Extended> stdDev();
  // Null for fewer than three values, or when all values are equal.
  std::optional<Extended> skew();
  // Excess kurtosis; null for fewer than four values, or when all values are equal.
  std::optional<Extended> kurtosis();
  // How often the mode occurs.
  int64_t modalFreq();
  // The number of values (nulls excluded) that took part in the results.
  int64_t noValues();

  SetExtendedEvent onSetItem;

 private:
  void changed();
  void ensureComputed();
  void compute();
  template <typename TValueAt>
  void computeFrom(int64_t n, const TValueAt& valueAt);

  std::vector<Extended> m_values;    // a null entry holds 0
  std::vector<uint8_t> m_nullMarks;  // empty while the list holds no null, else one mark per entry
  int64_t m_nullCount = 0;
  FloatFormatter* m_formatter = nullptr;
  int64_t m_virtualCount = 0;
  StatsType m_statsType = stSample;
  QuartileType m_quartileType = qtDefault;
  bool m_sorted = false;
  bool m_computed = false;

  int64_t m_noValues = 0;
  Extended m_sum = 0;
  Extended m_sumSq = 0;
  Extended m_mean = 0;
  Extended m_minimum = 0;
  Extended m_maximum = 0;
  Extended m_median = 0;
  Extended m_quartile1 = 0;
  Extended m_quartile3 = 0;
  Extended m_iqr = 0;
  Extended m_fenceLower = 0;
  Extended m_fenceUpper = 0;
  std::optional<Extended> m_mode;
  std::optional<Extended> m_variance;
  std::optional<Extended> m_stdDev;
  std::optional<Extended> m_skew;
  std::optional<Extended> m_kurtosis;
  int64_t m_modalFreq = 0;
};

// The value of one line of a typed list, read the lenient way of the statistics dialog: with the
// formatter's (or the regional) separators, thousands separators and exponents allowed, and 0
// for a line that is not a number (an empty one included).
Extended descStatsLineValue(const QString& Line, const FloatFormatter* formatter = nullptr);
// Adds every line of Text, read as above; a line break at the very end starts no further line.
void addDescStatsLines(DescStats& stats, const QString& text, const FloatFormatter* formatter = nullptr);
// Asks for the room of a large array (its capacity) to be backed by huge pages where the system
// offers them on request: touching hundreds of megabytes page by page costs more than filling
// them, and every later pass over them misses the address cache less.
void offerHugePages(std::vector<Extended>& values);
