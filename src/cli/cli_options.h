#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

// How the command line set up the engine and its display formatter. Field defaults are the
// defaults of the command-line calculator.
struct CliOptions {
  enum class Thousands { None, Standard, Lakh };
  enum class Angle { Degrees, Radians, Grads };

  int decimalPlaces = 4;
  Angle angleMode = Angle::Radians;
  bool gradMode = false;
  bool precedence = true;
  bool prefixFunctions = true;
  bool binaryPercent = false;
  bool operatorSameLine = false;
  bool memoryHistory = false;
  bool ignoreError = false;
  Extended memory = 0;
  std::vector<std::pair<int, Extended>> variables;
  bool plain = false;  // no display formatter attached
  Thousands thousandsMode = Thousands::Standard;
  bool trimTrailingZeroes = true;
  bool sciRange = true;
  std::optional<QChar> decimalSeparator;
  std::optional<QChar> thousandSeparator;
  std::optional<QString> currencyString;
  bool regionalSeparators = false;  // --locale: the user's decimal and thousands separators
  bool json = false;
  bool raw = false;  // results as the shortest text that reads back to the same value
  bool help = false;
  bool version = false;

  // The tool subcommands.
  enum class Quartiles { Default, Inclusive, Exclusive };
  bool population = false;
  Quartiles quartileMethod = Quartiles::Default;
  bool lenient = false;
  QString betweenType = QStringLiteral("date");  // date, time or datetime
  QString betweenUnit = QStringLiteral("days");  // days, hours, minutes or seconds
  std::optional<QString> fromDate, fromTime, toDate, toTime;
  std::optional<QDateTime> now;  // fixes the clock
  std::optional<QString> dateFormat;
  std::optional<QChar> dateSeparator;
  std::optional<QChar> timeSeparator;
  int yearImplied = 0;  // cutoff, historic, future, asis

  QStringList keyScripts;   // --keys, in order
  QStringList expressions;  // the remaining arguments (a subcommand and its arguments)
};

struct CliParseResult {
  CliOptions options;
  QString error;  // a usage error, empty when the command line was understood
};

// Reads the engine options; arguments that are not options are expressions. Options may
// stand anywhere; "--" ends them, so that an expression may start with "--".
CliParseResult parseCliArguments(const QStringList& arguments);

// A number given to an option or a key token, read in the C locale ("." decimal point,
// exponent allowed). Non-finite and malformed texts give nothing.
std::optional<Extended> parseCNumber(const QString& text);

// The format settings of the run: the regional record (dates, times, names, currency) with
// "." as the decimal and "," as the thousands separator, as scripts expect in every locale,
// unless --locale asks for the regional ones; then the separators, currency text, date format
// and separators of the options. An empty Error when they make a usable record.
struct CliFormatResult {
  FormatSettings settings;
  QString error;
};
CliFormatResult resolveFormatSettings(const CliOptions& options, const FormatSettings& regional);

QString cliUsage();
// "abacon-cli 9.2.1": the program's name and version, for --version.
QString cliVersion();
