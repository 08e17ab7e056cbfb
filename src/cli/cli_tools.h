#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

#include "cli_options.h"

// The tools of the calculator as subcommands: fraction, dms, hex, round, stats, date, time,
// between.
bool isToolCommand(const QString& name);
// Runs one subcommand with its arguments; the exit status: 0 done, 1 input that cannot be
// read (a one-line message on Err), 2 a usage error.
int runToolCommand(const QString& name, const QStringList& arguments, const CliOptions& options,
                   std::FILE* out, std::FILE* err);
