/*
 * Carries out the paper trail's commands on a roll model and its view, and can keep a journal file
 * in step with the roll. Every new line goes through addLB, which stamps it with calendarClock,
 * appends it to the model, writes it to the journal while one is open and selects it in the view.
 * The copy, save, export and print commands only read the model. Transfer and Paste turn text into
 * a value, write their own line, then hand the value to onEnterValue. Failures go through
 * reportError to onError, and a failing journal is dropped by journalFailed so the user is told
 * once.
 */
#include "app/paper/paper_trail.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include "app/data/preferences.h"
#include "app/dialogs/msg_dlg.h"
#include "app/paper/paper_file.h"
#include "app/paper/paper_journal.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_numbers.h"
#include "app/paper/paper_print.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_view.h"
#include "format/number_text.h"

namespace {

// The application's clipboard; a QGuiApplication must exist before any command here runs.
QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

// The default choosePrinter: a modal print dialog that writes the user's choices into the printer
// and returns true only when it is accepted.
bool choosePrinterByDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Checks the rows after (or before) from around the roll, so from itself is checked last; with 5
// rows, from 3 forward visits 4, 0, 1, 2, 3.
qsizetype findPaperLine(const PaperModel& model, const QString& text, qsizetype from, bool forward) {
  const qsizetype count = model.count();
  if (text.isEmpty() || count == 0) return -1;
  // An out-of-range from starts at the last row going forward, so the first step wraps to row 0;
  // going back it starts at row 0, so the first step wraps to the last row.
  if (from < 0 || from >= count) from = forward ? count - 1 : 0;
  for (qsizetype step = 1; step <= count; ++step) {
    // The second modulo keeps the row non-negative: going back from row 0 of 5 gives (-1 % 5 + 5)
    // % 5 = 4.
    const qsizetype row = ((forward ? from + step : from - step) % count + count) % count;
    if (model.lineView(row).contains(text, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

QString journalDivider(qint64 secondsSinceEpoch) {
  return QStringLiteral("- - - %1 - - -")
      .arg(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// onError reads dialogParent only when it is called, so a parent set after construction is still
// used.
PaperTrail::PaperTrail(PaperModel& model, PaperView& view)
    : onError([this](const QString& header, const QString& message) {
        warningMsgWithHeader(header, message, dialogParent);
      }),
      chooseSaveFileName(paperSaveFileName),
      chooseExportFileName(paperExportFileName),
      calendarClock([] { return QDateTime::currentSecsSinceEpoch(); }),
      choosePrinter(choosePrinterByDialog),
      m_model(model),
      m_view(view),
      m_formatSettings(defaultFormatSettings()) {}

PaperTrail::~PaperTrail() = default;

void PaperTrail::addLB(const QString& text) {
  // A missing clock or a negative time gives 0, and a time past 0xffffffff gives that maximum; the
  // model and the journal get the same stamp. A failed journal write closes the journal, but the
  // line stays on the roll.
  const quint32 time =
      static_cast<quint32>(std::clamp<qint64>(calendarClock ? calendarClock() : 0, 0, 0xffffffffLL));
  m_model.addLine(text, time);
  if (m_journal && !m_journal->append(time, text)) journalFailed(m_journal->errorString());
  m_view.selectRow(static_cast<int>(m_model.count() - 1));
}

QString PaperTrail::journalFolder() const {
  return journalFolderOverride.isEmpty() ? PaperJournal::defaultFolder() : journalFolderOverride;
}

// The file name is read before the reset, because afterwards there is no journal to ask. Both
// texts are escaped because onError's message is HTML.
void PaperTrail::journalFailed(const QString& reason) {
  const QString fileName = m_journal ? m_journal->fileName() : QString();
  m_journal.reset();
  reportError(QStringLiteral("Paper Trail Not Kept"),
              QStringLiteral("The paper trail could not be kept in<br>%1<br>%2<br>"
                             "The lines from here on are not kept.")
                  .arg(fileName.toHtmlEscaped(), reason.toHtmlEscaped()));
}

// After a read error nothing is opened and m_journal is left as it was.
QString PaperTrail::restoreJournal() {
  auto journal = std::make_unique<PaperJournal>(journalFolder());
  const PaperJournalContents kept = journal->read();
  QStringList notes;
  if (!kept.error.isEmpty()) {
    // Not written over: whatever is in the journal's place stays as it is.
    return QStringLiteral("The kept paper trail %1 could not be read: %2. It is not kept in this session.")
        .arg(journal->fileName(), kept.error);
  }
  if (kept.shortened)
    notes << QStringLiteral("The kept paper trail is long; only its newest lines are shown.");
  if (kept.droppedLines > 0)
    notes << QStringLiteral("%1 line(s) of the kept paper trail could not be read and are left out.")
                 .arg(kept.droppedLines);
  // A journal that cannot be opened is dropped, so the kept lines still go on the roll but nothing
  // new is written.
  if (!journal->open(kept.wholeBytes)) {
    notes << QStringLiteral("The paper trail cannot be kept in %1: %2")
                 .arg(journal->fileName(), journal->errorString());
    journal.reset();
  }
  if (kept.lines.count() > 0) m_model.addLines(kept.lines);
  // The journal is set before the divider goes in, so addLB writes the divider into it as the
  // first new line; the restored lines reach the model directly and are not written a second time.
  m_journal = std::move(journal);
  if (kept.lines.count() > 0) addLB(journalDivider(calendarClock ? calendarClock() : 0));
  return notes.join(u' ');
}

// Turning off only drops the journal object; turning on while already journaling does nothing.
void PaperTrail::setKeepPaperTrail(bool keep) {
  if (!keep) {
    m_journal.reset();
    return;
  }
  if (m_journal) return;
  auto journal = std::make_unique<PaperJournal>(journalFolder());
  if (!journal->startNew()) {
    // The journal is moved into m_journal first so journalFailed can read its file name and error
    // before it resets it.
    m_journal = std::move(journal);
    journalFailed(m_journal->errorString());
    return;
  }
  // The journal holds what the tape shows; the blanks of a cleared roll are no lines.
  for (qsizetype row = 0; row < m_model.count(); ++row) {
    const quint32 time = m_model.timeOf(row);
    // A row with stamp 0 and no text is one of the blanks a cleared roll starts with; a line with
    // text is written even when its stamp is 0.
    if (time == 0 && m_model.lineView(row).isEmpty()) continue;
    if (!journal->append(time, m_model.lineView(row))) {
      m_journal = std::move(journal);
      journalFailed(m_journal->errorString());
      return;
    }
  }
  m_journal = std::move(journal);
}

// Order: memory clear (only with Preferences.acMemory), all clear, the roll reset to
// Preferences.PaperLines blanks, then a fresh journal.
void PaperTrail::clearPaperBtnClick() {
  if (Preferences.acMemory && onMemoryClear) onMemoryClear();
  if (onAllClear) onAllClear();
  m_model.clear(Preferences.PaperLines);
  if (m_journal && !m_journal->startNew()) journalFailed(m_journal->errorString());
}

void PaperTrail::copySelBtnClick() {
  const int row = m_view.selectedRow();
  if (row >= 0) clipboard().setText(m_model.lineView(row).trimmed().toString());
}

void PaperTrail::copyAllBtnClick() { clipboard().setText(m_model.text()); }

// The value is read before addLB, since addLB moves the selection to the new Transfer line.
void PaperTrail::transferBtnClick() {
  const int row = m_view.selectedRow();
  if (row < 0) return;
  const Extended value = paperLineValue(m_model.line(row), m_formatSettings);
  addLB(PaperTexts::TransferLine);
  enterValue(value);
}

void PaperTrail::saveBtnClick() {
  const QString fileName = chooseSaveFileName ? chooseSaveFileName(dialogParent) : QString();
  if (!fileName.isEmpty()) saveTo(fileName);
}

void PaperTrail::paperCommentsBtnClick() {
  if (onPaperComments) onPaperComments();
}

void PaperTrail::paperBtnClick() {
  Preferences.paperVisible = !Preferences.paperVisible;
  if (onLayoutChange) onLayoutChange();
}

void PaperTrail::copyBtnClick(const QString& shown) {
  clipboard().setText(shown.trimmed());
  addLB(PaperTexts::CopyLine);
}

void PaperTrail::copyMemoryBtnClick(const QString& shown) {
  clipboard().setText(shown.trimmed());
  addLB(PaperTexts::CopyLine);
}

// Text that does not parse, or a value with no plain text, returns before the clipboard or the
// roll are touched.
void PaperTrail::copyPlainNumberClick(const QString& shown) {
  Extended value = 0;
  if (!tryParseExtended(shown.trimmed(), m_formatSettings, value)) return;
  const QString plain = plainNumberText(value);
  if (plain.isEmpty()) return;
  clipboard().setText(plain);
  addLB(PaperTexts::CopyLine);
}

// csv starts true; the chooser may change it through the reference.
void PaperTrail::exportClick() {
  bool csv = true;
  const QString fileName = chooseExportFileName ? chooseExportFileName(dialogParent, csv) : QString();
  if (!fileName.isEmpty()) exportTo(fileName, csv);
}

bool PaperTrail::exportTo(const QString& fileName, bool csv) {
  QString error;
  if (exportPaperFile(m_model, fileName, csv ? PaperExportFormat::Csv : PaperExportFormat::Tsv,
                      m_formatSettings, error))
    return true;
  reportError(QStringLiteral("File Not Saved"),
              QStringLiteral("The paper trail could not be exported to<br>%1<br>%2")
                  .arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()));
  return false;
}

// A clipboard without text does nothing and reports nothing.
void PaperTrail::pasteBtnClick() {
  const QMimeData* data = clipboard().mimeData();
  if (!data || !data->hasText()) return;
  const QString text = data->text();
  const std::optional<Extended> Number = clipboardNumber(text, m_formatSettings);
  if (!Number) {
    // The reported text is cut to 40 characters plus an ellipsis: a 100-character text shows its
    // first 40 and the ellipsis.
    const QString shown = text.size() > 40 ? text.left(40) + QChar(0x2026) : text;
    reportError(QStringLiteral("Nothing Pasted"),
                QStringLiteral("The clipboard does not hold a number:<br>%1")
                    .arg(shown.simplified().toHtmlEscaped()));
    return;
  }
  addLB(PaperTexts::PasteLine);
  enterValue(*Number);
}

void PaperTrail::printBtnClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Abacon Pro Paper Trail"));
  // With no choosePrinter the roll prints at once on the printer's defaults; a cancelled dialog
  // prints nothing.
  if (choosePrinter && !choosePrinter(printer, dialogParent)) return;
  printTo(printer);
}

bool PaperTrail::saveTo(const QString& fileName) {
  QString error;
  if (savePaperFile(m_model, fileName, error)) return true;
  reportError(QStringLiteral("File Not Saved"),
              QStringLiteral("The paper trail could not be saved to<br>%1<br>%2")
                  .arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()));
  return false;
}

int PaperTrail::printTo(QPrinter& printer) {
  // Only a negative page count is reported; 0 for an empty roll is not.
  const int pages = printPaperLines(printer, m_model, PaperPrintSettings::fromPreferences());
  if (pages < 0)
    reportError(QStringLiteral("Not Printed"), QStringLiteral("The printer could not be started."));
  return pages;
}

void PaperTrail::enterValue(Extended value) {
  if (onEnterValue) onEnterValue(value);
}

void PaperTrail::reportError(const QString& header, const QString& message) {
  if (onError) onError(header, message);
}
