#include "app/paper/paper_file.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringEncoder>

#include <QDateTime>
#include <array>

#include "app/paper/paper_model.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_trail.h"
#include "foundation/safe_file.h"

namespace {

// Lines are encoded into a buffer of about this size before each write.
constexpr qsizetype ChunkBytes = 1 << 20;

// The year, month and day of a day counted from 1970-01-01 (proleptic Gregorian).
std::array<int, 3> CivilDate(qint64 Days) {
  Days += 719468;
  const qint64 Era = (Days >= 0 ? Days : Days - 146096) / 146097;
  const qint64 DayOfEra = Days - Era * 146097;
  const qint64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const qint64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const qint64 MonthIndex = (5 * DayOfYear + 2) / 153;
  const int Day = static_cast<int>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
  const int Month = static_cast<int>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
  return {static_cast<int>(YearOfEra + Era * 400 + (Month <= 2)), Month, Day};
}

void AppendDigits(QString& Out, int Value, int Width) {
  char Digits[8];
  for (int I = Width - 1; I >= 0; --I, Value /= 10) Digits[I] = static_cast<char>('0' + Value % 10);
  Out.append(QLatin1StringView(Digits, Width));
}

// The local offset from UTC is looked up once an hour of time stamps: asking the time zone for
// every line would make the time column the slowest part of an export.
class LocalOffsets {
 public:
  int at(qint64 Seconds) {
    const qint64 Hour = Seconds / 3600;
    if (Hour != FHour) {
      FHour = Hour;
      FOffset = QDateTime::fromSecsSinceEpoch(Seconds).offsetFromUtc();
    }
    return FOffset;
  }

 private:
  qint64 FHour = -1;
  int FOffset = 0;
};

void AppendIsoTimeStamp(QString& Out, quint32 Time, LocalOffsets& Offsets) {
  const int Offset = Offsets.at(Time);
  const qint64 Local = static_cast<qint64>(Time) + Offset;
  const qint64 Days = Local / 86400;
  const int Second = static_cast<int>(Local % 86400);
  const auto [Year, Month, Day] = CivilDate(Days);
  AppendDigits(Out, Year, 4);
  Out += u'-';
  AppendDigits(Out, Month, 2);
  Out += u'-';
  AppendDigits(Out, Day, 2);
  Out += u'T';
  AppendDigits(Out, Second / 3600, 2);
  Out += u':';
  AppendDigits(Out, Second / 60 % 60, 2);
  Out += u':';
  AppendDigits(Out, Second % 60, 2);
  if (Offset == 0) {
    Out += u'Z';
    return;
  }
  Out += Offset < 0 ? u'-' : u'+';
  const int Minutes = std::abs(Offset) / 60;
  AppendDigits(Out, Minutes / 60, 2);
  Out += u':';
  AppendDigits(Out, Minutes % 60, 2);
}

void AppendField(QString& Out, QStringView Field, QChar Separator) {
  bool Quote = false;
  for (const QChar C : Field)
    if (C == Separator || C == u'"' || C == u'\r' || C == u'\n') {
      Quote = true;
      break;
    }
  if (!Quote) {
    Out += Field;
    return;
  }
  Out += u'"';
  for (const QChar C : Field) {
    if (C == u'"') Out += u'"';
    Out += C;
  }
  Out += u'"';
}

// Text goes to the file a megabyte at a time, encoded as UTF-8.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(SafeFileWriter& File) : FFile(File) { FText.reserve(ChunkBytes); }
  QString& text() { return FText; }
  bool flushIfFull() { return FText.size() < ChunkBytes / 2 || flush(); }
  bool flush() {
    const QByteArray Bytes = FText.toUtf8();
    FText.resize(0);
    return FFile.write(Bytes);
  }

 private:
  SafeFileWriter& FFile;
  QString FText;
};

}  // namespace

