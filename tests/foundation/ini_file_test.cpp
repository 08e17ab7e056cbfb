/*
 * Tests IniFile parsing, lookup, editing and writing, through parse and toBytes on byte arrays and
 * through load and save on files in a temporary folder. Reading accepts UTF-8 with or without a
 * byte-order mark, UTF-16 in either byte order, and any line end. toBytes always writes UTF-8 with
 * line feeds. Section and key names match without regard to case but keep their stored spelling,
 * and comments and blank lines survive edits. setValue refuses names that could not be read back,
 * encodeValue and decodeValue quote a value only when it needs it, and a file that load could not
 * read is never replaced by save.
 */
#include "foundation/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <optional>

namespace {

TEST(IniFileText, ReadsBomCrLfBlanksAndIgnoresCaseOfNames) {
  IniFile ini;
  // The input mixes a byte-order mark, a comment line, CRLF endings, blanks around the key, the
  // equals sign and the value, and a final line without a line end.
  ini.parse(
      QByteArray("\xEF\xBB\xBF; settings\r\n[Defaults]\r\n  Window Left = 120 \r\nName=Jo\r\n"
                 "[Other]\r\nName=Al"));
  // Blanks around both sides of the equals sign are trimmed, so "  Window Left = 120 " gives the
  // key "Window Left" and the value "120".
  EXPECT_EQ(ini.value("defaults", "WINDOW LEFT", "?"), "120");
  EXPECT_EQ(ini.value("DEFAULTS", "name", "?"), "Jo");
  EXPECT_EQ(ini.value("other", "Name", "?"), "Al") << "a last line without a line end";
  EXPECT_EQ(ini.value("Defaults", "Missing", "?"), "?");
  EXPECT_EQ(ini.keys("defaults"), QStringList({"Window Left", "Name"})) << "stored spelling kept";
  // Sections are listed in the order they appear in the text.
  EXPECT_EQ(ini.sections(), QStringList({"Defaults", "Other"}));
}

TEST(IniFileText, ReadsUtf16AndEveryKindOfLineEnd) {
  // Files that an editor on another system saved; they used to read as nothing, and the next save
  // replaced them with the defaults.
  const QString text = QStringLiteral("[Defaults]\r\nFont=Zoë Sans\r\nPaperLines=20\r\n");
  // The encoder writes a byte-order mark, and that mark is what lets the reader recognise UTF-16
  // and its byte order.
  const auto encoded = [&](QStringConverter::Encoding encoding, const QString& lines) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return QByteArray(encoder.encode(lines));
  };
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"UTF-16 little-endian", encoded(QStringConverter::Utf16LE, text)},
      {"UTF-16 big-endian", encoded(QStringConverter::Utf16BE, text)},
      {"UTF-8 with carriage returns only", QString(text).remove(u'\n').toUtf8()},
      {"line feeds only", QString(text).remove(u'\r').toUtf8()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini;
    ini.parse(c.bytes);
    EXPECT_EQ(ini.value("Defaults", "Font", "?"), QStringLiteral("Zoë Sans"));
    EXPECT_EQ(ini.value("Defaults", "PaperLines", "?"), "20");
    // Whatever the input's encoding and line ends, the output is UTF-8 with a line feed after
    // every line.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Defaults]\nFont=Zoë Sans\nPaperLines=20\n")) << "written as UTF-8";
  }
}

TEST(IniFileText, ALeadingByteOrderMarkCharacterSurvivesAWrite) {
  IniFile ini;
  // Two marks in a row: the first only names the encoding, and the second belongs to the comment's
  // text.
  ini.parse("\xEF\xBB\xBF\xEF\xBB\xBF; a comment that starts with U+FEFF\n[S]\nk=v\n");
  IniFile again;
  again.parse(ini.toBytes());
  // Writing and rereading must give identical bytes, so the kept character must not be dropped as
  // a mark on the second read.
  EXPECT_EQ(again.toBytes(), ini.toBytes());
}

TEST(IniFileDisk, AFileThatCouldNotBeReadIsNeverReplaced) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString pipe = temp.filePath("pipe.cfg");
  // A named pipe with no writer: an ordinary open of it would block.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString big = temp.filePath("big.cfg");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.write("[S]\nk=1\n"));
    // The file is made one byte larger than the reader's limit, so the limit itself is still
    // accepted.
    ASSERT_TRUE(f.resize(IniFile::maxFileBytes + 1));
  }
  struct Case {
    const char* name;
    QString file;
    const char* reason;
  };
  for (const Case& c :
       {Case{"a named pipe", pipe, "named pipe"}, Case{"an oversized file", big, "larger than"}}) {
    SCOPED_TRACE(c.name);
    IniFile ini(c.file);
    EXPECT_FALSE(ini.load()) << "not waited on, not read in part";
    EXPECT_TRUE(ini.lastError().contains(QString::fromLatin1(c.reason))) << ini.lastError().toStdString();
    EXPECT_TRUE(ini.sections().isEmpty());
    // The edit still succeeds in memory; only the write to disk is refused.
    ASSERT_TRUE(ini.setValue("S", "k", "2"));
    EXPECT_FALSE(ini.save());
    // save must name the kept file in its error and must not replace what load could not read.
    EXPECT_TRUE(ini.lastError().contains("left as it is")) << ini.lastError().toStdString();
  }
  // The pipe still exists as a pipe, and the large file keeps its exact size.
  EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
  EXPECT_EQ(QFileInfo(big).size(), IniFile::maxFileBytes + 1);
}

