#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/errors.h"
#include "foundation/extended.h"
#include "foundation/resources_math.h"

// What a field does with a value outside its bounds, tested when the field is left.
class BaseBounds {
 public:
  virtual ~BaseBounds() = default;

  bool active = false;
  // A value still out of range is set to the nearer limit...
  bool forceBounds = true;
  // ...or refused with the math error "Your entered Value is above/below the acceptable limit
  // of " and the limit; this one wins when both are set.
  bool useException = false;
};

// Bounds of one kind of value, Lower and Upper included.
template <typename T>
class ValueBounds : public BaseBounds {
 public:
  using BoundsErrorEvent = std::function<void(T& value)>;
  using LimitText = std::function<QString(T limit)>;

  T lower = 0;
  T upper = 100;
  // Sees an out-of-range value once and may replace it; a replacement still out of range is
  // then forced or refused, so a handler that keeps the value out cannot make the test loop.
  BoundsErrorEvent onBoundsError;

  virtual bool inBounds(T value) const { return value >= lower && value <= upper; }

  // The value to hold: Value itself while inactive or in range, else as the settings say.
  T check(T value, const LimitText& limitText) const {
    if (!active || inBounds(value)) return value;
    if (onBoundsError) {
      onBoundsError(value);
      if (inBounds(value)) return value;
    }
    const bool above = value > upper;
    if (useException)
      throw MathError(getMathStr(above ? emtUpperBound : emtLowerBound) + limitText(above ? upper : lower));
    if (forceBounds) return above ? upper : lower;
    return value;
  }
};

using IntegerBounds = ValueBounds<int32_t>;
using Int64Bounds = ValueBounds<int64_t>;

// Bounds of the float field, compared with a relative tolerance so that a value shown as the
// limit is not refused for a last-digit difference.
class DoubleBounds : public ValueBounds<Extended> {
 public:
  Extended precision = 1E-13L;
  bool inBounds(Extended value) const override;
};
