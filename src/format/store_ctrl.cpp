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
bool UsableFileName(const QString& Name) {
  if (Name.isEmpty() || Name == u"." || Name == u"..") return false;
  return std::none_of(Name.cbegin(), Name.cend(), [](QChar C) { return C == u'/' || C.unicode() < 0x20; });
}

QString ProgramFolder() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  const QString Exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return Exe.isEmpty() ? QString() : QFileInfo(Exe).absolutePath();
}

QString Location(QStandardPaths::StandardLocation Which) { return QStandardPaths::writableLocation(Which); }

// The configuration folder shared by all users: the first system one (usually /etc/xdg).
QString SharedConfigFolder() {
  const QString Own = Location(QStandardPaths::GenericConfigLocation);
  for (const QString& Folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    if (Folder != Own) return Folder;
  return {};
}

// There is no shared documents, pictures, music or video folder, and no system folder: those
// macros give nothing, so they fall back to the program's folder.
QString NoFolder() { return {}; }

struct TPathMacro {
  QLatin1StringView Name;
  QString (*Folder)();
};

const TPathMacro PathMacros[] = {
    {QLatin1StringView("%APPDIR%"), ProgramFolder},
    {QLatin1StringView("%APPDATADIR%"), [] { return Location(QStandardPaths::GenericConfigLocation); }},
    {QLatin1StringView("%ALLAPPDATADIR%"), SharedConfigFolder},
    {QLatin1StringView("%DOCDIR%"), [] { return Location(QStandardPaths::DocumentsLocation); }},
    {QLatin1StringView("%ALLDOCDIR%"), NoFolder},
    {QLatin1StringView("%PICTUREDIR%"), [] { return Location(QStandardPaths::PicturesLocation); }},
    {QLatin1StringView("%ALLPICTUREDIR%"), NoFolder},
    {QLatin1StringView("%MUSICDIR%"), [] { return Location(QStandardPaths::MusicLocation); }},
    {QLatin1StringView("%ALLMUSICDIR%"), NoFolder},
    {QLatin1StringView("%VIDEODIR%"), [] { return Location(QStandardPaths::MoviesLocation); }},
    {QLatin1StringView("%ALLVIDEODIR%"), NoFolder},
    {QLatin1StringView("%TEMPDIR%"), [] { return Location(QStandardPaths::TempLocation); }},
    {QLatin1StringView("%WINDIR%"), NoFolder},
    {QLatin1StringView("%SYSDIR%"), NoFolder},
};

bool IsDecimalDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// Blanks before the sign, then decimal digits or "$" and hexadecimal digits, and nothing after;
// the value must fit a signed 32-bit integer.
bool ReadInt32(const QString& Text, int32_t& Value) {
  qsizetype I = 0;
  while (I < Text.size() && (Text[I] == u' ' || Text[I] == u'\t')) ++I;
  bool Negative = false;
  if (I < Text.size() && (Text[I] == u'-' || Text[I] == u'+')) Negative = Text[I++] == u'-';
  int Base = 10;
  if (I < Text.size() && Text[I] == u'$') {
    Base = 16;
    ++I;
  }
  if (I == Text.size()) return false;
  constexpr int64_t Limit = int64_t{1} << 31;
  int64_t Magnitude = 0;
  for (; I < Text.size(); ++I) {
    const QChar C = Text[I];
    int Digit = -1;
    if (IsDecimalDigit(C))
      Digit = C.unicode() - u'0';
    else if (Base == 16 && C >= u'a' && C <= u'f')
      Digit = C.unicode() - u'a' + 10;
    else if (Base == 16 && C >= u'A' && C <= u'F')
      Digit = C.unicode() - u'A' + 10;
    if (Digit < 0) return false;
    Magnitude = Magnitude * Base + Digit;
    if (Magnitude > Limit) return false;
  }
  if (!Negative && Magnitude == Limit) return false;
  Value = static_cast<int32_t>(Negative ? -Magnitude : Magnitude);
  return true;
}

QString CustomColourKey(int Index) { return QStringLiteral("CustomColour %1").arg(Index); }

}  // namespace

// ---- path macros ----

