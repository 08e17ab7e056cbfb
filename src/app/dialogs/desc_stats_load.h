#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/extended.h"

// Reading a column of numbers for the statistics dialog, from a text or CSV file or from the
// clipboard. Nothing here touches a widget: the dialog runs it on a worker thread.

struct StatsColumnOptions {
  // 1-based. Fields are split at tabs, else at semicolons, else at commas (unless the comma is
  // the decimal separator), else at runs of blanks.
  int column = 1;
  // The first line holds the column names.
  bool skipHeader = false;
  // "." or ","; the other one is never read as part of a number (no thousands separators).
  QChar decimalSeparator = u'.';
};

// Shared between the worker and the window: how far the reading has come, and the window's
// wish to stop it.
struct StatsLoadProgress {
  std::atomic<int64_t> done{0};
  std::atomic<int64_t> total{0};
  std::atomic<bool> cancel{false};
};

struct StatsColumn {
  std::vector<Extended> values;
  // Why nothing was read; empty on success and when cancelled.
  QString error;
  bool cancelled = false;
};

// The largest file the dialog reads (it is read whole, then parsed).
inline constexpr int64_t StatsFileMaxBytes = int64_t{4} << 30;

// Reads the column from the bytes of a text (UTF-8, or UTF-16/32 after a byte-order mark).
// Empty lines, and lines whose field is empty, are passed over; any other field that is not a
// finite number in the 80-bit range refuses the whole text, naming the line.
StatsColumn readStatsColumn(const QByteArray& bytes, const StatsColumnOptions& options,
                            StatsLoadProgress* progress = nullptr);
// The same from a file, read through the program's checked reader (a pipe, a device or a
// folder is refused without being waited on).
StatsColumn loadStatsColumnFile(const QString& fileName, const StatsColumnOptions& options,
                                StatsLoadProgress* progress = nullptr);

// The shortest text that reads back as exactly Value (at most 21 significant digits), with
// Decimal as the decimal separator and no grouping; the scientific form outside 1E-5 to 1E15.
QString fullPrecisionText(Extended value, QChar decimal);
