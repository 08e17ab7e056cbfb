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
bool StartsWithHeldSign(const QString& Text) {
  return Text.size() > 1 && (Text[0] == u'+' || Text[0] == u'-') && Text[1] == u' ';
}

QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

bool ChoosePrinterByDialog(QPrinter& Printer, QWidget* Parent) {
  QPrintDialog Dialog(&Printer, Parent);
  return Dialog.exec() == QDialog::Accepted;
}

}  // namespace

std::optional<Extended> PaperLineNumber(QStringView Line, const TFormatSettings& Settings) {
  const QString Text = Line.trimmed().toString();
  Extended Value = 0;
  if (!StartsWithHeldSign(Text) && TryParseExtended(Text, Settings, Value)) return Value;
  // Otherwise the longest run of words at the end that reads as a number; a thousand separator
  // may itself be a blank, so "+ 1 234" gives 1234.
  for (qsizetype Blank = Text.indexOf(u' '); Blank >= 0; Blank = Text.indexOf(u' ', Blank + 1))
    if (TryParseExtended(Text.sliced(Blank + 1), Settings, Value)) return Value;
  return std::nullopt;
}

Extended PaperLineValue(const QString& Line, const TFormatSettings& Settings) {
  return PaperLineNumber(Line, Settings).value_or(0);
}

QString PlainNumberText(Extended Value) {
  if (!std::isfinite(Value)) return {};
  // The shortest text that reads back as the same value, whatever the process's locale.
  char Buffer[64];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  if (Result.ec != std::errc()) return {};
  return QString::fromLatin1(Buffer, Result.ptr - Buffer);
}

namespace {

// Whether the thousand separators of a number stand where the program puts them: groups of three
// before the decimal separator (two in the lakh grouping, three last). The number reader takes
// them anywhere, which would read the plain "1234.5" as 12345 where "." groups thousands.
bool WellGrouped(QStringView Text, const TFormatSettings& Settings) {
  qsizetype End = Text.indexOf(Settings.DecimalSeparator);
  if (End < 0) End = Text.size();
  for (qsizetype I = 0; I < End; ++I)
    if (Text[I] == u'e' || Text[I] == u'E') End = I;
  QList<qsizetype> Groups{0};
  for (const QChar C : Text.first(End)) {
    if (C == Settings.ThousandSeparator)
      Groups.append(0);
    else if (C.isDigit())
      ++Groups.last();
  }
  if (Groups.size() == 1) return true;
  if (Groups.first() < 1 || Groups.first() > 3 || Groups.last() != 3) return false;
  for (qsizetype I = 1; I + 1 < Groups.size(); ++I)
    if (Groups[I] != 2 && Groups[I] != 3) return false;
  return true;
}

}  // namespace

std::optional<Extended> ClipboardNumber(const QString& Text, const TFormatSettings& Settings) {
  const QString Trimmed = Text.trimmed();
  if (Trimmed.isEmpty() || Trimmed.size() > MaxPastedNumberLength) return std::nullopt;
  Extended Value = 0;
  if (WellGrouped(Trimmed, Settings) && TryParseExtended(Trimmed, Settings, Value)) return Value;
  // The plain form: digits, ".", an exponent, a leading minus; nothing else.
  const QByteArray Latin = Trimmed.toLatin1();
  const char* End = Latin.constData() + Latin.size();
  const auto Read = std::from_chars(Latin.constData(), End, Value, std::chars_format::general);
  if (Read.ec != std::errc() || Read.ptr != End || !std::isfinite(Value)) return std::nullopt;
  return Value;
}

qsizetype FindPaperLine(const PaperModel& Model, const QString& Text, qsizetype From, bool Forward) {
  const qsizetype Count = Model.count();
  if (Text.isEmpty() || Count == 0) return -1;
  if (From < 0 || From >= Count) From = Forward ? Count - 1 : 0;
  for (qsizetype Step = 1; Step <= Count; ++Step) {
    const qsizetype Row = ((Forward ? From + Step : From - Step) % Count + Count) % Count;
    if (Model.lineView(Row).contains(Text, Qt::CaseInsensitive)) return Row;
  }
  return -1;
}

