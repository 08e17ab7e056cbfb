#include "app/paper/paper_trail.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include "app/data/preferences.h"
#include "app/dialogs/msg_dlg.h"
#include "app/paper/paper_file.h"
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

Extended PaperLineValue(const QString& Line, const TFormatSettings& Settings) {
  const QString Text = Line.trimmed();
  Extended Value = 0;
  if (!StartsWithHeldSign(Text) && TryParseExtended(Text, Settings, Value)) return Value;
  // Otherwise the longest run of words at the end that reads as a number; a thousand separator
  // may itself be a blank, so "+ 1 234" gives 1234.
  for (qsizetype Blank = Text.indexOf(u' '); Blank >= 0; Blank = Text.indexOf(u' ', Blank + 1))
    if (TryParseExtended(Text.sliced(Blank + 1), Settings, Value)) return Value;
  return 0;
}

PaperTrail::PaperTrail(PaperModel& Model, PaperView& View)
    : OnError([this](const QString& Header, const QString& Message) {
        WarningMsgWithHeader(Header, Message, DialogParent);
      }),
      ChooseSaveFileName(PaperSaveFileName),
      ChoosePrinter(ChoosePrinterByDialog),
      FModel(Model),
      FView(View),
      FFormatSettings(DefaultFormatSettings()) {}

void PaperTrail::AddLB(const QString& Text) {
  FModel.addLine(Text);
  FView.selectRow(static_cast<int>(FModel.count() - 1));
}

void PaperTrail::ClearPaperBtnClick() {
  if (Preferences.ACMemory && OnMemoryClear) OnMemoryClear();
  if (OnAllClear) OnAllClear();
  FModel.clear(Preferences.PaperLines);
}

void PaperTrail::CopySelBtnClick() {
  const int Row = FView.selectedRow();
  if (Row >= 0) Clipboard().setText(FModel.line(Row));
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
  Clipboard().setText(Shown);
  AddLB(PaperTexts::CopyLine);
}

void PaperTrail::CopyMemoryBtnClick(const QString& Shown) {
  Clipboard().setText(Shown);
  AddLB(PaperTexts::CopyLine);
}

void PaperTrail::PasteBtnClick() {
  const QMimeData* Data = Clipboard().mimeData();
  if (!Data || !Data->hasText()) return;
  const QString Text = Data->text();
  Extended Value = 0;
  if (Text.size() > MaxPastedNumberLength || !TryParseExtended(Text, FFormatSettings, Value)) {
    const QString Shown = Text.size() > 40 ? Text.left(40) + QChar(0x2026) : Text;
    reportError(QStringLiteral("Nothing Pasted"),
                QStringLiteral("The clipboard does not hold a number:<br>%1")
                    .arg(Shown.simplified().toHtmlEscaped()));
    return;
  }
  AddLB(PaperTexts::PasteLine);
  enterValue(Value);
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