bool SavePaperFile(const PaperModel& Model, const QString& FileName, QString& Error) {
  SafeFileWriter File(FileName);
  if (!File.open()) {
    Error = File.errorString();
    return false;
  }
  QStringEncoder Encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  QByteArray Buffer;
  const auto Flush = [&](char* End) { return File.write(Buffer.constData(), End - Buffer.data()); };
  Buffer.resize(ChunkBytes);
  char* Out = Buffer.data();
  bool Written = true;
  for (qsizetype Row = 0; Written && Row < Model.count(); ++Row) {
    const QStringView Line = Model.lineView(Row);
    const qsizetype Needed = Encoder.requiredSpace(Line.size()) + 2;
    if (Out - Buffer.data() + Needed > Buffer.size()) {
      Written = Flush(Out);
      if (Needed > Buffer.size()) Buffer.resize(Needed);
      Out = Buffer.data();
    }
    Out = Encoder.appendToBuffer(Out, Line);
    *Out++ = '\r';
    *Out++ = '\n';
  }
  if (Written) Written = Flush(Out);
  if (!Written || !File.commit()) {
    Error = File.errorString();
    return false;
  }
  return true;
}

QString PaperSaveFileName(QWidget* Parent) {
  QFileDialog Dialog(Parent);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilter(PaperTexts::SaveFilter);
  Dialog.setDefaultSuffix(PaperTexts::SaveSuffix);
  Dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  Dialog.selectFile(PaperTexts::SaveFileName);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  return Dialog.selectedFiles().constFirst();
}

QString IsoTimeStamp(quint32 SecondsSinceEpoch) {
  QString Out;
  LocalOffsets Offsets;
  AppendIsoTimeStamp(Out, SecondsSinceEpoch, Offsets);
  return Out;
}

bool ExportPaperFile(const PaperModel& Model, const QString& FileName, PaperExportFormat Format,
                     const TFormatSettings& Settings, QString& Error) {
  SafeFileWriter File(FileName);
  if (!File.open()) {
    Error = File.errorString();
    return false;
  }
  const QChar Separator = Format == PaperExportFormat::Csv ? u',' : u'\t';
  ChunkedWriter Out(File);
  LocalOffsets Offsets;
  QString& Text = Out.text();
  for (const char* Name : {"Line", "Time", "Text", "Value"}) {
    if (Text.size() > 0) Text += Separator;
    Text += QLatin1StringView(Name);
  }
  Text += u"\r\n";
  qsizetype Number = 0;
  bool Written = true;
  for (qsizetype Row = 0; Written && Row < Model.count(); ++Row) {
    const QStringView Line = Model.lineView(Row);
    const quint32 Time = Model.timeOf(Row);
    if (Time == 0 && Line.isEmpty()) continue;
    Text += QString::number(++Number);
    Text += Separator;
    if (Time != 0) AppendIsoTimeStamp(Text, Time, Offsets);
    Text += Separator;
    AppendField(Text, Line, Separator);
    Text += Separator;
    if (const std::optional<Extended> Value = PaperLineNumber(Line, Settings))
      Text += PlainNumberText(*Value);
    Text += u"\r\n";
    Written = Out.flushIfFull();
  }
  if (Written) Written = Out.flush();
  if (!Written || !File.commit()) {
    Error = File.errorString();
    return false;
  }
  return true;
}

QString PaperExportFileName(QWidget* Parent, bool& Csv) {
  const QString CsvFilter = QStringLiteral("Comma-Separated Values (*.csv)");
  const QString TsvFilter = QStringLiteral("Tab-Separated Values (*.tsv)");
  QFileDialog Dialog(Parent);
  Dialog.setWindowTitle(QStringLiteral("Export Paper Trail"));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilters({CsvFilter, TsvFilter});
  Dialog.setDefaultSuffix(QStringLiteral("csv"));
  Dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  Dialog.selectFile(QStringLiteral("abacon-papertrail.csv"));
  QObject::connect(
      &Dialog, &QFileDialog::filterSelected, &Dialog, [&Dialog, TsvFilter](const QString& Filter) {
        Dialog.setDefaultSuffix(Filter == TsvFilter ? QStringLiteral("tsv") : QStringLiteral("csv"));
      });
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  const QString Chosen = Dialog.selectedFiles().constFirst();
  Csv = !(Chosen.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
          (Dialog.selectedNameFilter() == TsvFilter &&
           !Chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)));
  return Chosen;
}
