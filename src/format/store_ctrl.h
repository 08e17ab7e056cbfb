#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/base_classes.h"
#include "foundation/extended.h"

class IniFile;

// Where a settings store keeps its values.
//  stNone             nothing is kept: reads give defaults (strings "", booleans false).
//  stRegistry         the per-user settings tree: here an INI file under the user's configuration
//                     folder, named after RegPath ("\Software\Norix" is
//                     ~/.config/Software/Norix.ini), with RegSection as its section. Every write
//                     reaches the file at once.
//  stIniFile          the INI file IniFile, section IniSection; every write reaches the file at once.
//  stBufferedIniFile  the same file held in memory; it reaches the disk at ForceCloseStorage.
enum TQorStorageType { stNone, stRegistry, stIniFile, stBufferedIniFile };

inline constexpr TQorStorageType DefaultStorageType = stIniFile;

// Expands one leading folder macro (case ignored), then %USER%:
//   %APPDIR%                      the program's folder
//   %APPDATADIR%                  the user's configuration folder (~/.config)
//   %ALLAPPDATADIR%               the first system configuration folder (usually /etc/xdg)
//   %DOCDIR% %PICTUREDIR% %MUSICDIR% %VIDEODIR% %TEMPDIR%   the user's folders of that kind
//   %ALLDOCDIR% %ALLPICTUREDIR% %ALLMUSICDIR% %ALLVIDEODIR% %WINDIR% %SYSDIR%
//                                 the program's folder: there are no shared ones here
// A folder that cannot be found is the program's folder too. The folder is written without a
// trailing separator and backslashes in the rest of the path become "/". A path starting with
// "%" but with no known macro gives "", and so does a macro in a program whose folder is unknown.
QString ExpandPathMacros(const QString& Path);
// Replaces every %USER% (case ignored) by the login name, or "norix" when there is none.
QString ExpandUserMacro(const QString& Text);
// The login name of the current user: $USER when it can name a file, else the name of the
// effective user id; "" when neither is known.
QString LoginName();
// The INI file that stands for a per-user settings key path. Backslashes and slashes separate
// the parts; empty parts, "." and ".." are dropped, so the file always lies inside the user's
// configuration folder. "" when no part is left.
QString RegistryFileName(const QString& RegPath);

// Reads and writes named values in one section of a settings store.
//
// Values are text: integers and colours in decimal, booleans "1" and "0", extended values in
// fixed-point form with the user's decimal separator (see IniFile for how a text is written).
// Every read and write opens the store first when it is closed. A direct store (stRegistry,
// stIniFile) loads its file again when the file changed since it last read or wrote it, so two
// direct stores on one file, or a hand edit, do not undo each other's values. A buffered store
// reads its file once and writes it whole at ForceCloseStorage, and only when it was changed.
//
// Failures: reads never fail, they give the caller's default. Writes and ForceCloseStorage
// return false when the value did not reach its destination (the store is stNone or cannot
// open, a name cannot be stored, the file cannot be saved) and LastError says why; the file on
// disk is then the one before the failed save, never half of one. A direct store keeps a value
// whose save failed in memory (reads give it) and tries to save it again at the next write and
// at ForceCloseStorage.
class TQorStoreCtrl : public TQorBaseComponent {
 public:
  explicit TQorStoreCtrl(TComponent* Owner = nullptr);
  ~TQorStoreCtrl() override;

  TQorStorageType StorageType() const { return FStorageType; }
  void SetStorageType(TQorStorageType Value);
  const QString& RegPath() const { return FRegistryPath; }
  void SetRegPath(const QString& Value);
  const QString& RegSection() const { return FRegistrySection; }
  void SetRegSection(const QString& Value);
  const QString& IniFile() const { return FIniFile; }
  void SetIniFile(const QString& Value);
  const QString& IniSection() const { return FIniSection; }
  void SetIniSection(const QString& Value);
  QStringList& CustomColors() { return FCustomColors; }
  const QStringList& CustomColors() const { return FCustomColors; }
  void SetCustomColors(const QStringList& Value) { FCustomColors = Value; }

  bool Opened() const { return FOpened; }
  // The section in use, after %USER% expansion.
  const QString& Section() const { return FSection; }
  // The file behind the open store; "" when closed or stNone.
  QString FileName() const;
  // Why the last failed write, save or open failed; "" after a success.
  const QString& LastError() const { return FLastError; }

  // Opens the backend; true when the store is open afterwards. The folders of the file are
  // created with every missing parent, for their owner only. A file that is there but cannot be
  // read opens as an empty store, with LastError saying why; it is then never saved over.
  bool OpenStorage();
  // Closes a registry or direct INI backend; a buffered INI file stays open.
  void CloseStorage();
  // Writes a buffered INI file to disk (when it changed) and closes whatever is open. False when
  // the file could not be saved; the store is closed all the same.
  bool ForceCloseStorage();

  QString ReadString(const QString& Ident, const QString& Default);
  bool WriteString(const QString& Ident, const QString& Value);
  // Decimal, or hexadecimal after "$", "0x" or "0X"; the default when empty, malformed or
  // outside the signed 32-bit range.
  int32_t ReadInteger(const QString& Ident, int32_t Default);
  bool WriteInteger(const QString& Ident, int32_t Value);
  bool ReadBoolean(const QString& Ident, bool Default);
  bool WriteBoolean(const QString& Ident, bool Value);
  Extended ReadExtended(const QString& Ident, Extended Default);
  bool WriteExtended(const QString& Ident, uint8_t DecimalPlaces, Extended Value);
  int32_t ReadColor(const QString& Ident, int32_t Default);
  bool WriteColor(const QString& Ident, int32_t Value);
  // The 16 keys "CustomColour 0" to "CustomColour 15".
  void ReadCustomColors();
  bool WriteCustomColors();
  bool ValueExists(const QString& Ident);

 private:
  // The open backend of the storage type; nullptr when there is none.
  ::IniFile* Backend() const;
  bool Direct() const { return FStorageType != stBufferedIniFile; }
  // The text stored under Ident; nothing when the store cannot say (closed, missing key).
  std::optional<QString> ReadValue(const QString& Ident);
  int32_t ReadIntegerValue(const QString& Ident, int32_t Default);
  bool Fail(const QString& Error);

  TQorStorageType FStorageType = DefaultStorageType;
  QString FRegistryPath = QStringLiteral("\\Software\\Norix");
  QString FRegistrySection = QStringLiteral("Defaults");
  QString FIniFile = QStringLiteral("%AppDir%\\norixdevlib.ini");
  QString FIniSection = QStringLiteral("Defaults");
  bool FOpened = false;
  QString FSection;
  QStringList FCustomColors;
  bool FStoreValue = true;
  std::unique_ptr<::IniFile> FReg;
  std::unique_ptr<::IniFile> FIni;
  QString FLastError;
};
