/*
 * Maps a settings store onto INI files. Path macros and %USER% are first expanded into a file
 * path, then StoreCtrl opens an IniFile backend for the chosen storage type and reads or writes
 * text values in one section. Every read or write opens a closed store first, and backend() then
 * picks m_reg or m_ini by m_storageType. Direct stores reload the file before each access and save
 * after each write, while a buffered store saves only in forceCloseStorage. Typed reads parse the
 * stored text and fall back to the caller's default, and typed writes format to text and go
 * through writeString.
 */
#include "store_ctrl.h"

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "float_to_text.h"
#include "foundation/ini_file.h"
#include "foundation/safe_file.h"
#include "number_text.h"

namespace {

// A name that can stand as one part of a file path.
bool usableFileName(const QString& name) {
  // "." and ".." would resolve to the current or parent folder, so refusing them keeps every
  // accepted part from leaving its folder.
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  // A slash would add a path level, and control characters below 0x20 are refused. Every other
  // character is accepted here, a backslash included.
  return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'/' || c.unicode() < 0x20; });
}

QString programFolder() {
  // Without an application object, the link /proc/self/exe is resolved instead; an unreadable link
  // gives "", so the caller sees no folder.
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

// Gives "" when Qt cannot determine that kind of folder, which expandPathMacros then replaces by
// the program's folder.
QString location(QStandardPaths::StandardLocation which) { return QStandardPaths::writableLocation(which); }

// The configuration folder shared by all users: the first system one (usually /etc/xdg).
QString sharedConfigFolder() {
  const QString own = location(QStandardPaths::GenericConfigLocation);
  // Every listed folder equal to the user's own writable one is skipped, so the first other entry
  // is taken.
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    if (folder != own) return folder;
  // Only the user's folder was listed; expandPathMacros then falls back to the program's folder.
  return {};
}

// There is no shared documents, pictures, music or video folder, and no system folder: those
// macros give nothing, so they fall back to the program's folder.
QString noFolder() { return {}; }

// Every name ends with "%", so no name is a prefix of another and the order of the table does not
// change which macro matches.
struct PathMacro {
  QLatin1StringView name;
  QString (*folder)();
};

// Lambdas without captures convert to the plain function pointer that the folder field holds.
const PathMacro PathMacros[] = {
    {QLatin1StringView("%APPDIR%"), programFolder},
    {QLatin1StringView("%APPDATADIR%"), [] { return location(QStandardPaths::GenericConfigLocation); }},
    {QLatin1StringView("%ALLAPPDATADIR%"), sharedConfigFolder},
    {QLatin1StringView("%DOCDIR%"), [] { return location(QStandardPaths::DocumentsLocation); }},
    {QLatin1StringView("%ALLDOCDIR%"), noFolder},
    {QLatin1StringView("%PICTUREDIR%"), [] { return location(QStandardPaths::PicturesLocation); }},
    {QLatin1StringView("%ALLPICTUREDIR%"), noFolder},
    {QLatin1StringView("%MUSICDIR%"), [] { return location(QStandardPaths::MusicLocation); }},
    {QLatin1StringView("%ALLMUSICDIR%"), noFolder},
    {QLatin1StringView("%VIDEODIR%"), [] { return location(QStandardPaths::MoviesLocation); }},
    {QLatin1StringView("%ALLVIDEODIR%"), noFolder},
    {QLatin1StringView("%TEMPDIR%"), [] { return location(QStandardPaths::TempLocation); }},
    {QLatin1StringView("%WINDIR%"), noFolder},
    {QLatin1StringView("%SYSDIR%"), noFolder},
};

// ASCII 0 to 9 only, so digits of other scripts make the text fail.
bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks before the sign, then decimal digits or "$" and hexadecimal digits, and nothing after;
// the value must fit a signed 32-bit integer.
bool readInt32(const QString& text, int32_t& value) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // At most one sign is taken, and "+" leaves negative false; for example "-$10" reads -16.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  }
  // Empty text, a lone sign, or "$" with no digits after it reads as no number.
  if (i == text.size()) return false;
  // The limit is 2^31 = 2147483648, which lets through the magnitude of the most negative int32; a
  // positive value of that size is refused below.
  constexpr int64_t limit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    int digit = -1;
    if (isDecimalDigit(c))
      digit = c.unicode() - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c.unicode() - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c.unicode() - u'A' + 10;
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Checking after every digit keeps the magnitude under 2^31 * 16 + 15, so a long run of digits
    // cannot overflow the 64-bit sum.
    if (magnitude > limit) return false;
  }
  // "2147483648" fails here, while "-2147483648" goes on to give the most negative int32.
  if (!negative && magnitude == limit) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

