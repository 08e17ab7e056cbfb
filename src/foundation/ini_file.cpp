#include "ini_file.h"

#include <sys/stat.h>

#include <QFile>

#include "safe_file.h"

namespace {

bool IsBlank(QChar C) { return C == u' ' || C == u'\t'; }

// C0 and C1 control characters, DEL included: an editor shows them badly or not at all, and a
// line feed or carriage return would end the line.
bool IsControl(char16_t C) { return C < 0x20 || (C >= 0x7F && C <= 0x9F); }

QStringView TrimBlanks(QStringView Text) {
  qsizetype Begin = 0;
  qsizetype End = Text.size();
  while (Begin < End && IsBlank(Text[Begin])) ++Begin;
  while (End > Begin && IsBlank(Text[End - 1])) --End;
  return Text.sliced(Begin, End - Begin);
}

bool HasControlOrBrokenPair(QStringView Text) {
  for (QChar C : Text)
    if (IsControl(C.unicode())) return true;
  return !Text.isValidUtf16();
}

bool ValidKey(QStringView Key) {
  if (Key.isEmpty() || Key.front() == u'[' || Key.front() == u';' || Key.front() == u'#') return false;
  if (Key.contains(u'=')) return false;
  return !HasControlOrBrokenPair(Key);
}

bool ValidSectionName(QStringView Name) {
  return !Name.isEmpty() && !Name.contains(u']') && !HasControlOrBrokenPair(Name);
}

QString Folded(QStringView Name) { return Name.toString().toCaseFolded(); }

// The UTF-8 length of a text is at most three bytes per UTF-16 unit; only long texts are measured.
bool LongerThan(QStringView Text, qsizetype Bytes) {
  return Text.size() * 3 > Bytes && Text.toUtf8().size() > Bytes;
}

// The line of an entry as the file holds it.
QString EntryLine(QStringView Key, const QString& Value) {
  return Key.toString() + u'=' + IniFile::encodeValue(Value);
}

int HexDigit(QChar C) {
  const char16_t U = C.unicode();
  if (U >= u'0' && U <= u'9') return U - u'0';
  if (U >= u'a' && U <= u'f') return U - u'a' + 10;
  if (U >= u'A' && U <= u'F') return U - u'A' + 10;
  return -1;
}

// Reads Count hex digits at Text[At]; -1 when they are not all there.
int HexValue(QStringView Text, qsizetype At, int Count) {
  if (At + Count > Text.size()) return -1;
  int Value = 0;
  for (int I = 0; I < Count; ++I) {
    const int D = HexDigit(Text[At + I]);
    if (D < 0) return -1;
    Value = Value * 16 + D;
  }
  return Value;
}

void AppendHex(QString& Out, char16_t Code, int Digits) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4) Out += QLatin1Char(Hex[(Code >> Shift) & 0xF]);
}

template <typename Stamp>
Stamp MakeStamp(const struct stat& St) {
  return Stamp{true,
               static_cast<quint64>(St.st_dev),
               static_cast<quint64>(St.st_ino),
               static_cast<qint64>(St.st_size),
               static_cast<qint64>(St.st_mtim.tv_sec),
               static_cast<qint64>(St.st_mtim.tv_nsec)};
}

}  // namespace

IniFile::IniFile(const QString& fileName) : FFileName(fileName) {}

void IniFile::clear() {
  FSections.assign(1, Section{});
  FSectionIndex.clear();
  FModified = false;
}

IniFile::Section* IniFile::findSection(const QString& name) {
  const auto It = FSectionIndex.constFind(Folded(TrimBlanks(name)));
  return It == FSectionIndex.cend() ? nullptr : &FSections[*It];
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
  const auto It = FSectionIndex.constFind(Folded(TrimBlanks(name)));
  return It == FSectionIndex.cend() ? nullptr : &FSections[*It];
}

void IniFile::addLine(Section& section, Line line) {
  if (line.Entry) {
    section.Index.insert(Folded(line.Text), section.Lines.size());
    section.EntryEnd = section.Lines.size() + 1;
  }
  section.Lines.push_back(std::move(line));
}

// ---- text form ----

