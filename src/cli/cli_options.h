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

  int DecimalPlaces = 4;
  Angle AngleMode = Angle::Radians;
  bool GradMode = false;
  bool Precedence = true;
  bool PrefixFunctions = true;
  bool BinaryPercent = false;
  bool OperatorSameLine = false;
  bool MemoryHistory = false;
  bool IgnoreError = false;
  Extended Memory = 0;
  std::vector<std::pair<int, Extended>> Variables;
  bool Plain = false;  // no display formatter attached
  Thousands ThousandsMode = Thousands::Standard;
  bool TrimTrailingZeroes = true;
  bool SciRange = true;
  std::optional<QChar> DecimalSeparator;
  std::optional<QChar> ThousandSeparator;
  std::optional<QString> CurrencyString;
  bool RegionalSeparators = false;  // --locale: the user's decimal and thousands separators
  bool Json = false;
  bool Raw = false;  // results as the shortest text that reads back to the same value
  bool Help = false;
  bool Version = false;

  // The tool subcommands.
  enum class Quartiles { Default, Inclusive, Exclusive };
  bool Population = false;
  Quartiles QuartileMethod = Quartiles::Default;
  bool Lenient = false;
  QString BetweenType = QStringLiteral("date");  // date, time or datetime
  QString BetweenUnit = QStringLiteral("days");  // days, hours, minutes or seconds
  std::optional<QString> FromDate, FromTime, ToDate, ToTime;
  std::optional<QDateTime> Now;  // fixes the clock
  std::optional<QString> DateFormat;
  std::optional<QChar> DateSeparator;
  std::optional<QChar> TimeSeparator;
  int YearImplied = 0;  // cutoff, historic, future, asis

  QStringList KeyScripts;   // --keys, in order
  QStringList Expressions;  // the remaining arguments (a subcommand and its arguments)
};

struct CliParseResult {
  CliOptions Options;
  QString Error;  // a usage error, empty when the command line was understood
};

// Reads the engine options; arguments that are not options are expressions. Options may
// stand anywhere; "--" ends them, so that an expression may start with "--".
CliParseResult ParseCliArguments(const QStringList& Arguments);

// A number given to an option or a key token, read in the C locale ("." decimal point,
// exponent allowed). Non-finite and malformed texts give nothing.
std::optional<Extended> ParseCNumber(const QString& Text);

// The format settings of the run: the regional record (dates, times, names, currency) with
// "." as the decimal and "," as the thousands separator, as scripts expect in every locale,
// unless --locale asks for the regional ones; then the separators, currency text, date format
// and separators of the options. An empty Error when they make a usable record.
struct CliFormatResult {
  TFormatSettings Settings;
  QString Error;
};
CliFormatResult ResolveFormatSettings(const CliOptions& Options, const TFormatSettings& Regional);

QString CliUsage();
// "abacon-cli 9.2.1": the program's name and version, for --version.
QString CliVersion();
