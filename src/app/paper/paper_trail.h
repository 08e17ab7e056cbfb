#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

class PaperJournal;
class PaperModel;
class PaperView;
class QPrinter;
class QWidget;

// The value a paper line stands for, as Transfer takes it: the number the line holds in the
// forms the number reader accepts (thousand separators, signs, brackets for negatives), else 0.
// An operator that the engine wrote in front of a value ("+ 12.5", "- 3", "x ^ y 2") is not
// part of it: "- 3" gives 3, not -3.
Extended PaperLineValue(const QString& Line, const TFormatSettings& Settings);
// The same, telling a line that holds no number (nullopt) from one that holds 0.
std::optional<Extended> PaperLineNumber(QStringView Line, const TFormatSettings& Settings);

// A number as other programs read it: no grouping, "." as the decimal point, and the fewest
// digits that give the same 80-bit value back ("1234.5", "0.1", "1e+25"). Empty for infinity
// and NaN, which are not numbers to hand on.
QString PlainNumberText(Extended Value);

// A number from the clipboard: the program's own text (grouped, in the regional separators),
// else the plain form above; blanks, tabs and line ends around it are passed over. Nothing else
// counts as a number.
std::optional<Extended> ClipboardNumber(const QString& Text, const TFormatSettings& Settings);

// The row of the first line after From (Forward) or before it that holds Text, ignoring case,
// going round the roll's end; -1 when none does. From may be -1 (start at the top, or at the
// bottom going back).
qsizetype FindPaperLine(const PaperModel& Model, const QString& Text, qsizetype From, bool Forward);

// The line that separates a kept tape from the new session's: the date and time of the start.
QString JournalDivider(qint64 SecondsSinceEpoch);

// The commands of the paper trail, on a roll (the model) and the view that shows it.
//
// The main window wires it up:
//  - engine lines and its own notes go in through AddLB (the window keeps its own pause flag
//    for lines it does not want shown);
//  - the keypad's Copy, Copy Memory, Paste and Print buttons and the keys F2 to F5, Ctrl+T,
//    Ctrl+S and Alt+P call the handlers below (the paper panel wires its own buttons and the
//    double-click on a line);
//  - the events below hand the window what only it can do: enter a value into the engine,
//    clear the engine, lay the window out again, open the comments dialog, and show an error.
// The save and print dialogs sit behind ChooseSaveFileName and ChoosePrinter, which tests
// replace; their defaults open the platform's dialogs on DialogParent.
class PaperTrail {
 public:
  PaperTrail(PaperModel& Model, PaperView& View);
  ~PaperTrail();

  // "Enter V": the engine's InputValue and the value appended to the window's expression.
  std::function<void(Extended Value)> OnEnterValue;
  // Clear Paper first clears the memory (only while "AC Memory" is set), then all-clears.
  std::function<void()> OnMemoryClear;
  std::function<void()> OnAllClear;
  // Preferences.PaperVisible changed: lay the window out again.
  std::function<void()> OnLayoutChange;
  std::function<void()> OnPaperComments;
  // A file or a printer that failed: a header and an HTML message. By default the program's
  // warning box shows them over DialogParent.
  std::function<void(const QString& Header, const QString& Message)> OnError;

  // Empty: cancelled.
  std::function<QString(QWidget* Parent)> ChooseSaveFileName;
  // Empty: cancelled. Csv tells the chosen format (else tab-separated).
  std::function<QString(QWidget* Parent, bool& Csv)> ChooseExportFileName;
  // The time lines are stamped with, in seconds since 1970 (UTC); the system clock by default.
  std::function<qint64()> Clock;
  // False: cancelled.
  std::function<bool(QPrinter& Printer, QWidget* Parent)> ChoosePrinter;
  QWidget* DialogParent = nullptr;

  // The separators that lines are read with on Transfer and Paste.
  void setFormatSettings(const TFormatSettings& Settings) { FFormatSettings = Settings; }

  // Appends a line (dropping a leading blank one), stamped with the clock, and selects it,
  // which scrolls it into view. While the trail is kept, the line goes to the journal at once.
  void AddLB(const QString& Text);

  // The kept paper trail ("Keep Paper Trail"). The journal lives in JournalFolder (the program's
  // data folder unless a test says otherwise).
  QString JournalFolder;
  // At start, after the first Clear Paper: the kept lines go back on the roll, under them a
  // divider with the date, and the journal is opened for the new lines. Returns what the user
  // should be told (a journal that could not be read or written, lines left out), else empty.
  QString RestoreJournal();
  // Turned on, the journal starts afresh (an old one becomes the backup) with the roll's lines
  // as they are; turned off, it is closed and left as it is.
  void SetKeepPaperTrail(bool Keep);
  bool Journaling() const { return FJournal != nullptr; }

  void ClearPaperBtnClick();  // memory clear (with "AC Memory"), all clear, PaperLines blanks
  void CopySelBtnClick();     // the selected line to the clipboard, without blanks around it
  void CopyAllBtnClick();     // every line followed by CR LF to the clipboard
  void TransferBtnClick();    // the selected line's value into the calculator
  void SaveBtnClick();        // save dialog, then SaveTo
  void PaperCommentsBtnClick();
  void PaperBtnClick();  // hide or show the roll; its lines stay

  // The keypad's commands that go through the roll. Shown is the display's text as shown; the
  // number goes to the clipboard without the display's trailing blank.
  void CopyBtnClick(const QString& Shown);
  void CopyMemoryBtnClick(const QString& Shown);
  // The shown number as other programs read it (PlainNumberText); a display that holds no number
  // ("Error!") leaves the clipboard alone and adds nothing.
  void CopyPlainNumberClick(const QString& Shown);
  // Enters the clipboard's number (ClipboardNumber); a text that is not one enters nothing and
  // is reported.
  void PasteBtnClick();
  // The export dialog, then ExportTo.
  void ExportClick();
  bool ExportTo(const QString& FileName, bool Csv);
  void PrintBtnClick();  // print dialog, then PrintTo

  // The writing steps of Save and Print, without their dialogs.
  bool SaveTo(const QString& FileName);
  int PrintTo(QPrinter& Printer);  // pages printed, -1 when the printer failed

 private:
  void enterValue(Extended Value);
  void reportError(const QString& Header, const QString& Message);
  QString journalFolder() const;
  // Ends the journal after a failure, telling the user once.
  void journalFailed(const QString& Reason);

  PaperModel& FModel;
  PaperView& FView;
  TFormatSettings FFormatSettings;
  std::unique_ptr<PaperJournal> FJournal;
};
