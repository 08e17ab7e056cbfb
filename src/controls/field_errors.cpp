#include "field_errors.h"

#include <QtGlobal>

namespace {

TFieldErrorHandler& Handler() {
  static TFieldErrorHandler Installed;
  return Installed;
}

unsigned Reported = 0;

}  // namespace

TFieldErrorHandler SetFieldErrorHandler(TFieldErrorHandler Handler_) {
  TFieldErrorHandler Old = std::move(Handler());
  Handler() = std::move(Handler_);
  return Old;
}

void ReportFieldError(const QString& Message) {
  ++Reported;
  // A copy: the handler may open a box whose event loop installs another handler.
  const TFieldErrorHandler Show = Handler();
  if (Show)
    Show(Message);
  else
    qWarning("%s", qUtf8Printable(Message));
}

unsigned FieldErrorCount() { return Reported; }
