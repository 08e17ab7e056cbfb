#pragma once

#include <QString>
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

  static inline const QString CustomConstantsFileName = QStringLiteral("customconsts.cfg");
  static inline const QString FallbackUserName = QStringLiteral("Norix");

 private:
  std::unique_ptr<TQorStoreCtrl> FStoreCtrl;
  std::unique_ptr<TQorUICtrl> FDefUICtrl;
  std::unique_ptr<TQorFormatter> FDefFormatter;
  std::unique_ptr<TQorCalculator> FQorCalculator;
};

// The login name made safe as a file name: path separators and control characters are
// dropped; an empty result, "." or ".." give the fallback name.
QString ConfigNameFromLogin(const QString& Login);

// "name=value" lines of the custom constants file; a missing file gives none. Text with a
// UTF-8 or UTF-16 byte-order mark is read in that encoding, other text as UTF-8 (falling back
// to Latin-1 for bytes that are not UTF-8).
QStringList ReadCustomConstants(const QString& FileName);
// Replaces the file; false when it could not be written.
bool WriteCustomConstants(const QString& FileName, const QStringList& Constants);
// Appends "Constant N=0" entries until there are ten.
void PadCustomConstants(QStringList& Constants);
