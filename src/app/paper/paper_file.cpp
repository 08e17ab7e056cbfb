/*
 * Turns the paper model's lines into files. savePaperFile encodes each line straight into a UTF-8
 * byte buffer and writes that buffer whenever the next line would not fit. exportPaperFile builds
 * CSV or TSV rows in a QString, which ChunkedWriter encodes and writes in pieces. Both go through
 * a SafeFileWriter, stop at the first failed write, then commit and take the error text from the
 * writer. Time stamps are built by hand from civilDate and appendDigits, with LocalOffsets caching
 * the offset from UTC for each hour.
 */
#include "app/paper/paper_file.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringEncoder>

#include <QDateTime>
#include <array>

#include "app/paper/paper_model.h"
#include "app/paper/paper_numbers.h"
#include "app/paper/paper_texts.h"
#include "foundation/safe_file.h"

namespace {

// Lines are encoded into a buffer of about this size before each write.
constexpr qsizetype ChunkBytes = 1 << 20;

// The year, month and day of a day counted from 1970-01-01 (proleptic Gregorian).
std::array<int, 3> civilDate(qint64 days) {
  // For 1970-01-01 (days 0): era is 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
  // monthIndex 10. That gives day 1, month 1 and year 369 + 1600 + 1 = 1970. The years run from
  // March, so January and February add one.
  days += 719468;
  const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
  const qint64 dayOfEra = days - era * 146097;
  const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

void appendDigits(QString& out, int value, int width) {
  char digits[8];
  // Fills exactly Width digits from the right, padded with zeros: 7 with width 2 gives "07". Width
  // must fit the eight-byte buffer.
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(QLatin1StringView(digits, width));
}

// The local offset from UTC is looked up once an hour of time stamps: asking the time zone for
// every line would make the time column the slowest part of an export.
class LocalOffsets {
 public:
  int at(qint64 seconds) {
    const qint64 hour = seconds / 3600;
    if (hour != m_hour) {
      m_hour = hour;
      m_offset = QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
    }
    return m_offset;
  }

 private:
  // -1 is an hour that no time stamp reaches, so the first call always asks the time zone.
  qint64 m_hour = -1;
  int m_offset = 0;
};

void appendIsoTimeStamp(QString& out, quint32 time, LocalOffsets& offsets) {
  const int offset = offsets.at(time);
  // The offset is added before the value is split into days and seconds, so the date and the clock
  // read in local time: time 3600 at offset 7200 gives "1970-01-01T03:00:00+02:00".
  const qint64 local = static_cast<qint64>(time) + offset;
  const qint64 days = local / 86400;
  const int second = static_cast<int>(local % 86400);
  const auto [year, month, day] = civilDate(days);
  appendDigits(out, year, 4);
  out += u'-';
  appendDigits(out, month, 2);
  out += u'-';
  appendDigits(out, day, 2);
  out += u'T';
  appendDigits(out, second / 3600, 2);
  out += u':';
  appendDigits(out, second / 60 % 60, 2);
  out += u':';
  appendDigits(out, second % 60, 2);
  if (offset == 0) {
    out += u'Z';
    return;
  }
  out += offset < 0 ? u'-' : u'+';
  // An offset of -19800 gives 330 minutes, written "-05:30".
  const int minutes = std::abs(offset) / 60;
  appendDigits(out, minutes / 60, 2);
  out += u':';
  appendDigits(out, minutes % 60, 2);
}

void appendField(QString& out, QStringView field, QChar separator) {
  // Quotes only when needed: "5,00" is quoted in CSV but not in TSV, and a"b becomes "a""b".
  bool quote = false;
  for (const QChar c : field)
    if (c == separator || c == u'"' || c == u'\r' || c == u'\n') {
      quote = true;
      break;
    }
  if (!quote) {
    out += field;
    return;
  }
  out += u'"';
  for (const QChar c : field) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
}

// Text goes to the file a megabyte at a time, encoded as UTF-8.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(SafeFileWriter& file) : m_file(file) { m_text.reserve(ChunkBytes); }
  QString& text() { return m_text; }
  // Writes only once the text reaches half of ChunkBytes UTF-16 characters; below that it reports
  // success without touching the file.
  bool flushIfFull() { return m_text.size() < ChunkBytes / 2 || flush(); }
  bool flush() {
    const QByteArray bytes = m_text.toUtf8();
    m_text.resize(0);
    return m_file.write(bytes);
  }

 private:
  SafeFileWriter& m_file;
  QString m_text;
};

}  // namespace