QString LoginName() {
  const QString User = qEnvironmentVariable("USER");
  if (UsableFileName(User)) return User;
  long Size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> Buffer(static_cast<std::size_t>(Size > 0 ? Size : 16384));
  passwd Entry{};
  passwd* Found = nullptr;
  if (getpwuid_r(geteuid(), &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found != nullptr) {
    const QString Name = QFile::decodeName(Found->pw_name);
    if (UsableFileName(Name)) return Name;
  }
  return {};
}

QString ExpandUserMacro(const QString& Text) {
  static constexpr QLatin1StringView Macro("%USER%");
  qsizetype At = Text.indexOf(Macro, 0, Qt::CaseInsensitive);
  if (At < 0) return Text;
  QString User = LoginName();
  if (User.isEmpty()) User = QStringLiteral("norix");
  QString Out;
  qsizetype From = 0;
  for (; At >= 0; At = Text.indexOf(Macro, From, Qt::CaseInsensitive)) {
    Out += QStringView(Text).sliced(From, At - From);
    Out += User;
    From = At + Macro.size();
  }
  Out += QStringView(Text).sliced(From);
  return Out;
}

QString ExpandPathMacros(const QString& Path) {
  if (Path.isEmpty()) return {};
  QString Result = Path;
  if (Path.front() == u'%') {
    const TPathMacro* Found = nullptr;
    for (const TPathMacro& M : PathMacros)
      if (Path.startsWith(M.Name, Qt::CaseInsensitive)) {
        Found = &M;
        break;
      }
    if (Found == nullptr) return {};
    QString Folder = Found->Folder();
    if (Folder.isEmpty()) Folder = ProgramFolder();
    if (Folder.isEmpty()) return {};
    while (Folder.size() > 1 && Folder.endsWith(u'/')) Folder.chop(1);
    Result = Folder + Path.sliced(Found->Name.size()).replace(u'\\', u'/');
  }
  return ExpandUserMacro(Result);
}

QString RegistryFileName(const QString& RegPath) {
  const QString Base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (Base.isEmpty()) return {};
  QStringList Parts;
  for (const QString& Part : QString(RegPath).replace(u'\\', u'/').split(u'/'))
    if (UsableFileName(Part)) Parts.append(Part);
  if (Parts.isEmpty()) return {};
  return Base + u'/' + Parts.join(u'/') + QLatin1String(".ini");
}

// ---- TQorStoreCtrl ----

TQorStoreCtrl::TQorStoreCtrl(TComponent* Owner) : TQorBaseComponent(Owner) {}

TQorStoreCtrl::~TQorStoreCtrl() { ForceCloseStorage(); }

QString TQorStoreCtrl::FileName() const {
  const ::IniFile* B = Backend();
  return B != nullptr ? B->fileName() : QString();
}

::IniFile* TQorStoreCtrl::Backend() const {
  switch (FStorageType) {
    case stRegistry: return FReg.get();
    case stIniFile:
    case stBufferedIniFile: return FIni.get();
    case stNone: break;
  }
  return nullptr;
}

bool TQorStoreCtrl::Fail(const QString& Error) {
  FLastError = Error;
  return false;
}

void TQorStoreCtrl::SetStorageType(TQorStorageType Value) {
  if (Value == FStorageType) return;
  if (FOpened) ForceCloseStorage();
  FStorageType = Value;
}

void TQorStoreCtrl::SetRegPath(const QString& Value) {
  if (Value == FRegistryPath) return;
  if (FOpened && FStorageType == stRegistry) ForceCloseStorage();
  FRegistryPath = Value;
}

void TQorStoreCtrl::SetRegSection(const QString& Value) {
  if (Value == FRegistrySection) return;
  FRegistrySection = Value;
  if (FStorageType == stRegistry) FSection = ExpandUserMacro(Value);
}

void TQorStoreCtrl::SetIniFile(const QString& Value) {
  if (Value == FIniFile) return;
  if (FOpened && (FStorageType == stIniFile || FStorageType == stBufferedIniFile)) ForceCloseStorage();
  FIniFile = Value;
}

void TQorStoreCtrl::SetIniSection(const QString& Value) {
  if (Value == FIniSection) return;
  FIniSection = Value;
  if (FStorageType == stIniFile || FStorageType == stBufferedIniFile) FSection = ExpandUserMacro(Value);
}

bool TQorStoreCtrl::OpenStorage() {
  CloseStorage();
  if (FOpened) return true;  // a buffered file stays open
  switch (FStorageType) {
    case stRegistry: {
      if (FRegistryPath.isEmpty() || FRegistrySection.isEmpty()) return false;
      const QString Path = RegistryFileName(ExpandUserMacro(FRegistryPath));
      if (Path.isEmpty()) return false;
      // A key path is created with all its parents, as the settings tree does. A folder that
      // cannot be made is reported by the save that needs it.
      FLastError.clear();
      MakeFolders(QFileInfo(Path).path());
      FReg = std::make_unique<::IniFile>(Path);
      if (!FReg->load()) FLastError = FReg->lastError();
      FSection = ExpandUserMacro(FRegistrySection);
      FOpened = true;
      return true;
    }
    case stIniFile:
    case stBufferedIniFile: {
      if (FIni) {
        FOpened = true;
        return true;
      }
      if (FIniFile.isEmpty() || FIniSection.isEmpty()) return false;
      const QString Path = ExpandPathMacros(FIniFile);
      if (Path.isEmpty()) return false;
      FLastError.clear();
      MakeFolders(QFileInfo(Path).path());
      FIni = std::make_unique<::IniFile>(Path);
      if (!FIni->load()) FLastError = FIni->lastError();
      FSection = ExpandUserMacro(FIniSection);
      FOpened = true;
      return true;
    }
    case stNone: break;
  }
  return false;
}

void TQorStoreCtrl::CloseStorage() {
  if (FReg) {
    FReg.reset();
    FOpened = false;
  }
  if (FIni && FStorageType == stIniFile) {
    FIni.reset();
    FOpened = false;
  }
}

bool TQorStoreCtrl::ForceCloseStorage() {
  bool Ok = true;
  // A direct backend is saved again only when an earlier write of it failed.
  for (std::unique_ptr<::IniFile>* B : {&FIni, &FReg}) {
    if (*B && (*B)->isModified() && !(*B)->save()) Ok = Fail((*B)->lastError());
    B->reset();
  }
  FOpened = false;
  if (Ok) FLastError.clear();
  return Ok;
}

std::optional<QString> TQorStoreCtrl::ReadValue(const QString& Ident) {
  if (!FOpened) OpenStorage();
  ::IniFile* B = Backend();
  if (B == nullptr) return std::nullopt;
  if (Direct()) B->reloadIfChanged();
  return B->value(FSection, Ident);
}

QString TQorStoreCtrl::ReadString(const QString& Ident, const QString& Default) {
  if (FStorageType == stNone) return {};
  return ReadValue(Ident).value_or(Default);
}

bool TQorStoreCtrl::WriteString(const QString& Ident, const QString& Value) {
  if (!FOpened) OpenStorage();
  ::IniFile* B = Backend();
  if (B == nullptr)
    return Fail(FStorageType == stNone ? QStringLiteral("The store keeps no values")
                                       : QStringLiteral("The store has no file or section to write to"));
  if (Direct()) B->reloadIfChanged();
  if (!B->setValue(FSection, Ident, Value)) return Fail(B->lastError());
  if (Direct() && B->isModified() && !B->save()) return Fail(B->lastError());
  FLastError.clear();
  return true;
}

int32_t TQorStoreCtrl::ReadIntegerValue(const QString& Ident, int32_t Default) {
  QString Text = FStorageType == stNone ? QString() : ReadValue(Ident).value_or(QString());
  if (Text.size() >= 3 && Text[0] == u'0' && (Text[1] == u'x' || Text[1] == u'X')) Text.replace(0, 2, u'$');
  int32_t Value = 0;
  return ReadInt32(Text, Value) ? Value : Default;
}

int32_t TQorStoreCtrl::ReadInteger(const QString& Ident, int32_t Default) {
  return ReadIntegerValue(Ident, Default);
}

bool TQorStoreCtrl::WriteInteger(const QString& Ident, int32_t Value) {
  return WriteString(Ident, QString::number(Value));
}

bool TQorStoreCtrl::ReadBoolean(const QString& Ident, bool Default) {
  if (FStorageType == stNone) return false;
  return ReadIntegerValue(Ident, Default ? 1 : 0) != 0;
}

bool TQorStoreCtrl::WriteBoolean(const QString& Ident, bool Value) {
  return WriteString(Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

Extended TQorStoreCtrl::ReadExtended(const QString& Ident, Extended Default) {
  const QString Text = FStorageType == stNone ? QString() : ReadValue(Ident).value_or(QString());
  return ParseExtendedDef(Text, Default);
}

bool TQorStoreCtrl::WriteExtended(const QString& Ident, uint8_t DecimalPlaces, Extended Value) {
  return WriteString(Ident, ExtendedToFixedStr(Value, DecimalPlaces, {.TrimTrailingZeroes = true}));
}

int32_t TQorStoreCtrl::ReadColor(const QString& Ident, int32_t Default) {
  return ReadInteger(Ident, Default);
}

bool TQorStoreCtrl::WriteColor(const QString& Ident, int32_t Value) { return WriteInteger(Ident, Value); }

void TQorStoreCtrl::ReadCustomColors() {
  FCustomColors.clear();
  for (int I = 0; I < 16; ++I) {
    const QString Colour = ReadString(CustomColourKey(I), QString());
    if (!Colour.isEmpty()) FCustomColors.append(Colour);
  }
}

bool TQorStoreCtrl::WriteCustomColors() {
  QString FirstError;
  const int Count = static_cast<int>(std::min<qsizetype>(FCustomColors.size(), 16));
  for (int I = 0; I < Count; ++I)
    if (!WriteString(CustomColourKey(I), FCustomColors[I]) && FirstError.isEmpty()) FirstError = FLastError;
  FLastError = FirstError;
  return FirstError.isEmpty();
}

bool TQorStoreCtrl::ValueExists(const QString& Ident) {
  if (FStorageType == stNone) return false;
  if (!FOpened) OpenStorage();
  ::IniFile* B = Backend();
  if (B == nullptr) return false;
  if (Direct()) B->reloadIfChanged();
  return B->contains(FSection, Ident);
}
