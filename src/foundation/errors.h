#pragma once

#include <QString>
#include <stdexcept>

// General error of the library: carries the user-visible text from the message tables.
class EQorError : public std::runtime_error {
 public:
  explicit EQorError(const QString& Message) : std::runtime_error(Message.toStdString()), FMessage(Message) {}
  const QString& Message() const noexcept { return FMessage; }

 private:
  QString FMessage;
};

// Domain errors of the mathematics and arithmetic faults of the floating-point unit.
class EQorMathError : public EQorError {
 public:
  using EQorError::EQorError;
};
