#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "foundation/base_classes.h"

class StoreCtrl;
class UICtrl;
class Calculator;
class Formatter;

// The data module: owns the program's shared non-visual objects and sets up the per-user
// paths, the settings store's file and the custom constants at creation.
class GeneralDM : public Component {
 public:
  explicit GeneralDM(Component* owner = nullptr);
  ~GeneralDM() override;

  StoreCtrl& storeCtrl() { return *m_storeCtrl; }
  UICtrl& defUICtrl() { return *m_defUICtrl; }
  Calculator& qorCalculator() { return *m_qorCalculator; }
  Formatter& defFormatter() { return *m_defFormatter; }

  // Paths, store file, custom constants and the comments' author.
  void dataModuleCreate();

  // What the user should hear about the program's files (a file skipped or mended while it was
  // read, a folder that could not be made); each is printed on stderr at once, and the main
  // window shows them once it is up.
  void addWarning(const QString& text);
  QStringList takeWarnings();

  static inline const QString customConstantsFileName = QStringLiteral("customconsts.cfg");
  static inline const QString fallbackUserName = QStringLiteral("Norix");
  // A constants file is a few lines; a larger one is not one and is not read.
  static constexpr qint64 customConstantsMaxBytes = 1 << 20;

 private:
  std::unique_ptr<StoreCtrl> m_storeCtrl;
  std::unique_ptr<UICtrl> m_defUICtrl;
  std::unique_ptr<Formatter> m_defFormatter;
  std::unique_ptr<Calculator> m_qorCalculator;
  QStringList m_warnings;
};

// The login name made safe as the base name of the preferences file: path separators and control
// characters are dropped; an empty result, "." or ".." give the fallback name. A name that is
// the base name of another file of the program in the same folder (the custom constants, the
// version file, the paper journal; case ignored) gets "-user" appended, so that the preferences
// never land in one of those files.
QString configNameFromLogin(const QString& login);

struct CustomConstantsFile {
  QStringList constants;      // one entry per line of the file, blank lines included
  QString refusal;            // why a file that is there was not read; "" when it was read or is missing
  qsizetype damagedLine = 0;  // the first line with bytes that were not UTF-8 (read as U+FFFD); 0: none
};

// The "name=value" lines of the custom constants file, line for line; a missing file gives
// none. The file is UTF-8 (a UTF-8, UTF-16 or UTF-32 byte-order mark selects that encoding);
// bytes that are not text become U+FFFD. A file over customConstantsMaxBytes, or anything but a
// regular file in its place, is not read at all.
CustomConstantsFile readCustomConstants(const QString& fileName);
// Replaces the file through the program's one safe writer, UTF-8 with CR LF line ends; false
// with the reason in Error when it could not be written (the old file is then unchanged).
bool writeCustomConstants(const QString& fileName, const QStringList& constants, QString* error = nullptr);
// Appends "Constant N=0" entries until there are ten.
void padCustomConstants(QStringList& constants);
