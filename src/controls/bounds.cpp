#include "bounds.h"

#include "math/compare.h"

bool TQorDoubleBounds::InBounds(Extended Value) const {
  const bool AboveLower = Value >= Lower || IsSame(Value, Lower, Precision, false);
  const bool BelowUpper = Value <= Upper || IsSame(Value, Upper, Precision, false);
  return AboveLower && BelowUpper;
}