bool savePaperFile(const PaperModel& model, const QString& fileName, QString& error) {
  SafeFileWriter file(fileName);
  if (!file.open()) {
    error = file.errorString();
    return false;
  }
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  QByteArray buffer;
  const auto flush = [&](char* end) { return file.write(buffer.constData(), end - buffer.data()); };
  buffer.resize(ChunkBytes);
  char* out = buffer.data();
  bool written = true;
  for (qsizetype row = 0; written && row < model.count(); ++row) {
    const QStringView Line = model.lineView(row);
    // The most bytes the line can take in UTF-8, plus two for CR LF, so appendToBuffer cannot run
    // past the buffer.
    const qsizetype needed = encoder.requiredSpace(Line.size()) + 2;
    // A line that would not fit sends the buffered bytes first, and a line larger than the whole
    // buffer grows the buffer to its size. After a failed write the loop ends and the final flush
    // is skipped.
    if (out - buffer.data() + needed > buffer.size()) {
      written = flush(out);
      if (needed > buffer.size()) buffer.resize(needed);
      out = buffer.data();
    }
    out = encoder.appendToBuffer(out, Line);
    *out++ = '\r';
    *out++ = '\n';
  }
  if (written) written = flush(out);
  // An empty model still commits, giving an empty file.
  if (!written || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

QString paperSaveFileName(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(PaperTexts::SaveFilter);
  dialog.setDefaultSuffix(PaperTexts::SaveSuffix);
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.selectFile(PaperTexts::SaveFileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString isoTimeStamp(quint32 secondsSinceEpoch) {
  QString out;
  LocalOffsets offsets;
  appendIsoTimeStamp(out, secondsSinceEpoch, offsets);
  return out;
}

bool exportPaperFile(const PaperModel& model, const QString& fileName, PaperExportFormat format,
                     const FormatSettings& settings, QString& error) {
  SafeFileWriter file(fileName);
  if (!file.open()) {
    error = file.errorString();
    return false;
  }
  const QChar separator = format == PaperExportFormat::Csv ? u',' : u'\t';
  ChunkedWriter out(file);
  LocalOffsets offsets;
  QString& text = out.text();
  for (const char* name : {"Line", "Time", "Text", "Value"}) {
    if (text.size() > 0) text += separator;
    text += QLatin1StringView(name);
  }
  text += u"\r\n";
  qsizetype Number = 0;
  bool written = true;
  for (qsizetype row = 0; written && row < model.count(); ++row) {
    const QStringView Line = model.lineView(row);
    const quint32 time = model.timeOf(row);
    // A line with neither a time nor text is left out. Number counts only the rows written, so the
    // numbers stay consecutive.
    if (time == 0 && Line.isEmpty()) continue;
    text += QString::number(++Number);
    text += separator;
    if (time != 0) appendIsoTimeStamp(text, time, offsets);
    text += separator;
    appendField(text, Line, separator);
    text += separator;
    // The value column stays empty when paperLineNumber finds no number under Settings.
    if (const std::optional<Extended> value = paperLineNumber(Line, settings))
      text += plainNumberText(*value);
    text += u"\r\n";
    // The first failed write ends the loop and skips the last flush.
    written = out.flushIfFull();
  }
  if (written) written = out.flush();
  if (!written || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

QString paperExportFileName(QWidget* parent, bool& csv) {
  const QString csvFilter = QStringLiteral("Comma-Separated Values (*.csv)");
  const QString tsvFilter = QStringLiteral("Tab-Separated Values (*.tsv)");
  QFileDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Export Paper Trail"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({csvFilter, tsvFilter});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.selectFile(QStringLiteral("abacon-papertrail.csv"));
  // The default suffix follows the selected filter, so a bare name under the TSV filter gets
  // ".tsv".
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, tsvFilter](const QString& filter) {
        dialog.setDefaultSuffix(filter == tsvFilter ? QStringLiteral("tsv") : QStringLiteral("csv"));
      });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  // The name's own suffix decides first: "data.tsv" is TSV and "data.csv" is CSV under either
  // filter. Any other name is TSV only when the TSV filter is selected.
  csv = !(chosen.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
          (dialog.selectedNameFilter() == tsvFilter &&
           !chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)));
  return chosen;
}