QString IniFile::encodeValue(const QString& value) {
  bool Quote = !value.isEmpty() && (value.front() == u'"' || IsBlank(value.front()) || IsBlank(value.back()));
  if (!Quote) Quote = HasControlOrBrokenPair(value);
  if (!Quote) return value;

  QString Out;
  Out.reserve(value.size() + 8);
  Out += u'"';
  for (qsizetype I = 0; I < value.size(); ++I) {
    const char16_t C = value[I].unicode();
    switch (C) {
      case u'\\': Out += QLatin1String("\\\\"); continue;
      case u'"': Out += QLatin1String("\\\""); continue;
      case u'\n': Out += QLatin1String("\\n"); continue;
      case u'\r': Out += QLatin1String("\\r"); continue;
      case u'\t': Out += QLatin1String("\\t"); continue;
      default: break;
    }
    if (IsControl(C)) {
      Out += QLatin1String("\\x");
      AppendHex(Out, C, 2);
    } else if (QChar::isHighSurrogate(C) && I + 1 < value.size() && value[I + 1].isLowSurrogate()) {
      Out += value[I];
      Out += value[++I];
    } else if (QChar::isSurrogate(C)) {
      Out += QLatin1String("\\u");
      AppendHex(Out, C, 4);
    } else {
      Out += QChar(C);
    }
  }
  Out += u'"';
  return Out;
}

