/*
 * Builds the data module's shared objects, gives them their defaults, and hands the calculator the
 * formatter and UI settings. At creation it fills the process-wide Preferences with the program
 * folder, the per-user data folder, a settings file name made from the login, and the padded
 * custom constants. Any problem found is printed at once and kept until takeWarnings collects it.
 */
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

// Adds a slash only when one is missing, so "/a/b" and "/a/b/" both give "/a/b/"; the paths below
// are joined onto this by plain concatenation.
QString withSeparator(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString executableFolder() {
  // The link names the running executable; where it cannot be read the result is empty, and the
  // current directory is used instead.
  const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

}  // namespace

GeneralDM::GeneralDM(Component* owner)
    : Component(owner),
      m_storeCtrl(std::make_unique<StoreCtrl>(this)),
      m_defUICtrl(std::make_unique<UICtrl>(this)),
      m_defFormatter(std::make_unique<Formatter>(this, makeDateSection())),
      m_qorCalculator(std::make_unique<Calculator>(this)) {
  m_storeCtrl->setStorageType(stBufferedIniFile);

  m_defUICtrl->inputSettings().setEnterDoesExit(true);
  m_defUICtrl->colorSettings().setShowHotTracking(true);

  FloatSection& floatField = m_defFormatter->floatSettings();
  floatField.setShowThousands(true);
  floatField.setTrimTrailingZeroes(true);
  floatField.setSciRange(true);
  m_defFormatter->percentSettings().setDecimalPlaces(2);

  // The calculator is handed these objects but does not own them, so the destructor releases the
  // calculator before the formatter and the UI settings.
  m_qorCalculator->setFormatter(m_defFormatter.get());
  m_qorCalculator->setUICtrl(m_defUICtrl.get());

  dataModuleCreate();
}

GeneralDM::~GeneralDM() {
  m_qorCalculator.reset();
  m_defFormatter.reset();
  m_defUICtrl.reset();
  if (m_storeCtrl) m_storeCtrl->forceCloseStorage();
  m_storeCtrl.reset();
}

void GeneralDM::dataModuleCreate() {
  PreferenceVariables& p = Preferences;
  p.appDir = withSeparator(executableFolder());

  const QString roaming = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Example: a config location of "/home/u/.config" gives "/home/u/.config/AbaconPro/"; with no
  // config location, the data folder is the program folder.
  p.dataDir = roaming.isEmpty() ? p.appDir : withSeparator(roaming) + QStringLiteral("AbaconPro/");
  QString folderError;
  if (!makeFolders(p.dataDir, &folderError))
    addWarning(folderError + QStringLiteral(". The preferences and the custom constants cannot be saved."));

  p.configUserName = configNameFromLogin(loginName());
  m_storeCtrl->setIniFile(p.dataDir + p.configUserName + QStringLiteral(".cfg"));

  const QString constantsFile = p.dataDir + customConstantsFileName;
  CustomConstantsFile read = readCustomConstants(constantsFile);
  p.customConstants = std::move(read.constants);
  p.customConstantsRefusal = read.refusal;
  if (!read.refusal.isEmpty())
    addWarning(QStringLiteral("The custom constants file \"%1\" was not read: %2. The default constants are "
                              "used, and the file is left as it is.")
                   .arg(constantsFile, read.refusal));
  if (read.damagedLine > 0)
    addWarning(QStringLiteral("The custom constants file \"%1\" holds bytes that are not UTF-8 text (the "
                              "first on line %2); they were read as the character %3.")
                   .arg(constantsFile)
                   .arg(read.damagedLine)
                   .arg(QChar(QChar::ReplacementCharacter)));
  // Padding comes after reading, so a missing or refused file still gives ten default constants,
  // while a longer file keeps all of its lines.
  padCustomConstants(p.customConstants);
  p.paperComments.author = p.configUserName;
}

void GeneralDM::addWarning(const QString& text) {
  std::fprintf(stderr, "abacon: %s\n", text.toLocal8Bit().constData());
  m_warnings << text;
}

// Hands over the collected warnings and leaves the list empty, so each warning is shown only once.
QStringList GeneralDM::takeWarnings() { return std::exchange(m_warnings, {}); }

QString configNameFromLogin(const QString& login) {
  QString name;
  for (QChar c : login)
    if (c != u'/' && c != u'\\' && c.unicode() >= 0x20 && c.unicode() != 0x7F) name += c;
  name = name.trimmed();
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
    return GeneralDM::fallbackUserName;
  // Example: "CustomConsts" matches "customconsts" with case ignored and becomes
  // "CustomConsts-user"; a login of "../x" loses its slash, becomes "..x" and is kept.
  if (std::any_of(OtherFileStems.cbegin(), OtherFileStems.cend(),
                  [&](const QString& stem) { return name.compare(stem, Qt::CaseInsensitive) == 0; }))
    name += QStringLiteral("-user");
  return name;
}

CustomConstantsFile readCustomConstants(const QString& fileName) {
  CustomConstantsFile result;
  const FileContents file = readFileSafely(fileName, GeneralDM::customConstantsMaxBytes);
  if (file.outcome == ReadOutcome::Refused) result.refusal = file.error;
  // A missing file and a refused file both return no constants; only a refused file carries a
  // reason.
  if (file.outcome != ReadOutcome::Read) return result;

  const DecodedText text = decodeText(file.data);
  if (text.damaged) result.damagedLine = text.firstDamagedLine;
  // Line for line: an entry's place is its menu item's tag, so a blank line keeps its place.
  for (QStringView Line : splitLines(text.text)) result.constants << Line.toString();
  return result;
}

bool writeCustomConstants(const QString& fileName, const QStringList& constants, QString* error) {
  QByteArray bytes;
  // Every line, the last one included, ends in CR LF; an empty list writes an empty file.
  for (const QString& Line : constants) bytes += Line.toUtf8() + "\r\n";
  return writeFileSafely(fileName, bytes, error);
}

// Example: eight entries gain "Constant 9=0" and "Constant 10=0"; a list of ten or more is left
// unchanged.
void padCustomConstants(QStringList& constants) {
  while (constants.size() < 10) constants << QStringLiteral("Constant %1=0").arg(constants.size() + 1);
}