QString customColourKey(int index) { return QStringLiteral("CustomColour %1").arg(index); }

}  // namespace

// ---- path macros ----

QString loginName() {
  const QString user = qEnvironmentVariable("USER");
  if (usableFileName(user)) return user;
  // sysconf gives -1 when the system sets no limit; a 16384-byte buffer is then used.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r can return 0 and still leave found null when no entry exists, so both results are
  // checked.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    const QString name = QFile::decodeName(found->pw_name);
    if (usableFileName(name)) return name;
  }
  return {};
}

QString expandUserMacro(const QString& text) {
  static constexpr QLatin1StringView macro("%USER%");
  qsizetype at = text.indexOf(macro, 0, Qt::CaseInsensitive);
  // Text without the macro comes back unchanged, and the login name is never looked up.
  if (at < 0) return text;
  QString user = loginName();
  // A fixed fallback name keeps the expansion from leaving an empty path part.
  if (user.isEmpty()) user = QStringLiteral("norix");
  QString out;
  qsizetype from = 0;
  // Each match copies the text before it and then the name, and from moves past the macro. With
  // login x, "a%USER%b%user%" gives "axbx", and a name containing %USER% is not expanded again.
  for (; at >= 0; at = text.indexOf(macro, from, Qt::CaseInsensitive)) {
    out += QStringView(text).sliced(from, at - from);
    out += user;
    from = at + macro.size();
  }
  out += QStringView(text).sliced(from);
  return out;
}

QString expandPathMacros(const QString& path) {
  // An empty path gives "", not the program's folder.
  if (path.isEmpty()) return {};
  QString result = path;
  // Only a leading "%" selects a folder macro; any other path keeps its backslashes and gets only
  // the %USER% expansion.
  if (path.front() == u'%') {
    const PathMacro* found = nullptr;
    for (const PathMacro& M : PathMacros)
      if (path.startsWith(M.name, Qt::CaseInsensitive)) {
        found = &M;
        break;
      }
    // An unknown leading macro gives "", so openStorage fails instead of using the literal text as
    // a path.
    if (found == nullptr) return {};
    QString folder = found->folder();
    if (folder.isEmpty()) folder = programFolder();
    if (folder.isEmpty()) return {};
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    result = folder + path.sliced(found->name.size()).replace(u'\\', u'/');
  }
  // %USER% is expanded last, so it is replaced in the substituted folder as well as in the rest of
  // the path.
  return expandUserMacro(result);
}

QString registryFileName(const QString& regPath) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  QStringList parts;
  // Backslashes and slashes both separate parts, and unusable parts are dropped; "..\a\\b" gives
  // the folder followed by "/a/b.ini".
  for (const QString& part : QString(regPath).replace(u'\\', u'/').split(u'/'))
    if (usableFileName(part)) parts.append(part);
  if (parts.isEmpty()) return {};
  return base + u'/' + parts.join(u'/') + QLatin1String(".ini");
}

// ---- StoreCtrl ----

StoreCtrl::StoreCtrl(Component* owner) : BaseComponent(owner) {}

// Saves a changed buffered file before the backends go; a save error here cannot reach the caller.
StoreCtrl::~StoreCtrl() { forceCloseStorage(); }

QString StoreCtrl::fileName() const {
  const ::IniFile* b = backend();
  return b != nullptr ? b->fileName() : QString();
}

::IniFile* StoreCtrl::backend() const {
  // A buffered file and a direct INI file share m_ini, and the storage type alone tells them
  // apart.
  switch (m_storageType) {
    case stRegistry: return m_reg.get();
    case stIniFile:
    case stBufferedIniFile: return m_ini.get();
    case stNone: break;
  }
  return nullptr;
}

// Records the reason and returns false, so callers can write "return fail(...)".
bool StoreCtrl::fail(const QString& error) {
  m_lastError = error;
  return false;
}

