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
  CliSession(const CliOptions& options, std::FILE* out, std::FILE* err);
  ~CliSession();
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Evaluates one expression and writes its report. False when it ended in an error.
  bool runExpression(const QString& expression);
  // Presses the keys of a script (already checked with CheckKeyScript) and writes the report.
  bool runKeys(const QString& script);
  // Every token of Script that is not a key, in order.
  static QStringList unknownKeys(const QString& script);

  CalcEngine& engine() { return *m_engine; }

 private:
  // Runs a step on the engine; an error the engine raises to its caller (a memory key's
  // overflow) becomes this report's error.
  template <typename Step>
  void guarded(Step&& run);
  void beginReport();
  bool endReport(const Extended* result);

  const CliOptions m_options;
  std::FILE* m_out;
  std::FILE* m_err;
  std::unique_ptr<FloatFormatter> m_formatter;
  std::unique_ptr<CalcEngine> m_engine;
  QByteArray m_paper;     // the lines announced during the current report, as JSON texts
  QString m_raisedError;  // an error that escaped the engine during the current report
};
