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
  IniFile Ini;
  Ini.parse(
      QByteArray("\xEF\xBB\xBF; settings\r\n[Defaults]\r\n  Window Left = 120 \r\nName=Jo\r\n"
                 "[Other]\r\nName=Al"));
  EXPECT_EQ(Ini.value("defaults", "WINDOW LEFT", "?"), "120");
  EXPECT_EQ(Ini.value("DEFAULTS", "name", "?"), "Jo");
  EXPECT_EQ(Ini.value("other", "Name", "?"), "Al") << "a last line without a line end";
  EXPECT_EQ(Ini.value("Defaults", "Missing", "?"), "?");
  EXPECT_EQ(Ini.keys("defaults"), QStringList({"Window Left", "Name"})) << "stored spelling kept";
  EXPECT_EQ(Ini.sections(), QStringList({"Defaults", "Other"}));
}

TEST(IniFileText, ReadsUtf16AndEveryKindOfLineEnd) {
  // Files that an editor on another system saved; they used to read as nothing, and the next save
  // replaced them with the defaults.
  const QString Text = QStringLiteral("[Defaults]\r\nFont=Zoë Sans\r\nPaperLines=20\r\n");
  const auto Encoded = [&](QStringConverter::Encoding Encoding, const QString& Lines) {
    QStringEncoder Encoder(Encoding, QStringEncoder::Flag::WriteBom);
    return QByteArray(Encoder.encode(Lines));
  };
  struct Case {
    const char* Name;
    QByteArray Bytes;
  };
  const Case Cases[] = {
      {"UTF-16 little-endian", Encoded(QStringConverter::Utf16LE, Text)},
      {"UTF-16 big-endian", Encoded(QStringConverter::Utf16BE, Text)},
      {"UTF-8 with carriage returns only", QString(Text).remove(u'\n').toUtf8()},
      {"line feeds only", QString(Text).remove(u'\r').toUtf8()},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    IniFile Ini;
    Ini.parse(C.Bytes);
    EXPECT_EQ(Ini.value("Defaults", "Font", "?"), QStringLiteral("Zoë Sans"));
    EXPECT_EQ(Ini.value("Defaults", "PaperLines", "?"), "20");
    EXPECT_EQ(Ini.toBytes(), QByteArray("[Defaults]\nFont=Zoë Sans\nPaperLines=20\n")) << "written as UTF-8";
  }
}

TEST(IniFileText, ALeadingByteOrderMarkCharacterSurvivesAWrite) {
  IniFile Ini;
  Ini.parse("\xEF\xBB\xBF\xEF\xBB\xBF; a comment that starts with U+FEFF\n[S]\nk=v\n");
  IniFile Again;
  Again.parse(Ini.toBytes());
  EXPECT_EQ(Again.toBytes(), Ini.toBytes());
}

TEST(IniFileDisk, AFileThatCouldNotBeReadIsNeverReplaced) {
  QTemporaryDir Temp;
  ASSERT_TRUE(Temp.isValid());
  const QString Pipe = Temp.filePath("pipe.cfg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  const QString Big = Temp.filePath("big.cfg");
  {
    QFile F(Big);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    ASSERT_TRUE(F.write("[S]\nk=1\n"));
    ASSERT_TRUE(F.resize(IniFile::MaxFileBytes + 1));
  }
  struct Case {
    const char* Name;
    QString File;
    const char* Reason;
  };
  for (const Case& C :
       {Case{"a named pipe", Pipe, "named pipe"}, Case{"an oversized file", Big, "larger than"}}) {
    SCOPED_TRACE(C.Name);
    IniFile Ini(C.File);
    EXPECT_FALSE(Ini.load()) << "not waited on, not read in part";
    EXPECT_TRUE(Ini.lastError().contains(QString::fromLatin1(C.Reason))) << Ini.lastError().toStdString();
    EXPECT_TRUE(Ini.sections().isEmpty());
    ASSERT_TRUE(Ini.setValue("S", "k", "2"));
    EXPECT_FALSE(Ini.save());
    EXPECT_TRUE(Ini.lastError().contains("left as it is")) << Ini.lastError().toStdString();
  }
  EXPECT_TRUE(QFileInfo(Pipe).isFile() == false && QFileInfo::exists(Pipe));
  EXPECT_EQ(QFileInfo(Big).size(), IniFile::MaxFileBytes + 1);
}

TEST(IniFileText, NewKeysJoinTheirSectionAndCommentsStay) {
  IniFile Ini;
  Ini.parse("; kept\n[A]\nx=1\n# note\n\n[B]\ny=2\n");
  ASSERT_TRUE(Ini.setValue("a", "z", "3"));
  ASSERT_TRUE(Ini.setValue("B", "Y", "two"));
  ASSERT_TRUE(Ini.setValue("C", "w", "4"));
  EXPECT_EQ(Ini.toBytes(), QByteArray("; kept\n[A]\nx=1\nz=3\n# note\n\n[B]\ny=two\n\n[C]\nw=4\n"));
  EXPECT_TRUE(Ini.isModified());

  IniFile Fresh;
  ASSERT_TRUE(Fresh.setValue("Defaults", "k", "v"));
  EXPECT_EQ(Fresh.toBytes(), QByteArray("[Defaults]\nk=v\n"));
}

TEST(IniFileText, RefusesNamesThatCannotBeWritten) {
  struct Case {
    const char* Name;
    QString Section;
    QString Key;
  } Cases[] = {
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
  for (const Case& C : Cases) {
    IniFile Ini;
    EXPECT_FALSE(Ini.setValue(C.Section, C.Key, "v")) << C.Name;
    EXPECT_FALSE(Ini.lastError().isEmpty()) << C.Name;
    EXPECT_EQ(Ini.toBytes(), QByteArray()) << C.Name;
  }
  IniFile Ini;
  EXPECT_FALSE(Ini.setValue("S", "long", QString(IniFile::MaxLineBytes, u'x')))
      << "a line the reader would skip is not written";
}

TEST(IniFileText, ValuesThatNeedItAreQuotedAndComeBackUnchanged) {
  struct Case {
    const char* Name;
    QString Value;
    QString Written;
  } Cases[] = {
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
  for (const Case& C : Cases) {
    EXPECT_EQ(IniFile::encodeValue(C.Value), C.Written) << C.Name;
    const std::optional<QString> Back = IniFile::decodeValue(C.Written);
    ASSERT_TRUE(Back.has_value()) << C.Name;
    EXPECT_EQ(*Back, C.Value) << C.Name;
  }
}

TEST(IniFileText, MalformedQuotedValuesReadAsMissing) {
  const char* Bad[] = {"\"no end",       "\"bad \\q escape\"", "\"text\" after",
                       "\"short \\x4\"", "\"\\u12\"",          "\"ends in backslash\\"};
  for (const char* Text : Bad) EXPECT_FALSE(IniFile::decodeValue(QString::fromUtf8(Text))) << Text;
  EXPECT_EQ(IniFile::decodeValue(QStringLiteral("  \"a b\"  ")), "a b");
  EXPECT_EQ(IniFile::decodeValue(QStringLiteral("  a b  ")), "a b");
}

}  // namespace
