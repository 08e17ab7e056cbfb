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
//                     folder, named after regPath ("\Software\Norix" is
//                     ~/.config/Software/Norix.ini), with regSection as its section. Every write
//                     reaches the file at once.
//  stIniFile          the INI file IniFile, section iniSection; every write reaches the file at once.
//  stBufferedIniFile  the same file held in memory; it reaches the disk at forceCloseStorage.
enum StorageType { stNone, stRegistry, stIniFile, stBufferedIniFile };

inline constexpr StorageType DefaultStorageType = stIniFile;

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
QString expandPathMacros(const QString& path);
// Replaces every %USER% (case ignored) by the login name, or "norix" when there is none.
QString expandUserMacro(const QString& text);
// The login name of the current user: $USER when it can name a file, else the name of the
// effective user id; "" when neither is known.
QString loginName();
// The INI file that stands for a per-user settings key path. Backslashes and slashes separate
// the parts; empty parts, "." and ".." are dropped, so the file always lies inside the user's
// configuration folder. "" when no part is left.
QString registryFileName(const QString& regPath);

// Reads and writes named values in one section of a settings store.
//
// Values are text: integers and colours in decimal, booleans "1" and "0", extended values in
// fixed-point form with the user's decimal separator (see IniFile for how a text is written).
// Every read and write opens the store first when it is closed. A direct store (stRegistry,
// stIniFile) loads its file again when the file changed since it last read or wrote it, so two
// direct stores on one file, or a hand edit, do not undo each other's values. A buffered store
// reads its file once and writes it whole at forceCloseStorage, and only when it was changed.
//
// Failures: reads never fail, they give the caller's default. Writes and forceCloseStorage
// return false when the value did not reach its destination (the store is stNone or cannot
// open, a name cannot be stored, the file cannot be saved) and lastError says why; the file on
// disk is then the one before the failed save, never half of one. A direct store keeps a value
// whose save failed in memory (reads give it) and tries to save it again at the next write and
// at forceCloseStorage.
class StoreCtrl : public BaseComponent {
 public:
  explicit StoreCtrl(Component* owner = nullptr);
  ~StoreCtrl() override;

  StorageType storageType() const { return m_storageType; }
  void setStorageType(StorageType value);
  const QString& regPath() const { return m_registryPath; }
  void setRegPath(const QString& value);
  const QString& regSection() const { return m_registrySection; }
  void setRegSection(const QString& value);
  const QString& IniFile() const { return m_iniFile; }
  void setIniFile(const QString& value);
  const QString& iniSection() const { return m_iniSection; }
  void setIniSection(const QString& value);
  QStringList& customColors() { return m_customColors; }
  const QStringList& customColors() const { return m_customColors; }
  void setCustomColors(const QStringList& value) { m_customColors = value; }

  bool opened() const { return m_opened; }
  // The section in use, after %USER% expansion.
  const QString& Section() const { return m_section; }
  // The file behind the open store; "" when closed or stNone.
  QString fileName() const;
  // Why the last failed write, save or open failed; "" after a success.
  const QString& lastError() const { return m_lastError; }

  // Opens the backend; true when the store is open afterwards. The folders of the file are
  // created with every missing parent, for their owner only. A file that is there but cannot be
  // read opens as an empty store, with lastError saying why; it is then never saved over.
  bool openStorage();
  // Closes a registry or direct INI backend; a buffered INI file stays open.
  void closeStorage();
  // Writes a buffered INI file to disk (when it changed) and closes whatever is open. False when
  // the file could not be saved; the store is closed all the same.
  bool forceCloseStorage();

  QString readString(const QString& ident, const QString& defaultValue);
  bool writeString(const QString& ident, const QString& value);
  // Decimal, or hexadecimal after "$", "0x" or "0X"; the default when empty, malformed or
  // outside the signed 32-bit range.
  int32_t readInteger(const QString& ident, int32_t defaultValue);
  bool writeInteger(const QString& ident, int32_t value);
  bool readBoolean(const QString& ident, bool defaultValue);
  bool writeBoolean(const QString& ident, bool value);
  Extended readExtended(const QString& ident, Extended defaultValue);
  bool writeExtended(const QString& ident, uint8_t decimalPlaces, Extended value);
  int32_t readColor(const QString& ident, int32_t defaultValue);
  bool writeColor(const QString& ident, int32_t value);
  // The 16 keys "CustomColour 0" to "CustomColour 15".
  void readCustomColors();
  bool writeCustomColors();
  bool valueExists(const QString& ident);

 private:
  // The open backend of the storage type; nullptr when there is none.
  ::IniFile* backend() const;
  bool direct() const { return m_storageType != stBufferedIniFile; }
  // The text stored under Ident; nothing when the store cannot say (closed, missing key).
  std::optional<QString> readValue(const QString& ident);
  int32_t readIntegerValue(const QString& ident, int32_t defaultValue);
  bool fail(const QString& error);

  StorageType m_storageType = DefaultStorageType;
  QString m_registryPath = QStringLiteral("\\Software\\Norix");
  QString m_registrySection = QStringLiteral("Defaults");
  QString m_iniFile = QStringLiteral("%AppDir%\\norixdevlib.ini");
  QString m_iniSection = QStringLiteral("Defaults");
  bool m_opened = false;
  QString m_section;
  QStringList m_customColors;
  bool m_storeValue = true;
  std::unique_ptr<::IniFile> m_reg;
  std::unique_ptr<::IniFile> m_ini;
  QString m_lastError;
};
