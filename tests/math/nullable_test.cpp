/*
 * Tests Nullable<T>, a value paired with a null marker held in FNull. A default object is null, an
 * assignment makes it present, SetNull switches the state without losing the value, and reading a
 * null throws. CompareNullable puts nulls before values and compares values tolerantly, and the
 * last test uses it as a sort predicate.
 */
#include "math/nullable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Returns the message of a thrown EQorError, or an empty string when Step returns normally.
QString ErrorOf(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const EQorError& E) {
    return E.Message();
  }
  return QString();
}

TEST(Nullable, ANeverAssignedRecordIsNull) {
  const Nullable<Extended> N;
  EXPECT_TRUE(N.IsNull());
  EXPECT_FALSE(N.IsNotNull());
  EXPECT_EQ(ErrorOf([&] { N.Value(); }), "Field is Null");
  // The implicit conversion to Extended throws the same error as Value().
  EXPECT_EQ(ErrorOf([&] { static_cast<void>(static_cast<Extended>(N)); }), "Field is Null");
}

TEST(Nullable, AssigningAValueMakesItPresent) {
  Nullable<Extended> N;
  N = 0;
  EXPECT_TRUE(N.IsNotNull());
  EXPECT_EQ(N.Value(), 0);
  // After an assignment the marker holds exactly "N", the one value that means present.
  EXPECT_EQ(N.FNull, "N");
  N.SetValue(2.5L);
  const Extended Read = N;
  EXPECT_EQ(Read, 2.5L);
}

TEST(Nullable, SettingNullKeepsTheValueForLater) {
  Nullable<int32_t> N = 42;
  N.SetNull(true);
  EXPECT_TRUE(N.IsNull());
  EXPECT_EQ(ErrorOf([&] { N.Value(); }), "Field is Null");
  N.SetNull(false);
  EXPECT_EQ(N.Value(), 42);
}

TEST(Nullable, AnyMarkerOtherThanNMeansNull) {
  Nullable<QString> N = QStringLiteral("text");
  // Lowercase "n" is not "N", so the marker check is case-sensitive.
  N.FNull = QStringLiteral("n");
  EXPECT_TRUE(N.IsNull());
}

TEST(Nullable, OnlyANilPointerConverts) {
  const Nullable<bool> FromNil = nullptr;
  EXPECT_TRUE(FromNil.IsNull());
  // FromPointer accepts only nullptr; a real pointer throws.
  EXPECT_TRUE(Nullable<double>::FromPointer(nullptr).IsNull());
  const int Something = 1;
  EXPECT_EQ(ErrorOf([&] { Nullable<double>::FromPointer(&Something); }), "Pointer must be nil");
}

struct CompareCase {
  const char* Name;
  Nullable<Extended> A, B;
  int Expected;
};

TEST(Nullable, CompareNullable) {
  const Nullable<Extended> Null;
  // Unlike a non-strict isSame, 1E-18 against 0 is not equal here: a zero matches only a zero, and
  // −0.0 counts as zero. 1 and 1 + 1E-18 are within the tolerance and compare as 0.
  const CompareCase Cases[] = {
      {"both null", Null, Null, 0},
      {"nulls sort first", Null, Nullable<Extended>(0), -1},
      {"values sort after nulls", Nullable<Extended>(0), Null, 1},
      {"a hair apart are equal", Nullable<Extended>(1), Nullable<Extended>(1 + 1E-18L), 0},
      {"a zero equals only a zero", Nullable<Extended>(1E-18L), Nullable<Extended>(0), 1},
      {"zero sorts before a tiny positive value", Nullable<Extended>(0), Nullable<Extended>(1E-18L), -1},
      {"zeros are equal", Nullable<Extended>(0), Nullable<Extended>(-0.0L), 0},
      {"smaller first", Nullable<Extended>(-3), Nullable<Extended>(2), -1},
      {"larger after", Nullable<Extended>(3), Nullable<Extended>(2), 1},
  };
  for (const CompareCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(CompareNullable(C.A, C.B), C.Expected);
  }
}

TEST(Nullable, SortsAListWithNullsFirst) {
  // The ints and nullptr convert implicitly, which gives three values and two nulls.
  std::vector<Nullable<Extended>> List = {3, nullptr, -1, 2, nullptr};
  std::sort(List.begin(), List.end(), [](const Nullable<Extended>& A, const Nullable<Extended>& B) {
    return CompareNullable(A, B) < 0;
  });
  EXPECT_TRUE(List[0].IsNull());
  EXPECT_TRUE(List[1].IsNull());
  EXPECT_EQ(List[2].Value(), -1);
  EXPECT_EQ(List[3].Value(), 2);
  EXPECT_EQ(List[4].Value(), 3);
}

}  // namespace
