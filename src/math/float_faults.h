#pragma once

#include <QString>
#include <type_traits>

// The x87 traps stay masked; an operation that must report arithmetic faults clears the flags
// before it and checks them after. Underflow and inexact results are never reported.
inline const QString FloatOverflowText = QStringLiteral("Floating point overflow");
inline const QString FloatDivideByZeroText = QStringLiteral("Floating point division by zero");
inline const QString FloatInvalidText = QStringLiteral("Invalid floating point operation");

void ClearFloatFaults();
// Raises EQorMathError with the text of a pending division-by-zero, invalid-operation or
// overflow flag (checked in that order), then clears the flags.
void RaiseFloatFaults();
// Raises EQorMathError with the invalid-operation text.
[[noreturn]] void RaiseFloatInvalid();

// Runs Step with the flags cleared and raises what it left behind.
template <typename Step>
auto CheckFloat(Step&& Run) -> decltype(Run()) {
  ClearFloatFaults();
  if constexpr (std::is_void_v<decltype(Run())>) {
    Run();
    RaiseFloatFaults();
  } else {
    auto Result = Run();
    RaiseFloatFaults();
    return Result;
  }
}