TEST(IniFileText, NewKeysJoinTheirSectionAndCommentsStay) {
  IniFile ini;
  ini.parse("; kept\n[A]\nx=1\n# note\n\n[B]\ny=2\n");
  // The new key z goes right after the last key of A, ahead of the comment and the blank line that
  // follow it.
  ASSERT_TRUE(ini.setValue("a", "z", "3"));
  // Y matches y without regard to case, and the stored spelling y is kept in the output.
  ASSERT_TRUE(ini.setValue("B", "Y", "two"));
  // A new section is appended after a blank line; in the empty file below, no blank line comes
  // before it.
  ASSERT_TRUE(ini.setValue("C", "w", "4"));
  EXPECT_EQ(ini.toBytes(), QByteArray("; kept\n[A]\nx=1\nz=3\n# note\n\n[B]\ny=two\n\n[C]\nw=4\n"));
  EXPECT_TRUE(ini.isModified());

  IniFile fresh;
  ASSERT_TRUE(fresh.setValue("Defaults", "k", "v"));
  EXPECT_EQ(fresh.toBytes(), QByteArray("[Defaults]\nk=v\n"));
}

TEST(IniFileText, RefusesNamesThatCannotBeWritten) {
  struct Case {
    const char* name;
    QString Section;
    QString key;
  } cases[] = {
      {"empty key", "S", ""},
      {"blank key", "S", "  "},
      {"equals sign in key", "S", "a=b"},
      {"line feed in key", "S", "a\nb"},
      {"key that reads as a header", "S", "[x"},
      {"key that reads as a comment", "S", ";x"},
      {"empty section", "", "k"},
      {"bracket in section", "a]b", "k"},
      {"control character in section", QStringLiteral("a\x01"), "k"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    EXPECT_FALSE(ini.setValue(c.Section, c.key, "v")) << c.name;
    EXPECT_FALSE(ini.lastError().isEmpty()) << c.name;
    // A refused name adds nothing at all to the output.
    EXPECT_EQ(ini.toBytes(), QByteArray()) << c.name;
  }
  IniFile ini;
  // A value of maxLineBytes characters plus "long=" makes a line longer than the limit, so
  // setValue refuses it.
  EXPECT_FALSE(ini.setValue("S", "long", QString(IniFile::maxLineBytes, u'x')))
      << "a line the reader would skip is not written";
}

TEST(IniFileText, ValuesThatNeedItAreQuotedAndComeBackUnchanged) {
  struct Case {
    const char* name;
    QString value;
    QString written;
  } cases[] = {
      {"plain text", "Arial Narrow", "Arial Narrow"},
      {"empty", "", ""},
      {"backslashes stay plain", "C:\\data\\x.ini", "C:\\data\\x.ini"},
      {"inner quotes stay plain", "say \"hi\"", "say \"hi\""},
      {"equals and semicolon stay plain", "a=b;c", "a=b;c"},
      {"non-ASCII stays plain", QString::fromUtf8("Größe €"), QString::fromUtf8("Größe €")},
      {"a surrogate pair stays plain", QString::fromUtf8("\xF0\x9F\x98\x80"),
       QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"leading quote", "\"x", "\"\\\"x\""},
      {"leading blank", " x", "\" x\""},
      {"trailing tab", QStringLiteral("x\t"), "\"x\\t\""},
      {"line breaks and a backslash", QStringLiteral("a\r\nb\\"), "\"a\\r\\nb\\\\\""},
      {"NUL and DEL", QString(QChar(0)) + QChar(0x7F), "\"\\x00\\x7F\""},
      {"C1 control", QString(QChar(0x85)), "\"\\x85\""},
      {"lone surrogate", QString(QChar(0xD800)) + u'a', "\"\\uD800a\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniFile::encodeValue(c.value), c.written) << c.name;
    // Each written form must decode back to exactly the original value.
    const std::optional<QString> back = IniFile::decodeValue(c.written);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(*back, c.value) << c.name;
  }
}

TEST(IniFileText, MalformedQuotedValuesReadAsMissing) {
  const char* bad[] = {"\"no end",       "\"bad \\q escape\"", "\"text\" after",
                       "\"short \\x4\"", "\"\\u12\"",          "\"ends in backslash\\"};
  // Each of these texts makes decodeValue return an empty optional, so the key reads as missing.
  for (const char* text : bad) EXPECT_FALSE(IniFile::decodeValue(QString::fromUtf8(text))) << text;
  // Blanks outside the quotes are dropped, and those inside are kept; an unquoted value is trimmed
  // at both ends.
  EXPECT_EQ(IniFile::decodeValue(QStringLiteral("  \"a b\"  ")), "a b");
  EXPECT_EQ(IniFile::decodeValue(QStringLiteral("  a b  ")), "a b");
}

}  // namespace
