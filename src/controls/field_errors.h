#pragma once

#include <QString>
#include <functional>

#include "foundation/errors.h"

// The one way an error of a field or a tool dialog reaches the user. Fields convert their text
// inside Qt's event handlers, where an exception must not escape; they catch the library's
// errors and hand the message here. The program installs a handler that shows its warning box;
// without one the message goes to the log.
using FieldErrorHandler = std::function<void(const QString& message)>;

// Replaces the handler and returns the one it replaces.
FieldErrorHandler setFieldErrorHandler(FieldErrorHandler handler);
void reportFieldError(const QString& message);
// How many errors have been reported so far; a dialog compares two counts to learn whether a
// step it ran reported one.
unsigned fieldErrorCount();

// Runs Step; an Error it raises is reported, and the result is false.
template <typename Step>
bool runReportingErrors(Step&& run) {
  try {
    run();
    return true;
  } catch (const Error& error) {
    reportFieldError(error.message());
    return false;
  }
}
