/*
 * Holds an INI file as an in-memory image. parse turns decoded text into Line records inside
 * m_sections, where index 0 collects the lines before any header. Each Section maps case-folded
 * keys to line positions and keeps entryEnd, the place where new keys go; m_sectionIndex maps
 * folded section names to positions. Lookups and setValue go through these indexes, and toBytes
 * writes the lines back with values re-encoded. load and save use readFileSafely and
 * writeFileSafely, and a stat-based FileStamp lets reloadIfChanged notice another writer; a
 * refused load blocks save until a later load succeeds.
 */
#include "ini_file.h"

#include <sys/stat.h>

#include <QFile>

#include "safe_file.h"

namespace {

// Only space and tab count as blanks; any other whitespace stays part of keys and values.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// C0 and C1 control characters, DEL included: an editor shows them badly or not at all, and a
// line feed or carriage return would end the line.
bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Returns a view into the text without copying; an all-blank text gives an empty view.
QStringView trimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

// isValidUtf16 also catches lone surrogate halves, which UTF-8 cannot hold.
bool hasControlOrBrokenPair(QStringView text) {
  for (QChar c : text)
    if (isControl(c.unicode())) return true;
  return !text.isValidUtf16();
}

bool validKey(QStringView key) {
  // A key starting with '[', ';' or '#' would read back as a header or a comment, and an '=' would
  // move the split point.
  if (key.isEmpty() || key.front() == u'[' || key.front() == u';' || key.front() == u'#') return false;
  if (key.contains(u'=')) return false;
  return !hasControlOrBrokenPair(key);
}

bool validSectionName(QStringView name) {
  // A ']' would end the header early.
  return !name.isEmpty() && !name.contains(u']') && !hasControlOrBrokenPair(name);
}

// Folding makes "Key" and "KEY" the same index entry, while the stored text keeps the first
// spelling.
QString folded(QStringView name) { return name.toString().toCaseFolded(); }

// The UTF-8 length of a text is at most three bytes per UTF-16 unit; only long texts are measured.
bool longerThan(QStringView text, qsizetype bytes) {
  // The size*3 test spares short texts the conversion. With 65536 bytes, a text of 21845 units
  // (65535 bytes at most) is never converted.
  return text.size() * 3 > bytes && text.toUtf8().size() > bytes;
}

// The line of an entry as the file holds it.
QString entryLine(QStringView key, const QString& value) {
  // The value is encoded as it will be written, so the measured length matches the written line.
  return key.toString() + u'=' + IniFile::encodeValue(value);
}

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Reads Count hex digits at Text[At]; -1 when they are not all there.
int hexValue(QStringView text, qsizetype at, int count) {
  // Digits running past the end give -1, so a truncated escape such as a final "\x4" is malformed.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const int d = hexDigit(text[at + i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

void appendHex(QString& out, char16_t code, int digits) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // Upper-case digits, most significant first: code 0x1B with 2 digits gives "1B".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += QLatin1Char(hex[(code >> shift) & 0xF]);
}

template <typename Stamp>
Stamp makeStamp(const struct stat& St) {
  // The field order follows FileStamp: exists, device, inode, size, seconds, nanoseconds.
  return Stamp{true,
               static_cast<quint64>(St.st_dev),
               static_cast<quint64>(St.st_ino),
               static_cast<qint64>(St.st_size),
               static_cast<qint64>(St.st_mtim.tv_sec),
               static_cast<qint64>(St.st_mtim.tv_nsec)};
}

}  // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

void IniFile::clear() {
  // Exactly one section remains: the header-less area at index 0, for which toBytes writes no
  // header.
  m_sections.assign(1, Section{});
  m_sectionIndex.clear();
  m_modified = false;
}

IniFile::Section* IniFile::findSection(const QString& name) {
  // The name is trimmed and folded, so " Main " and "main" find the same section.
  const auto it = m_sectionIndex.constFind(folded(trimBlanks(name)));
  return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
  const auto it = m_sectionIndex.constFind(folded(trimBlanks(name)));
  return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

void IniFile::addLine(Section& section, Line line) {
  if (line.entry) {
    section.index.insert(folded(line.text), section.lines.size());
    // entryEnd follows the last entry, so comments and blank lines after it stay after any key
    // that setValue inserts later.
    section.entryEnd = section.lines.size() + 1;
  }
  section.lines.push_back(std::move(line));
}

// ---- text form ----

QString IniFile::encodeValue(const QString& value) {
  // Without quoting, a leading or trailing blank would be trimmed on reading, and a leading quote
  // would start a quoted value; " a" is therefore written as "\" a\"" in quotes.
  bool quote = !value.isEmpty() && (value.front() == u'"' || isBlank(value.front()) || isBlank(value.back()));
  if (!quote) quote = hasControlOrBrokenPair(value);
  if (!quote) return value;

  QString out;
  out.reserve(value.size() + 8);
  out += u'"';
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    switch (c) {
      case u'\\': out += QLatin1String("\\\\"); continue;
      case u'"': out += QLatin1String("\\\""); continue;
      case u'\n': out += QLatin1String("\\n"); continue;
      case u'\r': out += QLatin1String("\\r"); continue;
      case u'\t': out += QLatin1String("\\t"); continue;
      default: break;
    }
    if (isControl(c)) {
      out += QLatin1String("\\x");
      appendHex(out, c, 2);
    } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
      out += value[i];
      out += value[++i];
    } else if (QChar::isSurrogate(c)) {
      out += QLatin1String("\\u");
      appendHex(out, c, 4);
    } else {
      out += QChar(c);
    }
  }
  out += u'"';
  return out;
}

