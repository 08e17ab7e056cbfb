#pragma once

#include <QString>

class PaperModel;
class QPrinter;

// How the roll goes on paper. Margins are in screen pixels (1/96 inch) and are scaled to the
// printer's resolution, so they keep their size on any printer; the right margin is as wide
// as the left one.
struct PaperPrintSettings {
  QString fontName = QStringLiteral("Courier New");
  int fontSize = 10;  // points
  int marginTop = 50;
  int marginBottom = 50;
  int marginLeft = 50;

  // From Preferences: printerFontName, printerFontSize, marginTop, marginBottom, marginLeft.
  static PaperPrintSettings fromPreferences();
};

// Prints every line of the roll, as many to a page as fit between the top and bottom
// margins. The lines are set right-aligned in a column as wide as the longest line, starting
// at the left margin, so the numbers stand under each other as on the tape; a line wider
// than the page is cut short with an ellipsis. Returns the number of pages printed, 0 for an
// empty roll (nothing is printed) and -1 when the printer could not be started.
int printPaperLines(QPrinter& printer, const PaperModel& model, const PaperPrintSettings& settings);
