#include "field_errors.h"

#include <QtGlobal>

namespace {

FieldErrorHandler& handler() {
  static FieldErrorHandler installed;
  return installed;
}

unsigned reported = 0;

}  // namespace

FieldErrorHandler setFieldErrorHandler(FieldErrorHandler handler_) {
  FieldErrorHandler old = std::move(handler());
  handler() = std::move(handler_);
  return old;
}

void reportFieldError(const QString& message) {
  ++reported;
  // A copy: the handler may open a box whose event loop installs another handler.
  const FieldErrorHandler show = handler();
  if (show)
    show(message);
  else
    qWarning("%s", qUtf8Printable(message));
}

unsigned fieldErrorCount() { return reported; }
