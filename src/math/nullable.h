#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <utility>

#include "foundation/errors.h"
#include "foundation/extended.h"
#include "foundation/resources_globals.h"

// A value of T or nothing. The marker FNull holds exactly "N" while a value is present; any other
// text (the empty text of a fresh record) means null, so a default record is null. Setting the
// null state keeps FValue, so clearing it again brings the old value back.
template <typename T>
struct Nullable {
  T FValue{};
  QString FNull;

  Nullable() = default;
  Nullable(const T& Value) : FValue(Value), FNull(PresentMarker()) {}
  Nullable(T&& Value) : FValue(std::move(Value)), FNull(PresentMarker()) {}
  // A nil pointer gives a null record. A template, so that a literal 0 picks the value instead.
  template <typename P>
  requires std::same_as<P, std::nullptr_t> Nullable(P) {}

  // Only a nil pointer converts: it gives a null record.
  static Nullable FromPointer(const void* Pointer) {
    if (Pointer != nullptr) throw EQorError(GetGlobalStr(egtPointerMustBeNil));
    return Nullable();
  }

  bool IsNull() const { return FNull != PresentMarker(); }
  bool IsNotNull() const { return !IsNull(); }

  void SetNull(bool Null) {
    if (Null) {
      FNull.clear();
    } else {
      FNull = PresentMarker();
    }
  }

  const T& Value() const {
    if (IsNull()) throw EQorError(GetGlobalStr(egtFieldIsNull));
    return FValue;
  }

  void SetValue(const T& Value) {
    FValue = Value;
    FNull = PresentMarker();
  }

  // Reads as Value(): a null record raises "Field is Null".
  operator T() const { return Value(); }

 private:
  static QString PresentMarker() { return QStringLiteral("N"); }
};

// Sort order of nullable numbers: nulls first, then by value; a zero equals only a zero.
int CompareNullable(const Nullable<Extended>& A, const Nullable<Extended>& B);
