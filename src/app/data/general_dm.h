#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "foundation/base_classes.h"

class TQorStoreCtrl;
class TQorUICtrl;
class TQorCalculator;
class TQorFormatter;

// The data module: owns the program's shared non-visual objects and sets up the per-user
// paths, the settings store's file and the custom constants at creation.
class TGeneralDM : public TComponent {
 public:
  explicit TGeneralDM(TComponent* Owner = nullptr);
  ~TGeneralDM() override;

  TQorStoreCtrl& StoreCtrl() { return *FStoreCtrl; }
  TQorUICtrl& DefUICtrl() { return *FDefUICtrl; }
  TQorCalculator& QorCalculator() { return *FQorCalculator; }
  TQorFormatter& DefFormatter() { return *FDefFormatter; }

  // Paths, store file, custom constants and the comments' author.
  void DataModuleCreate();

  // What the user should hear about the program's files (a file skipped or mended while it was
  // read, a folder that could not be made); each is printed on stderr at once, and the main
  // window shows them once it is up.
  void AddWarning(const QString& Text);
  QStringList TakeWarnings();

  static inline const QString CustomConstantsFileName = QStringLiteral("customconsts.cfg");
  static inline const QString FallbackUserName = QStringLiteral("Norix");
  // A constants file is a few lines; a larger one is not one and is not read.
  static constexpr qint64 CustomConstantsMaxBytes = 1 << 20;

 private:
  std::unique_ptr<TQorStoreCtrl> FStoreCtrl;
  std::unique_ptr<TQorUICtrl> FDefUICtrl;
  std::unique_ptr<TQorFormatter> FDefFormatter;
  std::unique_ptr<TQorCalculator> FQorCalculator;
  QStringList FWarnings;
};

// The login name made safe as the base name of the preferences file: path separators and control
// characters are dropped; an empty result, "." or ".." give the fallback name. A name that is
// the base name of another file of the program in the same folder (the custom constants, the
// version file, the paper journal; case ignored) gets "-user" appended, so that the preferences
// never land in one of those files.
QString ConfigNameFromLogin(const QString& Login);

struct TCustomConstantsFile {
  QStringList Constants;      // one entry per line of the file, blank lines included
  QString Refusal;            // why a file that is there was not read; "" when it was read or is missing
  qsizetype DamagedLine = 0;  // the first line with bytes that were not UTF-8 (read as U+FFFD); 0: none
};

// The "name=value" lines of the custom constants file, line for line; a missing file gives
// none. The file is UTF-8 (a UTF-8, UTF-16 or UTF-32 byte-order mark selects that encoding);
// bytes that are not text become U+FFFD. A file over CustomConstantsMaxBytes, or anything but a
// regular file in its place, is not read at all.
TCustomConstantsFile ReadCustomConstants(const QString& FileName);
// Replaces the file through the program's one safe writer, UTF-8 with CR LF line ends; false
// with the reason in Error when it could not be written (the old file is then unchanged).
bool WriteCustomConstants(const QString& FileName, const QStringList& Constants, QString* Error = nullptr);
// Appends "Constant N=0" entries until there are ten.
void PadCustomConstants(QStringList& Constants);
