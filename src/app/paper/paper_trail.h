#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

class PaperJournal;
class PaperModel;
class PaperView;
class QPrinter;
class QWidget;

// The row of the first line after From (Forward) or before it that holds Text, ignoring case,
// going round the roll's end; -1 when none does. From may be -1 (start at the top, or at the
// bottom going back).
qsizetype findPaperLine(const PaperModel& model, const QString& text, qsizetype from, bool forward);

// The line that separates a kept tape from the new session's: the date and time of the start.
QString journalDivider(qint64 secondsSinceEpoch);

// The commands of the paper trail, on a roll (the model) and the view that shows it.
//
// The main window wires it up:
//  - engine lines and its own notes go in through addLB (the window keeps its own pause flag
//    for lines it does not want shown);
//  - the keypad's Copy, Copy Memory, Paste and Print buttons and the keys F2 to F5, Ctrl+T,
//    Ctrl+S and Alt+P call the handlers below (the paper panel wires its own buttons and the
//    double-click on a line);
//  - the events below hand the window what only it can do: enter a value into the engine,
//    clear the engine, lay the window out again, open the comments dialog, and show an error.
// The save and print dialogs sit behind chooseSaveFileName and choosePrinter, which tests
// replace; their defaults open the platform's dialogs on dialogParent.
class PaperTrail {
 public:
  PaperTrail(PaperModel& model, PaperView& view);
  ~PaperTrail();

  // "Enter V": the engine's inputValue and the value appended to the window's expression.
  std::function<void(Extended value)> onEnterValue;
  // Clear Paper first clears the memory (only while "AC Memory" is set), then all-clears.
  std::function<void()> onMemoryClear;
  std::function<void()> onAllClear;
  // Preferences.paperVisible changed: lay the window out again.
  std::function<void()> onLayoutChange;
  std::function<void()> onPaperComments;
  // A file or a printer that failed: a header and an HTML message. By default the program's
  // warning box shows them over dialogParent.
  std::function<void(const QString& header, const QString& message)> onError;

  // Empty: cancelled.
  std::function<QString(QWidget* parent)> chooseSaveFileName;
  // Empty: cancelled. Csv tells the chosen format (else tab-separated).
  std::function<QString(QWidget* parent, bool& csv)> chooseExportFileName;
  // The time lines are stamped with, in seconds since 1970 (UTC); the system clock by default.
  std::function<qint64()> calendarClock;
  // False: cancelled.
  std::function<bool(QPrinter& printer, QWidget* parent)> choosePrinter;
  QWidget* dialogParent = nullptr;

  // The separators that lines are read with on Transfer and Paste.
  void setFormatSettings(const FormatSettings& settings) { m_formatSettings = settings; }

  // Appends a line (dropping a leading blank one), stamped with the clock, and selects it,
  // which scrolls it into view. While the trail is kept, the line goes to the journal at once.
  void addLB(const QString& text);

  // The kept paper trail ("Keep Paper Trail"). The journal lives in journalFolderOverride (the program's
  // data folder unless a test says otherwise).
  QString journalFolderOverride;
  // At start, after the first Clear Paper: the kept lines go back on the roll, under them a
  // divider with the date, and the journal is opened for the new lines. Returns what the user
  // should be told (a journal that could not be read or written, lines left out), else empty.
  QString restoreJournal();
  // Turned on, the journal starts afresh (an old one becomes the backup) with the roll's lines
  // as they are; turned off, it is closed and left as it is.
  void setKeepPaperTrail(bool keep);
  bool journaling() const { return m_journal != nullptr; }

  void clearPaperBtnClick();  // memory clear (with "AC Memory"), all clear, PaperLines blanks
  void copySelBtnClick();     // the selected line to the clipboard, without blanks around it
  void copyAllBtnClick();     // every line followed by CR LF to the clipboard
  void transferBtnClick();    // the selected line's value into the calculator
  void saveBtnClick();        // save dialog, then saveTo
  void paperCommentsBtnClick();
  void paperBtnClick();  // hide or show the roll; its lines stay

  // The keypad's commands that go through the roll. Shown is the display's text as shown; the
  // number goes to the clipboard without the display's trailing blank.
  void copyBtnClick(const QString& shown);
  void copyMemoryBtnClick(const QString& shown);
  // The shown number as other programs read it (plainNumberText); a display that holds no number
  // ("Error!") leaves the clipboard alone and adds nothing.
  void copyPlainNumberClick(const QString& shown);
  // Enters the clipboard's number (clipboardNumber); a text that is not one enters nothing and
  // is reported.
  void pasteBtnClick();
  // The export dialog, then exportTo.
  void exportClick();
  bool exportTo(const QString& fileName, bool csv);
  void printBtnClick();  // print dialog, then printTo

  // The writing steps of Save and Print, without their dialogs.
  bool saveTo(const QString& fileName);
  int printTo(QPrinter& printer);  // pages printed, -1 when the printer failed

 private:
  void enterValue(Extended value);
  void reportError(const QString& header, const QString& message);
  QString journalFolder() const;
  // Ends the journal after a failure, telling the user once.
  void journalFailed(const QString& reason);

  PaperModel& m_model;
  PaperView& m_view;
  FormatSettings m_formatSettings;
  std::unique_ptr<PaperJournal> m_journal;
};
