#pragma once

#include <QString>
#include <type_traits>

// The x87 traps stay masked; an operation that must report arithmetic faults clears the flags
// before it and checks them after. Underflow and inexact results are never reported.
inline const QString FloatOverflowText = QStringLiteral("Floating point overflow");
inline const QString FloatDivideByZeroText = QStringLiteral("Floating point division by zero");
inline const QString FloatInvalidText = QStringLiteral("Invalid floating point operation");

void clearFloatFaults();
// Raises MathError with the text of a pending division-by-zero, invalid-operation or
// overflow flag (checked in that order), then clears the flags.
void raiseFloatFaults();
// Raises MathError with the invalid-operation text.
[[noreturn]] void raiseFloatInvalid();

// Runs Step with the flags cleared and raises what it left behind.
template <typename Step>
auto checkFloat(Step&& run) -> decltype(run()) {
  clearFloatFaults();
  if constexpr (std::is_void_v<decltype(run())>) {
    run();
    raiseFloatFaults();
  } else {
    auto result = run();
    raiseFloatFaults();
    return result;
  }
}
