#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "cli_options.h"
#include "engine/calc_engine.h"
#include "format/formatters.h"

// One engine and its display formatter for the whole run, so that memory and variables carry
// over from one expression or script to the next. Reports go to the given streams.
class CliSession {
 public:
  CliSession(const CliOptions& Options, std::FILE* Out, std::FILE* Err);
  ~CliSession();
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Evaluates one expression and writes its report. False when it ended in an error.
  bool RunExpression(const QString& Expression);
  // Presses the keys of a script (already checked with CheckKeyScript) and writes the report.
  bool RunKeys(const QString& Script);
  // Every token of Script that is not a key, in order.
  static QStringList UnknownKeys(const QString& Script);

  TQorCalcEngine& Engine() { return *FEngine; }

 private:
  // Runs a step on the engine; an error the engine raises to its caller (a memory key's
  // overflow) becomes this report's error.
  template <typename Step>
  void Guarded(Step&& Run);
  void BeginReport();
  bool EndReport(const Extended* Result);

  const CliOptions FOptions;
  std::FILE* FOut;
  std::FILE* FErr;
  std::unique_ptr<TQorFloatFormatter> FFormatter;
  std::unique_ptr<TQorCalcEngine> FEngine;
  QByteArray FPaper;     // the lines announced during the current report, as JSON texts
  QString FRaisedError;  // an error that escaped the engine during the current report
};
