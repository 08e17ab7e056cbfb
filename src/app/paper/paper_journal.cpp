/*
 * Keeps the paper roll in a text journal that lines are appended to: a "#" header, then one line
 * for each paper line holding its time in decimal seconds, a tab and its text as escaped UTF-8,
 * ending in a line feed. read parses the tail that readFileTail returns and reports wholeBytes,
 * the length up to the last line feed. open truncates the file to that length before append adds
 * lines. fail records the reason and closes the file, so later appends report the same reason.
 */
#include "app/paper/paper_journal.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <charconv>

namespace {

const QByteArray header = QByteArrayLiteral("# Abacon Pro paper journal 1\n");

// Lines are parsed from the decoded text in pieces of this many bytes, so that a journal of a
// few hundred megabytes never has its whole text in memory twice.
constexpr qsizetype DecodeChunkBytes = qsizetype(8) << 20;

bool needsEscape(QStringView text) {
  for (const QChar c : text)
    if (c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r') return true;
  return false;
}

// The backslash is escaped too, so a tab followed by a backslash becomes \t\\.
QString escaped(QStringView text) {
  QString out;
  out.reserve(text.size() + 8);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': out += u"\\\\"; break;
      case u'\t': out += u"\\t"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Appends the unescaped Text to Into; false when an escape is not one of ours.
bool unescape(QStringView text, std::vector<char16_t>& into) {
  // A backslash at the very end, or before anything but \\, t, n or r, makes the line invalid.
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text[i].unicode();
    if (c == u'\\') {
      if (++i == text.size()) return false;
      switch (text[i].unicode()) {
        case u'\\': c = u'\\'; break;
        case u't': c = u'\t'; break;
        case u'n': c = u'\n'; break;
        case u'r': c = u'\r'; break;
        default: return false;
      }
    }
    into.push_back(c);
  }
  return true;
}

}  // namespace

QString PaperJournal::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/AbaconPro");
}

PaperJournal::PaperJournal(const QString& folder)
    : m_folder(folder), m_file(folder + QStringLiteral("/paperjournal.txt")) {}

QString PaperJournal::fileName() const { return m_file.fileName(); }

QString PaperJournal::backupFileName() const { return m_folder + QStringLiteral("/paperjournal.1.txt"); }

QByteArray PaperJournal::encodeLine(quint32 time, QStringView text) {
  char stamp[16];
  // A quint32 has at most 10 digits, so the stamp fits. Time 42 with text "x" gives 42, a tab, x
  // and a line feed.
  const auto end = std::to_chars(stamp, stamp + sizeof stamp, time).ptr;
  QByteArray Line;
  const QByteArray utf8 = needsEscape(text) ? escaped(text).toUtf8() : text.toUtf8();
  Line.reserve(static_cast<qsizetype>(end - stamp) + utf8.size() + 2);
  Line.append(stamp, end - stamp);
  Line.append('\t');
  Line.append(utf8);
  Line.append('\n');
  return Line;
}

bool PaperJournal::decodeLine(QStringView Line, PaperLines& into) {
  const qsizetype tab = Line.indexOf(u'\t');
  // The tab must follow 1 to 10 digits, the most a quint32 can have; ten digits can still overflow
  // it, hence the later check.
  if (tab <= 0 || tab > 10) return false;
  quint64 time = 0;
  for (qsizetype i = 0; i < tab; ++i) {
    const char16_t c = Line[i].unicode();
    if (c < u'0' || c > u'9') return false;
    time = time * 10 + (c - u'0');
  }
  if (time > 0xffffffffu) return false;
  // A bad escape rolls the text back to its earlier size, so the shared text buffer, ends and
  // times stay in step.
  const size_t before = into.text.size();
  if (!unescape(Line.sliced(tab + 1), into.text)) {
    into.text.resize(before);
    return false;
  }
  // Each line is recorded by where its text ends in the shared buffer, with its time at the same
  // index.
  into.ends.push_back(static_cast<qsizetype>(into.text.size()));
  into.times.push_back(static_cast<quint32>(time));
  return true;
}

PaperJournalContents PaperJournal::read() const {
  PaperJournalContents result;
  FileContents file = readFileTail(fileName(), maxReadBytes);
  if (file.outcome == ReadOutcome::Refused) {
    result.error = file.error;
    return result;
  }
  if (file.outcome == ReadOutcome::Missing) return result;
  const QByteArray& data = file.data;
  const qsizetype lastFeed = data.lastIndexOf('\n');
  // A non-empty tail with no line feed at all counts as one torn line, and wholeBytes falls back
  // to where the tail starts.
  result.wholeBytes = file.offset + lastFeed + 1;
  if (lastFeed + 1 < data.size()) ++result.droppedLines;  // torn by a crash

  qsizetype begin = 0;
  if (file.offset > 0) {
    // The tail starts inside some line: it begins after the first line feed.
    result.shortened = true;
    begin = data.indexOf('\n') + 1;
    if (begin == 0) begin = lastFeed + 1;
  }
  // Decoded a piece at a time, each piece ending after a line feed so that no character and no
  // line is split.
  while (begin <= lastFeed) {
    qsizetype end = std::min(begin + DecodeChunkBytes, lastFeed + 1);
    // A piece ending inside the data is pulled back to just after its last line feed. If that
    // leaves nothing, because one line is longer than the piece, the piece is stretched forward to
    // that line's feed.
    if (end <= lastFeed) end = data.lastIndexOf('\n', end - 1) + 1;
    if (end <= begin) end = data.indexOf('\n', begin) + 1;
    const QString text = QString::fromUtf8(QByteArrayView(data).sliced(begin, end - begin));
    const QStringView view(text);
    qsizetype lineStart = 0;
    for (qsizetype feed = view.indexOf(u'\n'); feed >= 0; feed = view.indexOf(u'\n', lineStart)) {
      const QStringView Line = view.sliced(lineStart, feed - lineStart);
      lineStart = feed + 1;
      // The header and any other "#" lines are skipped; encoded lines start with a digit.
      if (Line.startsWith(u'#')) continue;
      if (!decodeLine(Line, result.lines)) ++result.droppedLines;
    }
    begin = end;
  }
  return result;
}

bool PaperJournal::fail(const QString& reason) {
  m_error = reason;
  m_file.close();
  return false;
}

bool PaperJournal::open(qint64 wholeBytes) {
  m_error.clear();
  QString error;
  if (!makeFolders(m_folder, &error)) return fail(error);
  // Truncating to wholeBytes cuts off a torn last line before new lines are appended; a new empty
  // file gets the header.
  if (!m_file.open() || !m_file.truncate(wholeBytes)) return fail(m_file.errorString());
  if (m_file.size() == 0 && !m_file.append(header)) return fail(m_file.errorString());
  return true;
}

void PaperJournal::close() {
  if (m_file.isOpen()) m_file.sync();
  m_file.close();
}

bool PaperJournal::append(quint32 time, QStringView text) {
  if (!m_file.isOpen()) return fail(m_error.isEmpty() ? QStringLiteral("the journal is not open") : m_error);
  if (!m_file.append(encodeLine(time, text))) return fail(m_file.errorString());
  return true;
}

bool PaperJournal::startNew() {
  // Closed first so the file can be moved to the backup name; the fresh file then gets the header.
  close();
  QString error;
  if (QFileInfo::exists(fileName()) && !moveFileSafely(fileName(), backupFileName(), &error))
    return fail(error);
  return open();
}