void StoreCtrl::setStorageType(StorageType value) {
  if (value == m_storageType) return;
  // Closing goes through forceCloseStorage, so buffered changes are saved before the old backend
  // is dropped.
  if (m_opened) forceCloseStorage();
  m_storageType = value;
}

void StoreCtrl::setRegPath(const QString& value) {
  if (value == m_registryPath) return;
  // The path only closes a store that uses it; otherwise it is just kept for the next open.
  if (m_opened && m_storageType == stRegistry) forceCloseStorage();
  m_registryPath = value;
}

void StoreCtrl::setRegSection(const QString& value) {
  if (value == m_registrySection) return;
  m_registrySection = value;
  // The section is recomputed at once because every access reads m_section, so no reopen is
  // needed.
  if (m_storageType == stRegistry) m_section = expandUserMacro(value);
}

void StoreCtrl::setIniFile(const QString& value) {
  if (value == m_iniFile) return;
  if (m_opened && (m_storageType == stIniFile || m_storageType == stBufferedIniFile)) forceCloseStorage();
  m_iniFile = value;
}

void StoreCtrl::setIniSection(const QString& value) {
  if (value == m_iniSection) return;
  m_iniSection = value;
  if (m_storageType == stIniFile || m_storageType == stBufferedIniFile) m_section = expandUserMacro(value);
}

bool StoreCtrl::openStorage() {
  // Drops a registry or direct INI backend so it reopens with the current settings; a buffered
  // backend survives with m_opened still true and returns early.
  closeStorage();
  if (m_opened) return true;  // a buffered file stays open
  switch (m_storageType) {
    case stRegistry: {
      // A missing path or section fails without setting lastError.
      if (m_registryPath.isEmpty() || m_registrySection.isEmpty()) return false;
      const QString path = registryFileName(expandUserMacro(m_registryPath));
      if (path.isEmpty()) return false;
      // A key path is created with all its parents, as the settings tree does. A folder that
      // cannot be made is reported by the save that needs it.
      m_lastError.clear();
      // The result of makeFolders is not checked; a missing folder surfaces when a save needs it.
      makeFolders(QFileInfo(path).path());
      m_reg = std::make_unique<::IniFile>(path);
      if (!m_reg->load()) m_lastError = m_reg->lastError();
      m_section = expandUserMacro(m_registrySection);
      m_opened = true;
      return true;
    }
    case stIniFile:
    case stBufferedIniFile: {
      // An m_ini that still exists is reused as it stands, without reading the file again.
      if (m_ini) {
        m_opened = true;
        return true;
      }
      if (m_iniFile.isEmpty() || m_iniSection.isEmpty()) return false;
      const QString path = expandPathMacros(m_iniFile);
      if (path.isEmpty()) return false;
      m_lastError.clear();
      makeFolders(QFileInfo(path).path());
      m_ini = std::make_unique<::IniFile>(path);
      if (!m_ini->load()) m_lastError = m_ini->lastError();
      m_section = expandUserMacro(m_iniSection);
      m_opened = true;
      return true;
    }
    case stNone: break;
  }
  return false;
}

void StoreCtrl::closeStorage() {
  // No save happens here, since a direct store has already saved at each write.
  if (m_reg) {
    m_reg.reset();
    m_opened = false;
  }
  // A buffered m_ini is kept in memory and stays opened.
  if (m_ini && m_storageType == stIniFile) {
    m_ini.reset();
    m_opened = false;
  }
}

bool StoreCtrl::forceCloseStorage() {
  bool ok = true;
  // A direct backend is saved again only when an earlier write of it failed.
  for (std::unique_ptr<::IniFile>* b : {&m_ini, &m_reg}) {
    if (*b && (*b)->isModified() && !(*b)->save()) ok = fail((*b)->lastError());
    b->reset();
  }
  m_opened = false;
  // The error is cleared only on success; otherwise the save error stays.
  if (ok) m_lastError.clear();
  return ok;
}

std::optional<QString> StoreCtrl::readValue(const QString& ident) {
  // When opening fails, backend() stays null and the read gives nothing.
  if (!m_opened) openStorage();
  ::IniFile* b = backend();
  if (b == nullptr) return std::nullopt;
  if (direct()) b->reloadIfChanged();
  return b->value(m_section, ident);
}

