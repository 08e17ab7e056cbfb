#pragma once

#include <QString>
#include <stdexcept>

// General error of the library: carries the user-visible text from the message tables.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const noexcept { return m_message; }

 private:
  QString m_message;
};

// Domain errors of the mathematics and arithmetic faults of the floating-point unit.
class MathError : public Error {
 public:
  using Error::Error;
};