std::optional<QString> IniFile::decodeValue(QStringView text) {
  const QStringView t = trimBlanks(text);
  // Unquoted text comes back trimmed, backslashes included.
  if (t.isEmpty() || t.front() != u'"') return t.toString();

  QString out;
  out.reserve(t.size());
  // Starts after the opening quote. The closing quote must be the last character, so "ab"x gives
  // nothing.
  for (qsizetype i = 1; i < t.size();) {
    const QChar c = t[i];
    if (c == u'"') {
      if (i != t.size() - 1) return std::nullopt;  // text after the closing quote
      return out;
    }
    if (c != u'\\') {
      out += c;
      ++i;
      continue;
    }
    // A backslash at the very end has no escape letter.
    if (i + 1 >= t.size()) return std::nullopt;
    const QChar e = t[i + 1];
    i += 2;
    switch (e.unicode()) {
      case u'\\': out += u'\\'; break;
      case u'"': out += u'"'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'x':
      case u'u': {
        const int digits = e == u'x' ? 2 : 4;
        const int code = hexValue(t, i, digits);
        if (code < 0) return std::nullopt;
        out += QChar(static_cast<char16_t>(code));
        i += digits;
        break;
      }
      default: return std::nullopt;
    }
  }
  // Reached when the text ends before a closing quote, as in "abc without its end.
  return std::nullopt;  // no closing quote
}

QByteArray IniFile::toBytes() const {
  QString text;
  for (std::size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    // Section 0 gets no header, so the lines before the first header come out first.
    if (s > 0) text += u'[' + sec.name + QLatin1String("]\n");
    for (const Line& l : sec.lines) {
      text += l.text;
      // Key and value are stored apart, so the entry is written as key=value without blanks,
      // whatever spacing the file had.
      if (l.entry) text += u'=' + encodeValue(l.value);
      text += u'\n';
    }
  }
  // Reading drops one byte-order mark; a text that itself starts with U+FEFF keeps it behind a
  // real one.
  if (text.startsWith(QChar(0xFEFF))) text.prepend(QChar(0xFEFF));
  return text.toUtf8();
}

void IniFile::parse(const QByteArray& data) {
  clear();
  const QString text = decodeText(data).text;
  std::size_t current = 0;
  bool skipping = false;  // under a malformed header: its entries belong nowhere
  for (const QStringView row : splitLines(text)) {
    // An overlong raw line is dropped whole, even a comment.
    if (longerThan(row, maxLineBytes)) continue;
    const QStringView t = trimBlanks(row);
    if (t.isEmpty() || t.front() == u';' || t.front() == u'#') {
      // Comments and blank lines under a malformed header are dropped as well.
      if (!skipping) addLine(m_sections[current], Line{row.toString(), {}, false});
      continue;
    }
    if (t.front() == u'[') {
      const qsizetype close = t.indexOf(u']');
      // "[]" and a header without ']' give an empty name, which validSectionName rejects.
      const QStringView name = close > 0 ? trimBlanks(t.sliced(1, close - 1)) : QStringView();
      skipping = !validSectionName(name);
      if (skipping) continue;
      const QString key = folded(name);
      const auto it = m_sectionIndex.constFind(key);
      // A repeated header reopens the earlier section; its lines are appended after that section's
      // existing lines.
      if (it != m_sectionIndex.cend()) {
        current = *it;
      } else {
        current = m_sections.size();
        m_sections.push_back(Section{name.toString(), {}, {}, 0});
        m_sectionIndex.insert(key, current);
      }
      continue;
    }
    if (skipping) continue;
    const qsizetype equals = t.indexOf(u'=');
    // A line that is no header, comment or blank, and has no '=', is dropped.
    if (equals < 0) continue;
    const QStringView key = trimBlanks(t.first(equals));
    if (!validKey(key)) continue;
    std::optional<QString> value = decodeValue(t.sliced(equals + 1));
    if (!value) continue;
    // Nor is an entry that could not be written back within the line limit: escapes make a
    // written character at most six bytes long, so only long lines need the measuring.
    if (row.size() * 6 > maxLineBytes && longerThan(entryLine(key, *value), maxLineBytes)) continue;
    Section& sec = m_sections[current];
    // The first occurrence wins; a later duplicate is neither stored nor written back.
    if (sec.index.contains(folded(key))) continue;
    addLine(sec, Line{key.toString(), std::move(*value), true});
  }
}

// ---- values ----

