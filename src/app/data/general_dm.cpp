#include "general_dm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "calendar/date_formatter.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"
#include "preferences.h"

namespace {

QString WithSeparator(const QString& Folder) { return Folder.endsWith(u'/') ? Folder : Folder + u'/'; }

QString ExecutableFolder() {
  const QString Exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return Exe.isEmpty() ? QDir::currentPath() : QFileInfo(Exe).absolutePath();
}

}  // namespace

TGeneralDM::TGeneralDM(TComponent* Owner)
    : TComponent(Owner),
      FStoreCtrl(std::make_unique<TQorStoreCtrl>(this)),
      FDefUICtrl(std::make_unique<TQorUICtrl>(this)),
      FDefFormatter(std::make_unique<TQorFormatter>(this, MakeDateSection())),
      FQorCalculator(std::make_unique<TQorCalculator>(this)) {
  FStoreCtrl->SetStorageType(stBufferedIniFile);

  FDefUICtrl->InputSettings().SetEnterDoesExit(true);
  FDefUICtrl->ColorSettings().SetShowHotTracking(true);

  TQorFloatSection& Float = FDefFormatter->FloatSettings();
  Float.SetShowThousands(true);
  Float.SetTrimTrailingZeroes(true);
  Float.SetSciRange(true);
  FDefFormatter->PercentSettings().SetDecimalPlaces(2);

  FQorCalculator->SetCalculatorType(ctScientific);
  FQorCalculator->SetFormatter(FDefFormatter.get());
  FQorCalculator->SetUICtrl(FDefUICtrl.get());
  FQorCalculator->SetDisplayFont(QStringLiteral("Arial"));

  DataModuleCreate();
}

TGeneralDM::~TGeneralDM() {
  FQorCalculator.reset();
  FDefFormatter.reset();
  FDefUICtrl.reset();
  if (FStoreCtrl) FStoreCtrl->ForceCloseStorage();
  FStoreCtrl.reset();
}

void TGeneralDM::DataModuleCreate() {
  TPreferenceVariables& P = Preferences;
  P.AppDir = WithSeparator(ExecutableFolder());

  const QString Roaming = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  P.DataDir = Roaming.isEmpty() ? P.AppDir : WithSeparator(Roaming) + QStringLiteral("AbaconPro/");
  QDir().mkdir(P.DataDir);

  P.ConfigUserName = ConfigNameFromLogin(LoginName());
  FStoreCtrl->SetIniFile(P.DataDir + P.ConfigUserName + QStringLiteral(".cfg"));

  P.CustomConstants = ReadCustomConstants(P.DataDir + CustomConstantsFileName);
  PadCustomConstants(P.CustomConstants);
  P.PaperComments.Author = P.ConfigUserName;
}

QString ConfigNameFromLogin(const QString& Login) {
  QString Name;
  for (QChar C : Login)
    if (C != u'/' && C != u'\\' && C.unicode() >= 0x20 && C.unicode() != 0x7F) Name += C;
  Name = Name.trimmed();
  if (Name.isEmpty() || Name == QStringLiteral(".") || Name == QStringLiteral(".."))
    return TGeneralDM::FallbackUserName;
  return Name;
}

QStringList ReadCustomConstants(const QString& FileName) {
  QFile File(FileName);
  // A constants file is a few lines; anything beyond a megabyte is not one.
  if (!File.open(QIODevice::ReadOnly)) return {};
  const QByteArray Bytes = File.read(1 << 20);

  QString Text;
  if (auto Encoding = QStringConverter::encodingForData(Bytes)) {
    QStringDecoder Decoder(*Encoding);
    Text = Decoder.decode(Bytes);
  } else {
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    Text = Utf8.decode(Bytes);
    if (Utf8.hasError()) Text = QString::fromLatin1(Bytes);
  }
  if (Text.startsWith(QChar(0xFEFF))) Text.remove(0, 1);

  QStringList Constants;
  for (QString Line : Text.split(u'\n')) {
    if (Line.endsWith(u'\r')) Line.chop(1);
    if (!Line.trimmed().isEmpty()) Constants << Line;
  }
  return Constants;
}

bool WriteCustomConstants(const QString& FileName, const QStringList& Constants) {
  QByteArray Bytes;
  for (const QString& Line : Constants) Bytes += Line.toUtf8() + "\r\n";
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly)) return false;
  return File.write(Bytes) == Bytes.size() && File.commit();
}

void PadCustomConstants(QStringList& Constants) {
  while (Constants.size() < 10) Constants << QStringLiteral("Constant %1=0").arg(Constants.size() + 1);
}
