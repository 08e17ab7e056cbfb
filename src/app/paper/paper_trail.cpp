#include "app/paper/paper_trail.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <charconv>
#include <cmath>

#include "app/data/preferences.h"
#include "app/dialogs/msg_dlg.h"
#include "app/paper/paper_file.h"
#include "app/paper/paper_journal.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_print.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_view.h"
#include "format/number_text.h"

namespace {

// No number needs more than a few thousand characters: a longer clipboard text is refused before
// it is read.
constexpr qsizetype MaxPastedNumberLength = 4096;

// With "operator on the same line" the engine writes a held operator, one blank and then the
// value ("+ 12.5", "- 3"). A sign is never followed by a blank inside a number.
bool startsWithHeldSign(const QString& text) {
  return text.size() > 1 && (text[0] == u'+' || text[0] == u'-') && text[1] == u' ';
}

QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

bool choosePrinterByDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

std::optional<Extended> paperLineNumber(QStringView Line, const FormatSettings& settings) {
  const QString text = Line.trimmed().toString();
  Extended value = 0;
  if (!startsWithHeldSign(text) && tryParseExtended(text, settings, value)) return value;
  // Otherwise the longest run of words at the end that reads as a number; a thousand separator
  // may itself be a blank, so "+ 1 234" gives 1234.
  for (qsizetype blank = text.indexOf(u' '); blank >= 0; blank = text.indexOf(u' ', blank + 1))
    if (tryParseExtended(text.sliced(blank + 1), settings, value)) return value;
  return std::nullopt;
}

Extended paperLineValue(const QString& Line, const FormatSettings& settings) {
  return paperLineNumber(Line, settings).value_or(0);
}

QString plainNumberText(Extended value) {
  if (!std::isfinite(value)) return {};
  // The shortest text that reads back as the same value, whatever the process's locale.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return {};
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

namespace {

// Whether the thousand separators of a number stand where the program puts them: groups of three
// before the decimal separator (two in the lakh grouping, three last). The number reader takes
// them anywhere, which would read the plain "1234.5" as 12345 where "." groups thousands.
bool wellGrouped(QStringView text, const FormatSettings& settings) {
  qsizetype end = text.indexOf(settings.decimalSeparator);
  if (end < 0) end = text.size();
  for (qsizetype i = 0; i < end; ++i)
    if (text[i] == u'e' || text[i] == u'E') end = i;
  QList<qsizetype> groups{0};
  for (const QChar c : text.first(end)) {
    if (c == settings.thousandSeparator)
      groups.append(0);
    else if (c.isDigit())
      ++groups.last();
  }
  if (groups.size() == 1) return true;
  if (groups.first() < 1 || groups.first() > 3 || groups.last() != 3) return false;
  for (qsizetype i = 1; i + 1 < groups.size(); ++i)
    if (groups[i] != 2 && groups[i] != 3) return false;
  return true;
}

}  // namespace

std::optional<Extended> clipboardNumber(const QString& text, const FormatSettings& settings) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > MaxPastedNumberLength) return std::nullopt;
  Extended value = 0;
  if (wellGrouped(trimmed, settings) && tryParseExtended(trimmed, settings, value)) return value;
  // The plain form: digits, ".", an exponent, a leading minus; nothing else.
  const QByteArray latin = trimmed.toLatin1();
  const char* end = latin.constData() + latin.size();
  const auto read = std::from_chars(latin.constData(), end, value, std::chars_format::general);
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

qsizetype findPaperLine(const PaperModel& model, const QString& text, qsizetype from, bool forward) {
  const qsizetype count = model.count();
  if (text.isEmpty() || count == 0) return -1;
  if (from < 0 || from >= count) from = forward ? count - 1 : 0;
  for (qsizetype step = 1; step <= count; ++step) {
    const qsizetype row = ((forward ? from + step : from - step) % count + count) % count;
    if (model.lineView(row).contains(text, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

QString journalDivider(qint64 secondsSinceEpoch) {
  return QStringLiteral("- - - %1 - - -")
      .arg(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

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
  const quint32 time =
      static_cast<quint32>(std::clamp<qint64>(calendarClock ? calendarClock() : 0, 0, 0xffffffffLL));
  m_model.addLine(text, time);
  if (m_journal && !m_journal->append(time, text)) journalFailed(m_journal->errorString());
  m_view.selectRow(static_cast<int>(m_model.count() - 1));
}

QString PaperTrail::journalFolder() const {
  return journalFolderOverride.isEmpty() ? PaperJournal::defaultFolder() : journalFolderOverride;
}

void PaperTrail::journalFailed(const QString& reason) {
  const QString fileName = m_journal ? m_journal->fileName() : QString();
  m_journal.reset();
  reportError(QStringLiteral("Paper Trail Not Kept"),
              QStringLiteral("The paper trail could not be kept in<br>%1<br>%2<br>"
                             "The lines from here on are not kept.")
                  .arg(fileName.toHtmlEscaped(), reason.toHtmlEscaped()));
}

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
  if (!journal->open(kept.wholeBytes)) {
    notes << QStringLiteral("The paper trail cannot be kept in %1: %2")
                 .arg(journal->fileName(), journal->errorString());
    journal.reset();
  }
  if (kept.lines.count() > 0) m_model.addLines(kept.lines);
  m_journal = std::move(journal);
  if (kept.lines.count() > 0) addLB(journalDivider(calendarClock ? calendarClock() : 0));
  return notes.join(u' ');
}

void PaperTrail::setKeepPaperTrail(bool keep) {
  if (!keep) {
    m_journal.reset();
    return;
  }
  if (m_journal) return;
  auto journal = std::make_unique<PaperJournal>(journalFolder());
  if (!journal->startNew()) {
    m_journal = std::move(journal);
    journalFailed(m_journal->errorString());
    return;
  }
  // The journal holds what the tape shows; the blanks of a cleared roll are no lines.
  for (qsizetype row = 0; row < m_model.count(); ++row) {
    const quint32 time = m_model.timeOf(row);
    if (time == 0 && m_model.lineView(row).isEmpty()) continue;
    if (!journal->append(time, m_model.lineView(row))) {
      m_journal = std::move(journal);
      journalFailed(m_journal->errorString());
      return;
    }
  }
  m_journal = std::move(journal);
}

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

void PaperTrail::copyPlainNumberClick(const QString& shown) {
  Extended value = 0;
  if (!tryParseExtended(shown.trimmed(), m_formatSettings, value)) return;
  const QString plain = plainNumberText(value);
  if (plain.isEmpty()) return;
  clipboard().setText(plain);
  addLB(PaperTexts::CopyLine);
}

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

void PaperTrail::pasteBtnClick() {
  const QMimeData* data = clipboard().mimeData();
  if (!data || !data->hasText()) return;
  const QString text = data->text();
  const std::optional<Extended> Number = clipboardNumber(text, m_formatSettings);
  if (!Number) {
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
