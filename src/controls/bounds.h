#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/errors.h"
#include "foundation/extended.h"
#include "foundation/resources_math.h"

// What a field does with a value outside its bounds, tested when the field is left.
class TQorBaseBounds {
 public:
  virtual ~TQorBaseBounds() = default;

  bool Active = false;
  // A value still out of range is set to the nearer limit...
  bool ForceBounds = true;
  // ...or refused with the math error "Your entered Value is above/below the acceptable limit
  // of " and the limit; this one wins when both are set.
  bool UseException = false;
};

// Bounds of one kind of value, Lower and Upper included.
template <typename T>
class TQorValueBounds : public TQorBaseBounds {
 public:
  using TBoundsErrorEvent = std::function<void(T& Value)>;
  using TLimitText = std::function<QString(T Limit)>;

  T Lower = 0;
  T Upper = 100;
  // Sees an out-of-range value once and may replace it; a replacement still out of range is
  // then forced or refused, so a handler that keeps the value out cannot make the test loop.
  TBoundsErrorEvent OnBoundsError;

  virtual bool InBounds(T Value) const { return Value >= Lower && Value <= Upper; }

  // The value to hold: Value itself while inactive or in range, else as the settings say.
  T Check(T Value, const TLimitText& LimitText) const {
    if (!Active || InBounds(Value)) return Value;
    if (OnBoundsError) {
      OnBoundsError(Value);
      if (InBounds(Value)) return Value;
    }
    const bool Above = Value > Upper;
    if (UseException)
      throw EQorMathError(GetMathStr(Above ? emtUpperBound : emtLowerBound) +
                          LimitText(Above ? Upper : Lower));
    if (ForceBounds) return Above ? Upper : Lower;
    return Value;
  }
};

using TQorIntegerBounds = TQorValueBounds<int32_t>;
using TQorInt64Bounds = TQorValueBounds<int64_t>;

// Bounds of the float field, compared with a relative tolerance so that a value shown as the
// limit is not refused for a last-digit difference.
class TQorDoubleBounds : public TQorValueBounds<Extended> {
 public:
  Extended Precision = 1E-13L;
  bool InBounds(Extended Value) const override;
};