QString StoreCtrl::readString(const QString& ident, const QString& defaultValue) {
  if (m_storageType == stNone) return {};
  return readValue(ident).value_or(defaultValue);
}

bool StoreCtrl::writeString(const QString& ident, const QString& value) {
  if (!m_opened) openStorage();
  ::IniFile* b = backend();
  if (b == nullptr)
    return fail(m_storageType == stNone ? QStringLiteral("The store keeps no values")
                                        : QStringLiteral("The store has no file or section to write to"));
  // Reloading before the change keeps this write from undoing keys that another writer saved since
  // the last read.
  if (direct()) b->reloadIfChanged();
  if (!b->setValue(m_section, ident, value)) return fail(b->lastError());
  // Only a direct store saves here; a buffered one stays modified until forceCloseStorage.
  if (direct() && b->isModified() && !b->save()) return fail(b->lastError());
  m_lastError.clear();
  return true;
}

int32_t StoreCtrl::readIntegerValue(const QString& ident, int32_t defaultValue) {
  QString text = m_storageType == stNone ? QString() : readValue(ident).value_or(QString());
  // "0x1F" becomes "$1F" for readInt32. "0x" alone, " 0x10" and "-0x10" are not rewritten and read
  // as the default.
  if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) text.replace(0, 2, u'$');
  int32_t value = 0;
  return readInt32(text, value) ? value : defaultValue;
}

int32_t StoreCtrl::readInteger(const QString& ident, int32_t defaultValue) {
  return readIntegerValue(ident, defaultValue);
}

bool StoreCtrl::writeInteger(const QString& ident, int32_t value) {
  return writeString(ident, QString::number(value));
}

bool StoreCtrl::readBoolean(const QString& ident, bool defaultValue) {
  // stNone gives false whatever the default.
  if (m_storageType == stNone) return false;
  // Any nonzero integer is true, and text that is not an integer, such as "yes", gives the
  // default.
  return readIntegerValue(ident, defaultValue ? 1 : 0) != 0;
}

bool StoreCtrl::writeBoolean(const QString& ident, bool value) {
  return writeString(ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

Extended StoreCtrl::readExtended(const QString& ident, Extended defaultValue) {
  const QString text = m_storageType == stNone ? QString() : readValue(ident).value_or(QString());
  return parseExtendedDef(text, defaultValue);
}

bool StoreCtrl::writeExtended(const QString& ident, uint8_t decimalPlaces, Extended value) {
  return writeString(ident, extendedToFixedStr(value, decimalPlaces, {.trimTrailingZeroes = true}));
}

int32_t StoreCtrl::readColor(const QString& ident, int32_t defaultValue) {
  // Colours are stored as plain integers, so they are parsed the same way, hexadecimal forms
  // included.
  return readInteger(ident, defaultValue);
}

bool StoreCtrl::writeColor(const QString& ident, int32_t value) { return writeInteger(ident, value); }

void StoreCtrl::readCustomColors() {
  // Missing or empty keys are skipped, so later colours move down: with only keys 0 and 2 set, the
  // list has two entries.
  m_customColors.clear();
  for (int i = 0; i < 16; ++i) {
    const QString colour = readString(customColourKey(i), QString());
    if (!colour.isEmpty()) m_customColors.append(colour);
  }
}

bool StoreCtrl::writeCustomColors() {
  QString firstError;
  // Only the first 16 colours are written; keys above the count are neither written nor removed.
  const int count = static_cast<int>(std::min<qsizetype>(m_customColors.size(), 16));
  for (int i = 0; i < count; ++i)
    if (!writeString(customColourKey(i), m_customColors[i]) && firstError.isEmpty()) firstError = m_lastError;
  // Successful writes cleared m_lastError, so the first error is put back here, or "" when none
  // failed.
  m_lastError = firstError;
  return firstError.isEmpty();
}

bool StoreCtrl::valueExists(const QString& ident) {
  // stNone answers false without opening anything.
  if (m_storageType == stNone) return false;
  if (!m_opened) openStorage();
  ::IniFile* b = backend();
  if (b == nullptr) return false;
  if (direct()) b->reloadIfChanged();
  return b->contains(m_section, ident);
}
