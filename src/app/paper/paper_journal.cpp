#include "app/paper/paper_journal.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <charconv>

namespace {

const QByteArray Header = QByteArrayLiteral("# Abacon Pro paper journal 1\n");

// Lines are parsed from the decoded text in pieces of this many bytes, so that a journal of a
// few hundred megabytes never has its whole text in memory twice.
constexpr qsizetype DecodeChunkBytes = qsizetype(8) << 20;

bool NeedsEscape(QStringView Text) {
  for (const QChar C : Text)
    if (C == u'\\' || C == u'\t' || C == u'\n' || C == u'\r') return true;
  return false;
}

QString Escaped(QStringView Text) {
  QString Out;
  Out.reserve(Text.size() + 8);
  for (const QChar C : Text) {
    switch (C.unicode()) {
      case u'\\': Out += u"\\\\"; break;
      case u'\t': Out += u"\\t"; break;
      case u'\n': Out += u"\\n"; break;
      case u'\r': Out += u"\\r"; break;
      default: Out += C;
    }
  }
  return Out;
}

// Appends the unescaped Text to Into; false when an escape is not one of ours.
bool Unescape(QStringView Text, std::vector<char16_t>& Into) {
  for (qsizetype I = 0; I < Text.size(); ++I) {
    char16_t C = Text[I].unicode();
    if (C == u'\\') {
      if (++I == Text.size()) return false;
      switch (Text[I].unicode()) {
        case u'\\': C = u'\\'; break;
        case u't': C = u'\t'; break;
        case u'n': C = u'\n'; break;
        case u'r': C = u'\r'; break;
        default: return false;
      }
    }
    Into.push_back(C);
  }
  return true;
}

}  // namespace

QString PaperJournal::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/AbaconPro");
}

PaperJournal::PaperJournal(const QString& Folder)
    : FFolder(Folder), FFile(Folder + QStringLiteral("/paperjournal.txt")) {}

QString PaperJournal::fileName() const { return FFile.fileName(); }

QString PaperJournal::backupFileName() const { return FFolder + QStringLiteral("/paperjournal.1.txt"); }

QByteArray PaperJournal::encodeLine(quint32 Time, QStringView Text) {
  char Stamp[16];
  const auto End = std::to_chars(Stamp, Stamp + sizeof Stamp, Time).ptr;
  QByteArray Line;
  const QByteArray Utf8 = NeedsEscape(Text) ? Escaped(Text).toUtf8() : Text.toUtf8();
  Line.reserve(static_cast<qsizetype>(End - Stamp) + Utf8.size() + 2);
  Line.append(Stamp, End - Stamp);
  Line.append('\t');
  Line.append(Utf8);
  Line.append('\n');
  return Line;
}

bool PaperJournal::decodeLine(QStringView Line, PaperLines& Into) {
  const qsizetype Tab = Line.indexOf(u'\t');
  if (Tab <= 0 || Tab > 10) return false;
  quint64 Time = 0;
  for (qsizetype I = 0; I < Tab; ++I) {
    const char16_t C = Line[I].unicode();
    if (C < u'0' || C > u'9') return false;
    Time = Time * 10 + (C - u'0');
  }
  if (Time > 0xffffffffu) return false;
  const size_t Before = Into.Text.size();
  if (!Unescape(Line.sliced(Tab + 1), Into.Text)) {
    Into.Text.resize(Before);
    return false;
  }
  Into.Ends.push_back(static_cast<qsizetype>(Into.Text.size()));
  Into.Times.push_back(static_cast<quint32>(Time));
  return true;
}

PaperJournalContents PaperJournal::read() const {
  PaperJournalContents Result;
  TFileContents File = ReadFileTail(fileName(), MaxReadBytes);
  if (File.Outcome == TReadOutcome::Refused) {
    Result.Error = File.Error;
    return Result;
  }
  if (File.Outcome == TReadOutcome::Missing) return Result;
  const QByteArray& Data = File.Data;
  const qsizetype LastFeed = Data.lastIndexOf('\n');
  Result.WholeBytes = File.Offset + LastFeed + 1;
  if (LastFeed + 1 < Data.size()) ++Result.DroppedLines;  // torn by a crash

  qsizetype Begin = 0;
  if (File.Offset > 0) {
    // The tail starts inside some line: it begins after the first line feed.
    Result.Shortened = true;
    Begin = Data.indexOf('\n') + 1;
    if (Begin == 0) Begin = LastFeed + 1;
  }
  // Decoded a piece at a time, each piece ending after a line feed so that no character and no
  // line is split.
  while (Begin <= LastFeed) {
    qsizetype End = std::min(Begin + DecodeChunkBytes, LastFeed + 1);
    if (End <= LastFeed) End = Data.lastIndexOf('\n', End - 1) + 1;
    if (End <= Begin) End = Data.indexOf('\n', Begin) + 1;
    const QString Text = QString::fromUtf8(QByteArrayView(Data).sliced(Begin, End - Begin));
    const QStringView View(Text);
    qsizetype LineStart = 0;
    for (qsizetype Feed = View.indexOf(u'\n'); Feed >= 0; Feed = View.indexOf(u'\n', LineStart)) {
      const QStringView Line = View.sliced(LineStart, Feed - LineStart);
      LineStart = Feed + 1;
      if (Line.startsWith(u'#')) continue;
      if (!decodeLine(Line, Result.Lines)) ++Result.DroppedLines;
    }
    Begin = End;
  }
  return Result;
}

bool PaperJournal::fail(const QString& Reason) {
  FError = Reason;
  FFile.close();
  return false;
}

bool PaperJournal::open(qint64 WholeBytes) {
  FError.clear();
  QString Error;
  if (!MakeFolders(FFolder, &Error)) return fail(Error);
  if (!FFile.open() || !FFile.truncate(WholeBytes)) return fail(FFile.errorString());
  if (FFile.size() == 0 && !FFile.append(Header)) return fail(FFile.errorString());
  return true;
}

void PaperJournal::close() {
  if (FFile.isOpen()) FFile.sync();
  FFile.close();
}

bool PaperJournal::append(quint32 Time, QStringView Text) {
  if (!FFile.isOpen()) return fail(FError.isEmpty() ? QStringLiteral("the journal is not open") : FError);
  if (!FFile.append(encodeLine(Time, Text))) return fail(FFile.errorString());
  return true;
}

bool PaperJournal::startNew() {
  close();
  QString Error;
  if (QFileInfo::exists(fileName()) && !MoveFileSafely(fileName(), backupFileName(), &Error))
    return fail(Error);
  return open();
}
