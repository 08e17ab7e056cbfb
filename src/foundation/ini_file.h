#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A plain INI text file held in memory.
//
// The file is UTF-8 text, written without a byte-order mark; a file that starts with the
// byte-order mark of UTF-8, UTF-16 or UTF-32 is read in that encoding, and bytes that are not
// text are read as U+FFFD. Lines end in LF, CR LF or a lone CR and are written with LF. A line is
// one of
//   - blank, or a comment starting with ";" or "#" (after blanks): kept as it stands;
//   - a section header "[name]": blanks around the name are dropped, text after "]" is ignored;
//   - an entry "key=value": the first "=" splits, blanks (spaces and tabs) around key and value
//     are dropped.
// Lines before the first header belong to no section and are only carried along.
//
// Names are looked up without regard to case; the spelling met first is kept. Sections and keys
// keep the order of their first appearance: a new key goes after the last entry of its section, a
// new section goes at the end.
//
// Values are written as they are unless they would not read back unchanged, that is when they
// begin with a double quote, begin or end with a blank, or hold a control character (U+0000 to
// U+001F, U+007F to U+009F) or half of a surrogate pair. Such values are written in double quotes
// with backslash escapes: \\ \" \n \r \t, \xHH for the other control characters and \uHHHH for
// the lone surrogate halves. A plain value never begins with a double quote, so a quoted value is
// always recognised; a backslash in a plain value is an ordinary character.
//
// Parsing forgives: a line longer than maxLineBytes is skipped (and so is an entry that could not
// be written back within it), an entry whose key repeats in its section is ignored (the first one
// counts), a second header of a section continues the first one, an entry under a malformed
// header and an entry whose quoted value is malformed are ignored, and any other line that fits
// none of the forms is ignored. Saving writes what was understood (comments and blank lines
// included), so a damaged file comes back repaired.
//
// A file that cannot be read whole is not read at all: one larger than maxFileBytes, a folder, a
// named pipe or a device in the file's place (never waited on), a file that cannot be opened.
// Such a file is not replaced either: save() refuses, so that a file the program did not
// understand is never overwritten with what it did not read.
//
// Saving goes through SafeFileWriter: the file is replaced as a whole or not at all, is readable
// and writable by its owner only, and is never written through a symbolic link.
class IniFile {
 public:
  static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
  static constexpr qsizetype maxLineBytes = 64 * 1024;

  IniFile() = default;
  explicit IniFile(const QString& fileName);

  const QString& fileName() const { return m_fileName; }

  // Replaces the image with the file's contents. A missing file gives an empty image. Returns
  // false (with lastError) when the file is there but was not read (see above); the image is then
  // empty and save() refuses until a later load succeeds.
  bool load();
  // Loads again when the file on disk is no longer the one last loaded or saved (another
  // program, or another image of the same file, replaced or changed it). The file is told by its
  // inode, size and modification time, so a change that keeps all three is not noticed. Returns
  // true when it loaded.
  bool reloadIfChanged();
  // Writes the image to the file. Returns false (with lastError) when that failed or was refused;
  // the file on disk is then the one before.
  bool save();
  // True when the image holds changes that have not reached the file.
  bool isModified() const { return m_modified; }
  const QString& lastError() const { return m_lastError; }

  // The image as file text, and an image from file text (the way load reads it).
  QByteArray toBytes() const;
  void parse(const QByteArray& data);
  void clear();

  bool contains(const QString& section, const QString& key) const;
  std::optional<QString> value(const QString& section, const QString& key) const;
  QString value(const QString& section, const QString& key, const QString& defaultValue) const;
  // Sets a value; false (with lastError) when the section or key name cannot be written (empty,
  // control characters, "=" in a key, "]" in a section, a key starting with "[", ";" or "#") or
  // the line would be longer than maxLineBytes.
  bool setValue(const QString& section, const QString& key, const QString& value);
  QStringList sections() const;
  QStringList keys(const QString& section) const;

  // The text of a value in the file, and the value of that text (nothing when it is malformed).
  static QString encodeValue(const QString& value);
  static std::optional<QString> decodeValue(QStringView text);

 private:
  struct Line {
    QString text;   // a comment or blank line as it stands; the key of an entry
    QString value;  // the decoded value of an entry
    bool entry = false;
  };
  struct Section {
    QString name;
    std::vector<Line> lines;
    QHash<QString, qsizetype> index;  // folded key -> position in Lines
    qsizetype entryEnd = 0;           // position after the last entry
  };
  // Identity of the file last read or written, to notice a replaced or changed file.
  struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSec = 0;
    qint64 modifiedNsec = 0;
    bool operator==(const FileStamp&) const = default;
  };

  static FileStamp stampOf(const QString& fileName);
  Section* findSection(const QString& name);
  const Section* findSection(const QString& name) const;
  void addLine(Section& section, Line line);

  QString m_fileName;
  std::vector<Section> m_sections = std::vector<Section>(1);  // the first: lines before any header
  QHash<QString, qsizetype> m_sectionIndex;                   // folded name -> position in m_sections
  FileStamp m_stamp;
  QString m_loadProblem;  // why the last load did not read the file; "" when it did
  bool m_modified = false;
  QString m_lastError;
};
