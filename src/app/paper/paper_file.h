#pragma once

#include <QString>

class PaperModel;
class QWidget;

// Writes the roll as plain UTF-8 text without a byte-order mark, every line (empty ones
// included) followed by a carriage return and a line feed, through the program's one safe
// writer: the file is replaced only once it is written whole and on the disk, is readable by its
// owner only, and a symbolic link, folder or device in its place is refused and left alone. On
// failure returns false and sets Error to the reason.
bool SavePaperFile(const PaperModel& Model, const QString& FileName, QString& Error);

// The platform's save dialog: filter "Text File (*.txt)", the name "abacon-papertrail.txt" in
// the user's documents folder, ".txt" added to a name without a suffix, and a question before
// an existing file is replaced. An empty result means the user cancelled.
QString PaperSaveFileName(QWidget* Parent);