bool IniFile::contains(const QString& section, const QString& key) const {
  const Section* sec = findSection(section);
  // The key is trimmed and folded exactly as stored keys are.
  return sec != nullptr && sec->index.contains(folded(trimBlanks(key)));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
  const Section* sec = findSection(section);
  if (sec == nullptr) return std::nullopt;
  const auto it = sec->index.constFind(folded(trimBlanks(key)));
  if (it == sec->index.cend()) return std::nullopt;
  return sec->lines[*it].value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
  return value(section, key).value_or(defaultValue);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  // Cleared on each call, so lastError reflects only this call.
  m_lastError.clear();
  const QStringView name = trimBlanks(section);
  const QStringView trimmedKey = trimBlanks(key);
  if (!validSectionName(name)) {
    m_lastError = QStringLiteral("The section name \"%1\" cannot be stored in an INI file").arg(section);
    return false;
  }
  if (!validKey(trimmedKey)) {
    m_lastError = QStringLiteral("The key \"%1\" cannot be stored in an INI file").arg(key);
    return false;
  }
  // Both the entry line and the header line must fit, since either may be written.
  if (longerThan(entryLine(trimmedKey, value), maxLineBytes) ||
      longerThan(u'[' + name.toString() + u']', maxLineBytes)) {
    m_lastError = QStringLiteral("The value of \"%1\" is too long for an INI file").arg(key);
    return false;
  }

  Section* sec = findSection(section);
  if (sec == nullptr) {
    // A blank line keeps the new section apart from what comes before it.
    Section& last = m_sections.back();
    // hasText is false only for a completely empty image, which needs no separating blank line.
    const bool hasText = m_sections.size() > 1 || !last.lines.empty();
    if (hasText &&
        (last.lines.empty() || last.lines.back().entry || !trimBlanks(last.lines.back().text).isEmpty()))
      last.lines.push_back(Line{});
    // size() before push_back is the new section's position.
    m_sectionIndex.insert(folded(name), m_sections.size());
    m_sections.push_back(Section{name.toString(), {}, {}, 0});
    sec = &m_sections.back();
  }

  const QString folder = folded(trimmedKey);
  const auto it = sec->index.constFind(folder);
  if (it != sec->index.cend()) {
    Line& l = sec->lines[*it];
    // An unchanged value succeeds without setting m_modified.
    if (l.value == value) return true;
    l.value = value;
  } else {
    // After the last entry, so that blank lines and comments closing the section stay last.
    sec->lines.insert(sec->lines.begin() + sec->entryEnd, Line{trimmedKey.toString(), value, true});
    sec->index.insert(folder, sec->entryEnd);
    ++sec->entryEnd;
  }
  m_modified = true;
  return true;
}

QStringList IniFile::sections() const {
  QStringList names;
  // Starts at 1 to skip the header-less area.
  for (std::size_t s = 1; s < m_sections.size(); ++s) names.append(m_sections[s].name);
  return names;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList keys;
  if (const Section* sec = findSection(section))
    for (const Line& l : sec->lines)
      if (l.entry) keys.append(l.text);
  return keys;
}

// ---- the file ----

IniFile::FileStamp IniFile::stampOf(const QString& fileName) {
  struct stat St {};
  // An empty name or a missing file gives a stamp with exists false, so a file that appears later
  // compares unequal.
  if (fileName.isEmpty() || ::stat(QFile::encodeName(fileName).constData(), &St) != 0) return {};
  return makeStamp<FileStamp>(St);
}

bool IniFile::load() {
  clear();
  m_lastError.clear();
  m_loadProblem.clear();
  // Taken before the reading: a change while it reads shows as a change afterwards.
  m_stamp = stampOf(m_fileName);
  // Without a file name the image stays empty and nothing is read.
  if (m_fileName.isEmpty()) return true;

  const FileContents file = readFileSafely(m_fileName, maxFileBytes);
  // Any outcome other than Refused is parsed from whatever data came back.
  if (file.outcome == ReadOutcome::Refused) {
    m_loadProblem = file.error;
    m_lastError = QStringLiteral("Cannot read \"%1\": %2").arg(m_fileName, file.error);
    return false;
  }
  parse(file.data);
  return true;
}

bool IniFile::reloadIfChanged() {
  // The whole stamp is compared. True is returned whether or not the new load succeeded.
  if (stampOf(m_fileName) == m_stamp) return false;
  load();
  return true;
}

bool IniFile::save() {
  m_lastError.clear();
  // After a refused load, the file on disk is left alone.
  if (!m_loadProblem.isEmpty()) {
    m_lastError = QStringLiteral("Cannot save \"%1\": it could not be read (%2), so it is left as it is")
                      .arg(m_fileName, m_loadProblem);
    return false;
  }
  const QByteArray bytes = toBytes();
  // Keeps the written file within the size that load accepts.
  if (bytes.size() > maxFileBytes) {
    m_lastError = QStringLiteral("Cannot save \"%1\": the settings are too large").arg(m_fileName);
    return false;
  }
  QString error;
  if (!writeFileSafely(m_fileName, bytes, &error)) {
    m_lastError = QStringLiteral("Cannot save \"%1\": %2").arg(m_fileName, error);
    return false;
  }
  // Restamping after the write keeps reloadIfChanged from reloading this object's own save.
  m_stamp = stampOf(m_fileName);
  m_modified = false;
  return true;
}
