#pragma once

#include <QString>

#include "foundation/format_settings.h"

class PaperModel;
class QWidget;

// Writes the roll as plain UTF-8 text without a byte-order mark, every line (empty ones
// included) followed by a carriage return and a line feed, through the program's one safe
// writer: the file is replaced only once it is written whole and on the disk, is readable by its
// owner only, and a symbolic link, folder or device in its place is refused and left alone. On
// failure returns false and sets Error to the reason.
bool savePaperFile(const PaperModel& model, const QString& fileName, QString& error);

// The platform's save dialog: filter "Text File (*.txt)", the name "abacon-papertrail.txt" in
// the user's documents folder, ".txt" added to a name without a suffix, and a question before
// an existing file is replaced. An empty result means the user cancelled.
QString paperSaveFileName(QWidget* parent);

enum class PaperExportFormat { Csv, Tsv };

// Writes the roll as a table for other programs, through the same safe writer as the save: a
// header row, then one row for each line that was written (the blanks of a cleared roll are
// none) with its number counted from 1, its time stamp in ISO 8601 with the offset from UTC
// (empty when the line has none), its text, and the number it holds as plainNumberText (empty
// when it holds none; Settings are the separators the roll is written in). Comma-separated
// (CSV) or tab-separated (TSV), UTF-8, rows ending in CR LF; a field holding the separator, a
// quote or a line end is put in double quotes, its quotes doubled, as spreadsheets read it.
bool exportPaperFile(const PaperModel& model, const QString& fileName, PaperExportFormat format,
                     const FormatSettings& settings, QString& error);

// ISO 8601 in local time with the offset from UTC: "2024-05-01T14:03:07+02:00" ("Z" for UTC).
QString isoTimeStamp(quint32 secondsSinceEpoch);

// The export dialog: CSV or TSV, "abacon-papertrail.csv" in the user's documents folder, the
// format's suffix added to a name without one, a question before a file is replaced. Csv tells
// the chosen format. An empty result means the user cancelled.
QString paperExportFileName(QWidget* parent, bool& csv);
