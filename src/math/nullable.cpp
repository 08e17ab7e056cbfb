/*
 * Orders nullable numbers with nulls first; strict IsSame makes a zero equal only an exact zero.
 */
#include "nullable.h"

#include "compare.h"

int CompareNullable(const Nullable<Extended>& A, const Nullable<Extended>& B) {
  if (A.IsNull()) return B.IsNull() ? 0 : -1;
  if (B.IsNull()) return 1;
  const Extended X = A.Value();
  const Extended Y = B.Value();
  if (IsSame(X, Y, 1E-17L, true)) return 0;
  return X >= Y ? 1 : -1;
}
