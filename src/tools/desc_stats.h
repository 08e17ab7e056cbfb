#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "foundation/base_classes.h"
#include "foundation/extended.h"

class TQorFloatFormatter;

enum TQorStatsType : uint8_t { stSample, stPopulation };
// qtDefault puts the quartiles at the 1-based positions N/4 + 1/2 and 3N/4 + 1/2; the other two
// are the inclusive and exclusive quartiles of the common spreadsheets.
enum TQorQuartileType : uint8_t { qtDefault, qtExcelInc, qtExcelExc };

class TQorDescStats;
// Supplies value number Index (0-based) of a virtual list; Value comes preset to 0.
using TQorSetExtendedEvent = std::function<void(TQorDescStats* Sender, int64_t Index, Extended& Value)>;

// Descriptive statistics of a list of values, some of which may be null (a null takes no part).
// The results are computed on first reading after a change: one pass over the values in
// ascending order for the sums, extremes and mode, the order statistics by position, and a
// second pass for the moments about the mean; sums are compensated (Neumaier).
//
// The values live in one contiguous array, so a list of millions costs 16 bytes a value (plus
// one byte a value once any null was added). Computing on an unsorted list sorts a temporary
// copy and leaves the list in its order; after Sort the list itself is used, with no copy.
//
// Virtual mode: with OnSetItem assigned, Count is the virtual count, the stored list is not
// used, and every reading of a result computes again from values fetched through the event,
// which must supply them in ascending order (the order statistics and the mode take them as
// they come).
class TQorDescStats : public TQorBaseClass {
 public:
  TQorDescStats();
  ~TQorDescStats() override;

  void NotifierDestroyed(TQorBaseClass* Sender) override;

  // Appends and returns the index. NaN raises "Invalid Value": it has no place in an order.
  int64_t Add(Extended Value);
  int64_t Add(const std::optional<Extended>& Value);
  void Clear();
  // Replaces the list with Values, taken over without a copy (a loaded column of millions).
  // NaN raises "Invalid Value" and leaves the list as it was.
  void Assign(std::vector<Extended>&& Values);
  // Room for Count values without reallocation, for a caller that knows how many will come.
  void Reserve(int64_t Count);
  // Ascending, nulls first.
  void Sort();

  // The stored values in list order (ascending after Sort), as nullable values.
  class TEnumerator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::optional<Extended>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    TEnumerator() = default;
    value_type operator*() const { return FOwner->Item(FIndex); }
    TEnumerator& operator++() {
      ++FIndex;
      return *this;
    }
    TEnumerator operator++(int) {
      TEnumerator Old = *this;
      ++FIndex;
      return Old;
    }
    bool operator==(const TEnumerator& Other) const { return FIndex == Other.FIndex; }

   private:
    friend class TQorDescStats;
    TEnumerator(const TQorDescStats* Owner, int64_t Index) : FOwner(Owner), FIndex(Index) {}
    const TQorDescStats* FOwner = nullptr;
    int64_t FIndex = 0;
  };
  TEnumerator begin() const { return TEnumerator(this, 0); }
  TEnumerator end() const { return TEnumerator(this, StoredCount()); }

  // Stored entry number Index (null entries included).
  std::optional<Extended> Item(int64_t Index) const;
  bool IsNullAt(int64_t Index) const;
  // The stored number of a non-null entry (0 for a null one).
  Extended ValueAt(int64_t Index) const { return FValues[static_cast<size_t>(Index)]; }
  int64_t StoredCount() const { return static_cast<int64_t>(FValues.size()); }

  // The virtual count in virtual mode, else the length of the list, nulls included.
  int64_t Count() const;
  // Sets the virtual count in virtual mode; else cuts the list or pads it with nulls.
  void SetCount(int64_t Value);

  TQorStatsType StatsType() const { return FStatsType; }
  void SetStatsType(TQorStatsType Value);
  void SetQuartileType(TQorQuartileType Value);
  // Held for callers (the dialog lists the values with it); the statistics do not use it.
  TQorFloatFormatter* Formatter() const { return FFormatter; }
  void SetFormatter(TQorFloatFormatter* Value);
  bool Sorted() const { return FSorted; }
  bool Computed() const { return FComputed; }

  // Each reading computes first when the results are out of date. With no values every result
  // is 0 and the nullable ones are null.
  Extended Sum();
  Extended SumSq();
  Extended Mean();
  Extended Minimum();
  Extended Maximum();
  Extended Range();
  Extended Median();
  Extended Quartile1();
  Extended Quartile3();
  Extended IQR();
  // Tukey's fences: 1.5 inter-quartile ranges below the first and above the third quartile.
  Extended FenceLower();
  Extended FenceUpper();
  // Null when no value occurs more than once or two or more values occur equally most often;
  // a single value is its own mode.
  std::optional<Extended> Mode();
  // Null for a sample of one value.
  std::optional<Extended> Variance();
  std::optional<Extended> StdDev();
  // Null for fewer than three values, or when all values are equal.
  std::optional<Extended> Skew();
  // Excess kurtosis; null for fewer than four values, or when all values are equal.
  std::optional<Extended> Kurtosis();
  // How often the mode occurs.
  int64_t ModalFreq();
  // The number of values (nulls excluded) that took part in the results.
  int64_t NoValues();

  TQorSetExtendedEvent OnSetItem;

 private:
  void Changed();
  void EnsureComputed();
  void Compute();
  template <typename TValueAt>
  void ComputeFrom(int64_t N, const TValueAt& ValueAt);

  std::vector<Extended> FValues;    // a null entry holds 0
  std::vector<uint8_t> FNullMarks;  // empty while the list holds no null, else one mark per entry
  int64_t FNullCount = 0;
  TQorFloatFormatter* FFormatter = nullptr;
  int64_t FVirtualCount = 0;
  TQorStatsType FStatsType = stSample;
  TQorQuartileType FQuartileType = qtDefault;
  bool FSorted = false;
  bool FComputed = false;

  int64_t FNoValues = 0;
  Extended FSum = 0;
  Extended FSumSq = 0;
  Extended FMean = 0;
  Extended FMinimum = 0;
  Extended FMaximum = 0;
  Extended FMedian = 0;
  Extended FQuartile1 = 0;
  Extended FQuartile3 = 0;
  Extended FIQR = 0;
  Extended FFenceLower = 0;
  Extended FFenceUpper = 0;
  std::optional<Extended> FMode;
  std::optional<Extended> FVariance;
  std::optional<Extended> FStdDev;
  std::optional<Extended> FSkew;
  std::optional<Extended> FKurtosis;
  int64_t FModalFreq = 0;
};

// The value of one line of a typed list, read the lenient way of the statistics dialog: with the
// formatter's (or the regional) separators, thousands separators and exponents allowed, and 0
// for a line that is not a number (an empty one included).
Extended DescStatsLineValue(const QString& Line, const TQorFloatFormatter* Formatter = nullptr);
// Adds every line of Text, read as above; a line break at the very end starts no further line.
void AddDescStatsLines(TQorDescStats& Stats, const QString& Text,
                       const TQorFloatFormatter* Formatter = nullptr);
// Asks for the room of a large array (its capacity) to be backed by huge pages where the system
// offers them on request: touching hundreds of megabytes page by page costs more than filling
// them, and every later pass over them misses the address cache less.
void OfferHugePages(std::vector<Extended>& Values);
