#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/extended.h"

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
  bool Json = false;
  bool Help = false;

  QStringList KeyScripts;   // --keys, in order
  QStringList Expressions;  // the remaining arguments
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

QString CliUsage();
