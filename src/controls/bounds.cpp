/*
 * A value passes each limit by plain comparison, or by isSame with that limit at precision.
 */
#include "bounds.h"

#include "math/compare.h"

bool DoubleBounds::inBounds(Extended value) const {
  const bool aboveLower = value >= lower || isSame(value, lower, precision, false);
  const bool belowUpper = value <= upper || isSame(value, upper, precision, false);
  return aboveLower && belowUpper;
}
