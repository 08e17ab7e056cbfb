#include "app/paper/paper_file.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringEncoder>

#include "app/paper/paper_model.h"
#include "app/paper/paper_texts.h"
#include "foundation/safe_file.h"

namespace {

// Lines are encoded into a buffer of about this size before each write.
constexpr qsizetype ChunkBytes = 1 << 20;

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