std::optional<QString> IniFile::decodeValue(QStringView text) {
  const QStringView T = TrimBlanks(text);
  if (T.isEmpty() || T.front() != u'"') return T.toString();

  QString Out;
  Out.reserve(T.size());
  for (qsizetype I = 1; I < T.size();) {
    const QChar C = T[I];
    if (C == u'"') {
      if (I != T.size() - 1) return std::nullopt;  // text after the closing quote
      return Out;
    }
    if (C != u'\\') {
      Out += C;
      ++I;
      continue;
    }
    if (I + 1 >= T.size()) return std::nullopt;
    const QChar E = T[I + 1];
    I += 2;
    switch (E.unicode()) {
      case u'\\': Out += u'\\'; break;
      case u'"': Out += u'"'; break;
      case u'n': Out += u'\n'; break;
      case u'r': Out += u'\r'; break;
      case u't': Out += u'\t'; break;
      case u'x':
      case u'u': {
        const int Digits = E == u'x' ? 2 : 4;
        const int Code = HexValue(T, I, Digits);
        if (Code < 0) return std::nullopt;
        Out += QChar(static_cast<char16_t>(Code));
        I += Digits;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

QByteArray IniFile::toBytes() const {
  QString Text;
  for (std::size_t S = 0; S < FSections.size(); ++S) {
    const Section& Sec = FSections[S];
    if (S > 0) Text += u'[' + Sec.Name + QLatin1String("]\n");
    for (const Line& L : Sec.Lines) {
      Text += L.Text;
      if (L.Entry) Text += u'=' + encodeValue(L.Value);
      Text += u'\n';
    }
  }
  // Reading drops one byte-order mark; a text that itself starts with U+FEFF keeps it behind a
  // real one.
  if (Text.startsWith(QChar(0xFEFF))) Text.prepend(QChar(0xFEFF));
  return Text.toUtf8();
}

void IniFile::parse(const QByteArray& data) {
  clear();
  const QString Text = DecodeText(data).Text;
  std::size_t Current = 0;
  bool Skipping = false;  // under a malformed header: its entries belong nowhere
  for (const QStringView Row : SplitLines(Text)) {
    if (LongerThan(Row, MaxLineBytes)) continue;
    const QStringView T = TrimBlanks(Row);
    if (T.isEmpty() || T.front() == u';' || T.front() == u'#') {
      if (!Skipping) addLine(FSections[Current], Line{Row.toString(), {}, false});
      continue;
    }
    if (T.front() == u'[') {
      const qsizetype Close = T.indexOf(u']');
      const QStringView Name = Close > 0 ? TrimBlanks(T.sliced(1, Close - 1)) : QStringView();
      Skipping = !ValidSectionName(Name);
      if (Skipping) continue;
      const QString Key = Folded(Name);
      const auto It = FSectionIndex.constFind(Key);
      if (It != FSectionIndex.cend()) {
        Current = *It;
      } else {
        Current = FSections.size();
        FSections.push_back(Section{Name.toString(), {}, {}, 0});
        FSectionIndex.insert(Key, Current);
      }
      continue;
    }
    if (Skipping) continue;
    const qsizetype Equals = T.indexOf(u'=');
    if (Equals < 0) continue;
    const QStringView Key = TrimBlanks(T.first(Equals));
    if (!ValidKey(Key)) continue;
    std::optional<QString> Value = decodeValue(T.sliced(Equals + 1));
    if (!Value) continue;
    // Nor is an entry that could not be written back within the line limit: escapes make a
    // written character at most six bytes long, so only long lines need the measuring.
    if (Row.size() * 6 > MaxLineBytes && LongerThan(EntryLine(Key, *Value), MaxLineBytes)) continue;
    Section& Sec = FSections[Current];
    if (Sec.Index.contains(Folded(Key))) continue;
    addLine(Sec, Line{Key.toString(), std::move(*Value), true});
  }
}

// ---- values ----

bool IniFile::contains(const QString& section, const QString& key) const {
  const Section* Sec = findSection(section);
  return Sec != nullptr && Sec->Index.contains(Folded(TrimBlanks(key)));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
  const Section* Sec = findSection(section);
  if (Sec == nullptr) return std::nullopt;
  const auto It = Sec->Index.constFind(Folded(TrimBlanks(key)));
  if (It == Sec->Index.cend()) return std::nullopt;
  return Sec->Lines[*It].Value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
  return value(section, key).value_or(defaultValue);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  FLastError.clear();
  const QStringView Name = TrimBlanks(section);
  const QStringView Key = TrimBlanks(key);
  if (!ValidSectionName(Name)) {
    FLastError = QStringLiteral("The section name \"%1\" cannot be stored in an INI file").arg(section);
    return false;
  }
  if (!ValidKey(Key)) {
    FLastError = QStringLiteral("The key \"%1\" cannot be stored in an INI file").arg(key);
    return false;
  }
  if (LongerThan(EntryLine(Key, value), MaxLineBytes) ||
      LongerThan(u'[' + Name.toString() + u']', MaxLineBytes)) {
    FLastError = QStringLiteral("The value of \"%1\" is too long for an INI file").arg(key);
    return false;
  }

  Section* Sec = findSection(section);
  if (Sec == nullptr) {
    // A blank line keeps the new section apart from what comes before it.
    Section& Last = FSections.back();
    const bool HasText = FSections.size() > 1 || !Last.Lines.empty();
    if (HasText &&
        (Last.Lines.empty() || Last.Lines.back().Entry || !TrimBlanks(Last.Lines.back().Text).isEmpty()))
      Last.Lines.push_back(Line{});
    FSectionIndex.insert(Folded(Name), FSections.size());
    FSections.push_back(Section{Name.toString(), {}, {}, 0});
    Sec = &FSections.back();
  }

  const QString Folder = Folded(Key);
  const auto It = Sec->Index.constFind(Folder);
  if (It != Sec->Index.cend()) {
    Line& L = Sec->Lines[*It];
    if (L.Value == value) return true;
    L.Value = value;
  } else {
    // After the last entry, so that blank lines and comments closing the section stay last.
    Sec->Lines.insert(Sec->Lines.begin() + Sec->EntryEnd, Line{Key.toString(), value, true});
    Sec->Index.insert(Folder, Sec->EntryEnd);
    ++Sec->EntryEnd;
  }
  FModified = true;
  return true;
}

QStringList IniFile::sections() const {
  QStringList Names;
  for (std::size_t S = 1; S < FSections.size(); ++S) Names.append(FSections[S].Name);
  return Names;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList Keys;
  if (const Section* Sec = findSection(section))
    for (const Line& L : Sec->Lines)
      if (L.Entry) Keys.append(L.Text);
  return Keys;
}

// ---- the file ----

IniFile::FileStamp IniFile::stampOf(const QString& fileName) {
  struct stat St {};
  if (fileName.isEmpty() || ::stat(QFile::encodeName(fileName).constData(), &St) != 0) return {};
  return MakeStamp<FileStamp>(St);
}

bool IniFile::load() {
  clear();
  FLastError.clear();
  FLoadProblem.clear();
  // Taken before the reading: a change while it reads shows as a change afterwards.
  FStamp = stampOf(FFileName);
  if (FFileName.isEmpty()) return true;

  const TFileContents File = ReadFileSafely(FFileName, MaxFileBytes);
  if (File.Outcome == TReadOutcome::Refused) {
    FLoadProblem = File.Error;
    FLastError = QStringLiteral("Cannot read \"%1\": %2").arg(FFileName, File.Error);
    return false;
  }
  parse(File.Data);
  return true;
}

bool IniFile::reloadIfChanged() {
  if (stampOf(FFileName) == FStamp) return false;
  load();
  return true;
}

bool IniFile::save() {
  FLastError.clear();
  if (!FLoadProblem.isEmpty()) {
    FLastError = QStringLiteral("Cannot save \"%1\": it could not be read (%2), so it is left as it is")
                     .arg(FFileName, FLoadProblem);
    return false;
  }
  const QByteArray Bytes = toBytes();
  if (Bytes.size() > MaxFileBytes) {
    FLastError = QStringLiteral("Cannot save \"%1\": the settings are too large").arg(FFileName);
    return false;
  }
  QString Error;
  if (!WriteFileSafely(FFileName, Bytes, &Error)) {
    FLastError = QStringLiteral("Cannot save \"%1\": %2").arg(FFileName, Error);
    return false;
  }
  FStamp = stampOf(FFileName);
  FModified = false;
  return true;
}
