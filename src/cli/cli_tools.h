#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

#include "cli_options.h"

// The tools of the calculator as subcommands: fraction, dms, hex, round, stats, date, time,
// between.
bool IsToolCommand(const QString& Name);
// Runs one subcommand with its arguments; the exit status: 0 done, 1 input that cannot be
// read (a one-line message on Err), 2 a usage error.
int RunToolCommand(const QString& Name, const QStringList& Arguments, const CliOptions& Options,
                   std::FILE* Out, std::FILE* Err);