QString JournalDivider(qint64 SecondsSinceEpoch) {
  return QStringLiteral("- - - %1 - - -")
      .arg(QDateTime::fromSecsSinceEpoch(SecondsSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

PaperTrail::PaperTrail(PaperModel& Model, PaperView& View)
    : OnError([this](const QString& Header, const QString& Message) {
        WarningMsgWithHeader(Header, Message, DialogParent);
      }),
      ChooseSaveFileName(PaperSaveFileName),
      ChooseExportFileName(PaperExportFileName),
      Clock([] { return QDateTime::currentSecsSinceEpoch(); }),
      ChoosePrinter(ChoosePrinterByDialog),
      FModel(Model),
      FView(View),
      FFormatSettings(DefaultFormatSettings()) {}

PaperTrail::~PaperTrail() = default;

void PaperTrail::AddLB(const QString& Text) {
  const quint32 Time = static_cast<quint32>(std::clamp<qint64>(Clock ? Clock() : 0, 0, 0xffffffffLL));
  FModel.addLine(Text, Time);
  if (FJournal && !FJournal->append(Time, Text)) journalFailed(FJournal->errorString());
  FView.selectRow(static_cast<int>(FModel.count() - 1));
}

QString PaperTrail::journalFolder() const {
  return JournalFolder.isEmpty() ? PaperJournal::DefaultFolder() : JournalFolder;
}

void PaperTrail::journalFailed(const QString& Reason) {
  const QString FileName = FJournal ? FJournal->fileName() : QString();
  FJournal.reset();
  reportError(QStringLiteral("Paper Trail Not Kept"),
              QStringLiteral("The paper trail could not be kept in<br>%1<br>%2<br>"
                             "The lines from here on are not kept.")
                  .arg(FileName.toHtmlEscaped(), Reason.toHtmlEscaped()));
}

QString PaperTrail::RestoreJournal() {
  auto Journal = std::make_unique<PaperJournal>(journalFolder());
  const PaperJournalContents Kept = Journal->read();
  QStringList Notes;
  if (!Kept.Error.isEmpty()) {
    // Not written over: whatever is in the journal's place stays as it is.
    return QStringLiteral("The kept paper trail %1 could not be read: %2. It is not kept in this session.")
        .arg(Journal->fileName(), Kept.Error);
  }
  if (Kept.Shortened)
    Notes << QStringLiteral("The kept paper trail is long; only its newest lines are shown.");
  if (Kept.DroppedLines > 0)
    Notes << QStringLiteral("%1 line(s) of the kept paper trail could not be read and are left out.")
                 .arg(Kept.DroppedLines);
  if (!Journal->open(Kept.WholeBytes)) {
    Notes << QStringLiteral("The paper trail cannot be kept in %1: %2")
                 .arg(Journal->fileName(), Journal->errorString());
    Journal.reset();
  }
  if (Kept.Lines.count() > 0) FModel.addLines(Kept.Lines);
  FJournal = std::move(Journal);
  if (Kept.Lines.count() > 0) AddLB(JournalDivider(Clock ? Clock() : 0));
  return Notes.join(u' ');
}

void PaperTrail::SetKeepPaperTrail(bool Keep) {
  if (!Keep) {
    FJournal.reset();
    return;
  }
  if (FJournal) return;
  auto Journal = std::make_unique<PaperJournal>(journalFolder());
  if (!Journal->startNew()) {
    FJournal = std::move(Journal);
    journalFailed(FJournal->errorString());
    return;
  }
  // The journal holds what the tape shows; the blanks of a cleared roll are no lines.
  for (qsizetype Row = 0; Row < FModel.count(); ++Row) {
    const quint32 Time = FModel.timeOf(Row);
    if (Time == 0 && FModel.lineView(Row).isEmpty()) continue;
    if (!Journal->append(Time, FModel.lineView(Row))) {
      FJournal = std::move(Journal);
      journalFailed(FJournal->errorString());
      return;
    }
  }
  FJournal = std::move(Journal);
}

void PaperTrail::ClearPaperBtnClick() {
  if (Preferences.ACMemory && OnMemoryClear) OnMemoryClear();
  if (OnAllClear) OnAllClear();
  FModel.clear(Preferences.PaperLines);
  if (FJournal && !FJournal->startNew()) journalFailed(FJournal->errorString());
}

void PaperTrail::CopySelBtnClick() {
  const int Row = FView.selectedRow();
  if (Row >= 0) Clipboard().setText(FModel.lineView(Row).trimmed().toString());
}

void PaperTrail::CopyAllBtnClick() { Clipboard().setText(FModel.text()); }

void PaperTrail::TransferBtnClick() {
  const int Row = FView.selectedRow();
  if (Row < 0) return;
  const Extended Value = PaperLineValue(FModel.line(Row), FFormatSettings);
  AddLB(PaperTexts::TransferLine);
  enterValue(Value);
}

void PaperTrail::SaveBtnClick() {
  const QString FileName = ChooseSaveFileName ? ChooseSaveFileName(DialogParent) : QString();
  if (!FileName.isEmpty()) SaveTo(FileName);
}

void PaperTrail::PaperCommentsBtnClick() {
  if (OnPaperComments) OnPaperComments();
}

void PaperTrail::PaperBtnClick() {
  Preferences.PaperVisible = !Preferences.PaperVisible;
  if (OnLayoutChange) OnLayoutChange();
}

void PaperTrail::CopyBtnClick(const QString& Shown) {
  Clipboard().setText(Shown.trimmed());
  AddLB(PaperTexts::CopyLine);
}

void PaperTrail::CopyMemoryBtnClick(const QString& Shown) {
  Clipboard().setText(Shown.trimmed());
  AddLB(PaperTexts::CopyLine);
}

void PaperTrail::CopyPlainNumberClick(const QString& Shown) {
  Extended Value = 0;
  if (!TryParseExtended(Shown.trimmed(), FFormatSettings, Value)) return;
  const QString Plain = PlainNumberText(Value);
  if (Plain.isEmpty()) return;
  Clipboard().setText(Plain);
  AddLB(PaperTexts::CopyLine);
}

void PaperTrail::ExportClick() {
  bool Csv = true;
  const QString FileName = ChooseExportFileName ? ChooseExportFileName(DialogParent, Csv) : QString();
  if (!FileName.isEmpty()) ExportTo(FileName, Csv);
}

bool PaperTrail::ExportTo(const QString& FileName, bool Csv) {
  QString Error;
  if (ExportPaperFile(FModel, FileName, Csv ? PaperExportFormat::Csv : PaperExportFormat::Tsv,
                      FFormatSettings, Error))
    return true;
  reportError(QStringLiteral("File Not Saved"),
              QStringLiteral("The paper trail could not be exported to<br>%1<br>%2")
                  .arg(FileName.toHtmlEscaped(), Error.toHtmlEscaped()));
  return false;
}

void PaperTrail::PasteBtnClick() {
  const QMimeData* Data = Clipboard().mimeData();
  if (!Data || !Data->hasText()) return;
  const QString Text = Data->text();
  const std::optional<Extended> Number = ClipboardNumber(Text, FFormatSettings);
  if (!Number) {
    const QString Shown = Text.size() > 40 ? Text.left(40) + QChar(0x2026) : Text;
    reportError(QStringLiteral("Nothing Pasted"),
                QStringLiteral("The clipboard does not hold a number:<br>%1")
                    .arg(Shown.simplified().toHtmlEscaped()));
    return;
  }
  AddLB(PaperTexts::PasteLine);
  enterValue(*Number);
}

void PaperTrail::PrintBtnClick() {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setDocName(QStringLiteral("Abacon Pro Paper Trail"));
  if (ChoosePrinter && !ChoosePrinter(Printer, DialogParent)) return;
  PrintTo(Printer);
}

bool PaperTrail::SaveTo(const QString& FileName) {
  QString Error;
  if (SavePaperFile(FModel, FileName, Error)) return true;
  reportError(QStringLiteral("File Not Saved"),
              QStringLiteral("The paper trail could not be saved to<br>%1<br>%2")
                  .arg(FileName.toHtmlEscaped(), Error.toHtmlEscaped()));
  return false;
}

int PaperTrail::PrintTo(QPrinter& Printer) {
  const int Pages = PrintPaperLines(Printer, FModel, PaperPrintSettings::FromPreferences());
  if (Pages < 0)
    reportError(QStringLiteral("Not Printed"), QStringLiteral("The printer could not be started."));
  return Pages;
}

void PaperTrail::enterValue(Extended Value) {
  if (OnEnterValue) OnEnterValue(Value);
}

void PaperTrail::reportError(const QString& Header, const QString& Message) {
  if (OnError) OnError(Header, Message);
}
