#include "general_dm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "calendar/date_formatter.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"
#include "foundation/safe_file.h"
#include "preferences.h"

namespace {

// The base names of the program's other files in the data folder: the custom constants, the
// downloaded version file and the paper journal. A new file kept there adds its name here.
const QStringList OtherFileStems = {QStringLiteral("customconsts"), QStringLiteral("abaconprover"),
                                    QStringLiteral("paperjournal")};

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

  FQorCalculator->SetFormatter(FDefFormatter.get());
  FQorCalculator->SetUICtrl(FDefUICtrl.get());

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
  QString FolderError;
  if (!MakeFolders(P.DataDir, &FolderError))
    AddWarning(FolderError + QStringLiteral(". The preferences and the custom constants cannot be saved."));

  P.ConfigUserName = ConfigNameFromLogin(LoginName());
  FStoreCtrl->SetIniFile(P.DataDir + P.ConfigUserName + QStringLiteral(".cfg"));

  const QString ConstantsFile = P.DataDir + CustomConstantsFileName;
  TCustomConstantsFile Read = ReadCustomConstants(ConstantsFile);
  P.CustomConstants = std::move(Read.Constants);
  P.CustomConstantsRefusal = Read.Refusal;
  if (!Read.Refusal.isEmpty())
    AddWarning(QStringLiteral("The custom constants file \"%1\" was not read: %2. The default constants are "
                              "used, and the file is left as it is.")
                   .arg(ConstantsFile, Read.Refusal));
  if (Read.DamagedLine > 0)
    AddWarning(QStringLiteral("The custom constants file \"%1\" holds bytes that are not UTF-8 text (the "
                              "first on line %2); they were read as the character %3.")
                   .arg(ConstantsFile)
                   .arg(Read.DamagedLine)
                   .arg(QChar(QChar::ReplacementCharacter)));
  PadCustomConstants(P.CustomConstants);
  P.PaperComments.Author = P.ConfigUserName;
}

void TGeneralDM::AddWarning(const QString& Text) {
  std::fprintf(stderr, "abacon: %s\n", Text.toLocal8Bit().constData());
  FWarnings << Text;
}

QStringList TGeneralDM::TakeWarnings() { return std::exchange(FWarnings, {}); }

QString ConfigNameFromLogin(const QString& Login) {
  QString Name;
  for (QChar C : Login)
    if (C != u'/' && C != u'\\' && C.unicode() >= 0x20 && C.unicode() != 0x7F) Name += C;
  Name = Name.trimmed();
  if (Name.isEmpty() || Name == QStringLiteral(".") || Name == QStringLiteral(".."))
    return TGeneralDM::FallbackUserName;
  if (std::any_of(OtherFileStems.cbegin(), OtherFileStems.cend(),
                  [&](const QString& Stem) { return Name.compare(Stem, Qt::CaseInsensitive) == 0; }))
    Name += QStringLiteral("-user");
  return Name;
}

TCustomConstantsFile ReadCustomConstants(const QString& FileName) {
  TCustomConstantsFile Result;
  const TFileContents File = ReadFileSafely(FileName, TGeneralDM::CustomConstantsMaxBytes);
  if (File.Outcome == TReadOutcome::Refused) Result.Refusal = File.Error;
  if (File.Outcome != TReadOutcome::Read) return Result;

  const TDecodedText Text = DecodeText(File.Data);
  if (Text.Damaged) Result.DamagedLine = Text.FirstDamagedLine;
  // Line for line: an entry's place is its menu item's tag, so a blank line keeps its place.
  for (QStringView Line : SplitLines(Text.Text)) Result.Constants << Line.toString();
  return Result;
}

bool WriteCustomConstants(const QString& FileName, const QStringList& Constants, QString* Error) {
  QByteArray Bytes;
  for (const QString& Line : Constants) Bytes += Line.toUtf8() + "\r\n";
  return WriteFileSafely(FileName, Bytes, Error);
}

void PadCustomConstants(QStringList& Constants) {
  while (Constants.size() < 10) Constants << QStringLiteral("Constant %1=0").arg(Constants.size() + 1);
}
