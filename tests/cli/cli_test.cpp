#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "abacon_version.h"

#include "cli/cli_options.h"
#include "cli/cli_report.h"
#include "engine/engine_keys.h"
#include "test_support.h"

namespace {

struct CliRun {
  int Exit = -1;
  QString Out;
  QString Err;
};

// Runs abacon-cli; Locale, when given, is its LC_ALL, and OutputFile takes its standard output.
CliRun RunCli(const QStringList& Arguments, const QByteArray& Input = {}, const QString& Locale = {},
              const QString& OutputFile = {}) {
  QProcess Process;
  if (!Locale.isEmpty()) {
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("LC_ALL"), Locale);
    Process.setProcessEnvironment(Environment);
  }
  if (!OutputFile.isEmpty()) Process.setStandardOutputFile(OutputFile);
  Process.start(QStringLiteral(ABACON_CLI_PATH), Arguments);
  EXPECT_TRUE(Process.waitForStarted());
  if (!Input.isEmpty()) Process.write(Input);
  Process.closeWriteChannel();
  EXPECT_TRUE(Process.waitForFinished(30000));
  return {Process.exitCode(), QString::fromUtf8(Process.readAllStandardOutput()),
          QString::fromUtf8(Process.readAllStandardError())};
}

TEST(Cli, EvaluatesEachExpressionInOrder) {
  const CliRun R = RunCli({"2+3", "2*(3+4)", "1234567*1", "2xpi"});
  EXPECT_EQ(R.Exit, 0);
  EXPECT_EQ(R.Out, "5\n14\n1,234,567\n6.2832\n");
  EXPECT_EQ(R.Err, "");
}

TEST(Cli, ErrorGoesToStandardErrorWithStatusOne) {
  const CliRun R = RunCli({"1/0+5", "2+2"});
  EXPECT_EQ(R.Exit, 1);
  EXPECT_EQ(R.Out, "5\n4\n");
  EXPECT_EQ(R.Err, "error: Division by Zero\n");
}

TEST(Cli, JsonReportHasEveryMember) {
  const CliRun R = RunCli({"--json", "--same-line", "5+3"});
  ASSERT_EQ(R.Exit, 0) << R.Err.toStdString();
  const QJsonObject O = QJsonDocument::fromJson(R.Out.toUtf8()).object();
  EXPECT_EQ(O["display"].toString(), "8");
  EXPECT_EQ(O["value"].toDouble(), 8.0);
  EXPECT_EQ(O["result"].toDouble(), 8.0);
  EXPECT_TRUE(R.Out.contains("\"value\":8.00000000000000000000e+00")) << "printf %.20Le";
  EXPECT_EQ(O["memory"].toString(), "0");
  EXPECT_EQ(O["lastError"].toString(), "");
  EXPECT_EQ(O["angle"].toString(), "rad");
  EXPECT_FALSE(O["inv"].toBool(true));
  EXPECT_FALSE(O["hyp"].toBool(true));
  EXPECT_EQ(O["paper"].toArray(), QJsonArray({"5", "+ 3", "= 8"}));
  EXPECT_EQ(O["historyLength"].toInt(), 3);
}

TEST(Cli, KeyScriptsShareOneEngine) {
  const CliRun R = RunCli({"--json", "--keys", "5 M+ 2 inv", "--keys", "mr + 1 ="});
  ASSERT_EQ(R.Exit, 0) << R.Err.toStdString();
  const QStringList Lines = R.Out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Lines.size(), 2);
  const QJsonObject First = QJsonDocument::fromJson(Lines[0].toUtf8()).object();
  const QJsonObject Second = QJsonDocument::fromJson(Lines[1].toUtf8()).object();
  EXPECT_FALSE(First.contains("result")) << "scripts report no result";
  EXPECT_TRUE(First["inv"].toBool());
  EXPECT_EQ(First["memory"].toString(), "5");
  EXPECT_EQ(Second["display"].toString(), "6");
}

TEST(Cli, UsageErrorsExitWithTwo) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    const char* ErrContains;
  } Cases[] = {
      {"unknown key", {"--keys", "2 + frob"}, "unknown key: frob\n"},
      {"unknown option", {"--frob", "1"}, "unknown option --frob"},
      {"decimal places out of range", {"--dp", "19", "1"}, "--dp"},
      {"bad angle", {"--angle", "turns", "1"}, "--angle"},
      {"bad variable", {"--var", "12=3", "1"}, "--var"},
      {"missing value", {"--memory"}, "needs a value"},
      {"exponent letter as decimal separator", {"--decimal-sep", "e", "1"}, "--decimal-sep cannot be"},
      {"digit as decimal separator", {"--decimal-sep", "5", "1"}, "--decimal-sep cannot be"},
      {"blank as decimal separator", {"--decimal-sep", " ", "1"}, "--decimal-sep cannot be"},
      {"sign as thousands separator", {"--thousands-sep", "-", "1"}, "--thousands-sep cannot be"},
      {"multiplication letter as thousands separator",
       {"--thousands-sep", "x", "1"},
       "--thousands-sep cannot be"},
      {"operator as thousands separator", {"--thousands-sep", "/", "1"}, "--thousands-sep cannot be"},
      {"exponent letter as currency", {"--currency", "E", "1"}, "--currency cannot hold"},
      {"digit in the currency", {"--currency", "1$", "1"}, "--currency cannot hold"},
      {"sign in the currency", {"--currency", "$+", "1"}, "--currency cannot hold"},
      {"separator in the currency", {"--currency", "Fr.", "1"}, "currency text cannot hold"},
      {"digit as date separator", {"--date-sep", "0", "date", "1/1/2024"}, "--date-sep cannot be"},
      {"letter as time separator", {"--time-sep", "h", "time", "9h30"}, "--time-sep cannot be"},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments);
    EXPECT_EQ(R.Exit, 2) << C.Name;
    EXPECT_EQ(R.Out, "") << C.Name;
    EXPECT_TRUE(R.Err.contains(C.ErrContains)) << C.Name << ": " << R.Err.toStdString();
  }
}

TEST(Cli, StandardInputLineByLineSkippingBlankAndCommentLines) {
  const CliRun R =
      RunCli({"--dp", "2", "--angle", "deg"}, "# sines\nsin(30)\n\n   \r\n  # then a quotient\n10/4\nfoo\n");
  EXPECT_EQ(R.Exit, 1);
  EXPECT_EQ(R.Out, "0.5\n2.5\nError!\n");
  EXPECT_EQ(R.Err, "error: Unknown Function - foo\n");
}

TEST(Cli, OptionsReachEngineAndFormatter) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    const char* Out;
  } Cases[] = {
      {"variables and memory", {"--var", "1=3.5", "--memory", "2", "var1*2", "mr+1"}, "7\n3\n"},
      {"no precedence", {"--no-precedence", "2+3*4"}, "20\n"},
      {"plain engine", {"--plain", "1234.5"}, "1234.5000\n"},
      {"no trimming", {"--no-trim", "--dp", "2", "1.5"}, "1.50\n"},
      {"lakh grouping", {"--thousands", "lakh", "1234567"}, "12,34,567\n"},
      {"no grouping", {"--thousands", "none", "1234567"}, "1234567\n"},
      {"scientific range off", {"--no-sci", "2e9"}, "2,000,000,000\n"},
      {"scientific range on", {"2e9"}, "2E+9\n"},
      {"separators", {"--decimal-sep", ",", "--thousands-sep", ".", "1.234,5+1"}, "1.235,5\n"},
      {"currency", {"--currency", "EUR", "eur12.50*2"}, "25\n"},
      {"options after an expression, -- before a negative one", {"1+1", "--dp", "1", "--", "--3"}, "2\n3\n"},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments);
    EXPECT_EQ(R.Out, C.Out) << C.Name << ": " << R.Err.toStdString();
  }
}

QJsonObject JsonOf(const CliRun& R) { return QJsonDocument::fromJson(R.Out.toUtf8()).object(); }

TEST(CliTools, FractionAngleHexAndRound) {
  QJsonObject O = JsonOf(RunCli({"fraction", "--json", "1 3/4"}));
  EXPECT_EQ(O["improper"].toString(), "7/4");
  EXPECT_EQ(O["mixed"].toString(), "1 3/4");
  EXPECT_EQ(O["value"].toDouble(), 1.75);
  EXPECT_EQ(RunCli({"fraction", "0.75"}).Out, "improper: 3/4\nmixed: 3/4\nvalue: 0.75\n");
  EXPECT_EQ(JsonOf(RunCli({"fraction", "--json", "1e10"}))["improper"].toString(), "10,000,000,000");
  EXPECT_EQ(JsonOf(RunCli({"fraction", "--json", "-123456789.5"}))["mixed"].toString(), "-123,456,789 1/2");

  O = JsonOf(RunCli({"--json", "dms", "12.5"}));
  EXPECT_EQ(O["dm"].toString(), "12° 30'");
  EXPECT_EQ(O["degrees"].toString(), "12.5°");
  EXPECT_EQ(O["value"].toDouble(), 12.5);
  EXPECT_NEAR(O["radiansValue"].toDouble(), 0.2181661564992912, 1E-15);
  EXPECT_EQ(JsonOf(RunCli({"dms", "--json", "12° 30' 15\""})).value("dm").toString(), "12° 30.25'");

  O = JsonOf(RunCli({"hex", "--json", "-1"}));
  EXPECT_EQ(O["hex"].toString(), "FFFFFFFF");
  EXPECT_EQ(O["longWord"].toDouble(), 4294967295.0);
  EXPECT_EQ(O["integer"].toDouble(), -1.0);
  EXPECT_EQ(JsonOf(RunCli({"hex", "--json", "$ff"}))["integer"].toDouble(), 255.0);

  EXPECT_EQ(RunCli({"round", "--", "-2.5", "0"}).Out, "value: -3\ndisplay: -3\n");
  EXPECT_EQ(JsonOf(RunCli({"round", "2.346", "2", "--json"}))["display"].toString(), "2.35");
}

// Text a tool cannot read, or a value it has no answer for: status 1, one line on standard
// error, nothing on standard output.
TEST(CliTools, UnreadableInputIsRejected) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  struct Case {
    const char* Name;
    QStringList Arguments;
    QByteArray Input;
    const char* ErrContains;
  } Cases[] = {
      {"time: a word", {"time", "garbage"}, {}, "not a time: garbage"},
      {"time: a word starting with one of its words", {"time", "noonish"}, {}, "not a time"},
      {"time: a lone sign", {"time", "-"}, {}, "not a time"},
      {"time: a fourth part", {"time", "1:2:3:4"}, {}, "not a time"},
      {"time: a leading separator", {"time", ":5"}, {}, "not a time"},
      {"time: blanks around the separator", {"time", "9 : 30"}, {}, "not a time"},
      {"time: a pm hour past twelve", {"time", "13pm"}, {}, "not a time"},
      {"time: milliseconds without all three digits", {"time", "0930151"}, {}, "not a time"},
      {"time: empty", {"time", ""}, {}, "not a time"},
      {"dms: a word", {"dms", "garbage"}, {}, "not an angle"},
      {"dms: an unmarked number after a marked one", {"dms", "12°30"}, {}, "not an angle"},
      {"dms: units out of order", {"dms", "30' 12°"}, {}, "not an angle"},
      {"dms: a sign inside", {"dms", "12° -30'"}, {}, "not an angle"},
      {"dms: a unit word run on", {"dms", "12dx"}, {}, "not an angle"},
      {"dms: beyond the 80-bit range", {"dms", "1e5000"}, {}, "beyond the 80-bit range"},
      {"hex: a value beyond 32 bits", {"hex", "5000000000"}, {}, "outside -2147483648 to 4294967295"},
      {"hex: nine digits", {"hex", "0x123456789"}, {}, "not eight or fewer"},
      {"hex: a percent sign", {"hex", "5%"}, {}, "not a number"},
      {"fraction: two slashes", {"fraction", "1/2/3"}, {}, "not a value or a fraction"},
      {"fraction: a signed denominator", {"fraction", "1/-2"}, {}, "not a value or a fraction"},
      {"fraction: blanks around the slash", {"fraction", "1 / 2"}, {}, "not a value or a fraction"},
      {"fraction: badly grouped digits", {"fraction", "1,0/3"}, {}, "not a value or a fraction"},
      {"fraction: a numerator beyond 64 bits",
       {"fraction", "9223372036854775808"},
       {},
       "beyond the 64-bit numbers"},
      {"fraction: a denominator beyond 64 bits",
       {"fraction", "1/18446744073709551616"},
       {},
       "beyond the 64-bit"},
      {"fraction: a mixed number beyond 64 bits",
       {"fraction", "4611686018427387904 1/2"},
       {},
       "beyond the 64-bit"},
      {"fraction: a value of 2^63",
       {"fraction", "9.223372036854775808e18"},
       {},
       "not a fraction of 64-bit numbers"},
      {"fraction: a half beside a whole part too large to double",
       {"fraction", "5000000000000000000.5"},
       {},
       "not a fraction of 64-bit numbers"},
      {"date: a minus sign before the year", {"date", "1/1/-1999"}, {}, "not a date"},
      {"date: a minus sign before the day", {"date", "-5/1/2024"}, {}, "not a date"},
      {"date: a fourth number", {"date", "1/1/2024/5"}, {}, "not a date"},
      {"date: a month name alone", {"date", "Dec"}, {}, "not a date"},
      {"date: an unknown word", {"date", "1 Smarch 2024"}, {}, "not a date"},
      {"date: the wrong day name", {"date", "Monday 25 Dec 2024"}, {}, "names do not match"},
      {"between: an unreadable time",
       {"between", "--type", "time", "--from-time", "garbage", "--to-time", "10:00"},
       {},
       "not a time: garbage"},
      {"between: an unreadable date",
       {"between", "--from-date", "1/1/-1999", "--to-date", "1/1/2024"},
       {},
       "not a date"},
      {"round: places beyond the tool's range", {"round", "1", "99999"}, {}, "from -18 to 18"},
      {"round: a trailing minus sign", {"round", "5-", "0"}, {}, "not a number"},
      {"stats: a value beyond the 80-bit range",
       {"stats"},
       "1\n1e5000\n",
       "line 2 is beyond the 80-bit range"},
      {"stats: not a number", {"stats", "--lenient"}, "1\nNaN\n", "line 2 is not a finite number: NaN"},
      {"stats: infinity", {"stats", "--lenient"}, "1\n-inf\n", "line 2 is not a finite number"},
      {"stats: beyond the range, leniently", {"stats", "--lenient"}, "1\nx\n1e99999\n", "line 3 is beyond"},
      {"fraction: beyond the 80-bit range", {"fraction", "1e5000"}, {}, "beyond the 80-bit range"},
      {"fraction: not finite", {"fraction", "nan"}, {}, "not a finite number"},
      {"stats: a variance beyond the range",
       {"stats"},
       "1e4000\n2e4000\n3\n",
       "the variance of these values is beyond"},
      {"stats: a decimal comma", {"stats"}, "1,5\n", "line 1 is not a number"},
      {"stats: a folder", {"stats", Folder.path()}, {}, "is a folder"},
      {"stats: a line without end", {"stats"}, QByteArray(70000, '1'), "line 1 is longer than"},
      {"stats: no values", {"stats", "/dev/null"}, {}, "no values"},
      {"control characters are escaped",
       {"round", "\x1b]0;x\x07\n", "0"},
       {},
       "not a number: \\x1b]0;x\\x07\\x0a"},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments, C.Input);
    EXPECT_EQ(R.Exit, 1) << C.Name;
    EXPECT_EQ(R.Out, "") << C.Name;
    EXPECT_TRUE(R.Err.startsWith("abacon-cli: ") && R.Err.count(u'\n') == 1 && R.Err.endsWith(u'\n'))
        << C.Name << ": one line: " << R.Err.toStdString();
    EXPECT_TRUE(R.Err.contains(C.ErrContains)) << C.Name << ": " << R.Err.toStdString();
    EXPECT_FALSE(R.Err.contains(QChar(0x1B))) << C.Name;
  }
}

// The forms the strict readers take, with the values the tools give them.
TEST(CliTools, StrictReadersTakeThePlainForms) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    const char* Member;
    double Value;
  } Cases[] = {
      {"a fraction written with an exponent is its value", {"fraction", "1e2"}, "value", 100},
      {"a mixed fraction with a sign", {"fraction", "-1 1/2"}, "value", -1.5},
      {"a grouped numerator", {"fraction", "1,000/8"}, "value", 125},
      {"a value beyond 32 bits", {"fraction", "1e10"}, "value", 1E10},
      {"a numerator of 64 bits", {"fraction", "-9223372036854775808/4"}, "value", -2305843009213693952.0},
      {"a hair below one half rounds down", {"round", "0.49999999999999999", "0"}, "value", 0},
      {"negative places give a whole number", {"round", "1234.5", "-2"}, "value", 1200},
      {"an upper-case hexadecimal prefix", {"hex", "0X7fffffff"}, "integer", 2147483647},
      {"a value for the hexadecimal tool", {"hex", "-1"}, "longWord", 4294967295.0},
      {"degrees, minutes and seconds split by blanks", {"dms", "12 30 36"}, "value", 12.51},
      {"a negative angle below one degree", {"dms", "-0 30"}, "value", -0.5},
      {"unit words", {"dms", "1 deg 30 mins"}, "value", 1.5},
      {"decimal degrees", {"dms", "-12.25"}, "value", -12.25},
      {"a day name, a month name and a comma", {"date", "Wednesday, 25 Dec 2024"}, "value", 45651},
      {"dashes", {"date", "25-12-2024"}, "value", 45651},
      {"a month name first in a day-first order",
       {"date", "--date-format", "dd/mm/yyyy", "July 3, 2109"},
       "value",
       76521},
      {"a short month name and no comma",
       {"date", "--date-format", "dd/mm/yyyy", "Sep 1 2020"},
       "value",
       44075},
      {"a month name first with a comma",
       {"date", "--date-format", "yyyy-mm-dd", "Jan 5, 2020"},
       "value",
       43835},
      {"a month name after the day in a month-first order",
       {"date", "--date-format", "mm/dd/yyyy", "3 July 2109"},
       "value",
       76521},
      {"a year first in a day-first order",
       {"date", "--date-format", "dd/mm/yyyy", "2020-03-15"},
       "value",
       43905},
      {"a year first in a month-first order",
       {"date", "--date-format", "mm/dd/yyyy", "2020/3/15"},
       "value",
       43905},
      {"a time with a.m.", {"time", "12:30 a.m."}, "value", 0.5 / 24},
      {"a time with seconds and their fraction", {"time", "18:00:30.5"}, "value", (18 * 3600 + 30.5) / 86400},
      {"digits of a time", {"time", "1830"}, "value", 18.5 / 24},
      {"a grouped value to round", {"round", "1,234.5678", "2"}, "value", 1234.57},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(QStringList{"--json"} + C.Arguments);
    EXPECT_EQ(R.Exit, 0) << C.Name << ": " << R.Err.toStdString();
    EXPECT_NEAR(JsonOf(R)[C.Member].toDouble(), C.Value, 1E-9) << C.Name;
  }
}

TEST(CliTools, StatisticsFromStandardInputOrAFile) {
  const CliRun R = RunCli({"stats", "--json", "--population"}, "2\n4\n4\n4\n5\n5\n7\n9\n");
  ASSERT_EQ(R.Exit, 0) << R.Err.toStdString();
  const QJsonObject O = JsonOf(R);
  EXPECT_EQ(O["count"].toDouble(), 8);
  EXPECT_EQ(O["mean"].toDouble(), 5);
  EXPECT_EQ(O["stdDev"].toDouble(), 2) << "population standard deviation";
  EXPECT_EQ(O["mode"].toDouble(), 4);
  EXPECT_EQ(O["modalFreq"].toDouble(), 3);
  for (const char* Member : {"sum", "median", "range", "minimum", "maximum", "variance", "skew", "kurtosis",
                             "q1", "q3", "iqr", "fenceLower", "fenceUpper"})
    EXPECT_TRUE(O.contains(Member)) << Member;

  const QJsonObject Equal = JsonOf(RunCli({"stats", "--json"}, "3\n3\n3\n"));
  EXPECT_EQ(Equal["stdDev"].toDouble(-1), 0);
  EXPECT_TRUE(Equal["skew"].isNull());
  EXPECT_TRUE(Equal["kurtosis"].isNull());

  const CliRun Bad = RunCli({"stats"}, "1\n1,000\n2e3\nabc\n");
  EXPECT_EQ(Bad.Exit, 1);
  EXPECT_TRUE(Bad.Err.contains("line 4")) << Bad.Err.toStdString();
  const CliRun Lenient = RunCli({"stats", "--lenient", "--json"}, "1\n1,000\n2e3\nabc\n");
  EXPECT_EQ(JsonOf(Lenient)["count"].toDouble(), 4) << "an unreadable line counts as 0";
  EXPECT_EQ(JsonOf(Lenient)["sum"].toDouble(), 3001);

  QTemporaryFile File;
  ASSERT_TRUE(File.open());
  File.write("10\n20\n");
  File.close();
  EXPECT_EQ(JsonOf(RunCli({"stats", File.fileName(), "--json"}))["mean"].toDouble(), 15);
  EXPECT_EQ(RunCli({"stats", "/no/such/file"}).Exit, 1);
}

TEST(CliTools, StatisticsReadPlainLinesAsTheFullReaderDoes) {
  // Lines of digits with a point are read in one quick step; padded with a blank each goes
  // through the full reader instead. The figures must not tell the two apart.
  const QStringList Values{"0.1",
                           "-2.675",
                           "123456789.123456789",
                           "0.000001",
                           "1234567890123456789",
                           "12345678901234567890.5",
                           "-0",
                           "0.1",
                           "7"};
  const QJsonObject Plain = JsonOf(RunCli({"stats", "--json"}, Values.join(u'\n').toUtf8()));
  const QJsonObject Padded = JsonOf(RunCli({"stats", "--json"}, (u' ' + Values.join(u"\n ")).toUtf8()));
  ASSERT_EQ(Plain["count"].toDouble(), Values.size());
  EXPECT_EQ(Plain, Padded);
}

TEST(CliTools, StatisticsReadAFifoAsAStream) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Fifo = Folder.filePath(QStringLiteral("values"));
  ASSERT_EQ(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  QProcess Process;
  Process.start(QStringLiteral(ABACON_CLI_PATH), {"stats", "--json", Fifo});
  ASSERT_TRUE(Process.waitForStarted());
  {
    QFile Writer(Fifo);
    ASSERT_TRUE(Writer.open(QIODevice::WriteOnly));  // waits for the reader
    Writer.write("1\n2\n6\n");
  }
  ASSERT_TRUE(Process.waitForFinished(30000));
  EXPECT_EQ(Process.exitCode(), 0) << Process.readAllStandardError().toStdString();
  const QJsonObject O = QJsonDocument::fromJson(Process.readAllStandardOutput()).object();
  EXPECT_EQ(O["count"].toDouble(), 3) << "not counted ahead, so every value arrives";
  EXPECT_EQ(O["mean"].toDouble(), 3);
}

TEST(CliTools, DatesTimesAndTheTimeBetween) {
  QJsonObject O = JsonOf(RunCli({"date", "--json", "--date-format", "dd/mm/yyyy", "25 December 2024"}));
  EXPECT_TRUE(O["ok"].toBool());
  EXPECT_EQ(O["value"].toDouble(), 45651);
  EXPECT_EQ(O["compact"].toString(), "20241225");
  EXPECT_EQ(O["text"].toString(), "25/12/2024");

  O = JsonOf(RunCli({"date", "--json", "--now", "2024-03-15T10:00:00", "Today"}));
  EXPECT_EQ(O["compact"].toString(), "20240315") << "the clock is fixed";

  O = JsonOf(RunCli({"time", "--json", "9:30 pm"}));
  EXPECT_EQ(O["text"].toString(), "21:30:00");
  EXPECT_NEAR(O["value"].toDouble(), 21.5 / 24, 1E-12);

  O = JsonOf(RunCli({"between", "--json", "--type", "datetime", "--unit", "hours", "--date-format",
                     "dd/mm/yyyy", "--from-date", "01/01/2024", "--from-time", "08:00", "--to-date",
                     "02/01/2024", "--to-time", "10:30"}));
  EXPECT_NEAR(O["difference"].toDouble(), 26.5, 1E-9);
  EXPECT_EQ(O["display"].toString(), "26.5 Hours");

  EXPECT_EQ(RunCli({"date", "31/02/2024", "--date-format", "dd/mm/yyyy"}).Exit, 1);
  EXPECT_EQ(RunCli({"between", "--type", "date", "--from-date", "1/1/2024"}).Exit, 2) << "--to-date missing";
  EXPECT_EQ(RunCli({"round", "1"}).Exit, 2);
  EXPECT_EQ(RunCli({"fraction", "abc"}).Exit, 1);
}

TEST(Cli, OutputThatCannotBeWrittenFails) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    QByteArray Input;
  } Cases[] = {
      {"an expression", {"1+1"}, {}}, {"standard input", {}, "1+1\n2+2\n"}, {"a tool", {"hex", "255"}, {}},
      {"the help", {"--help"}, {}},   {"the version", {"--version"}, {}},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments, C.Input, {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(R.Exit, 1) << C.Name;
    EXPECT_TRUE(R.Err.contains("abacon-cli: cannot write the output"))
        << C.Name << ": " << R.Err.toStdString();
  }
}

// Scripts get "." and "," whatever the region; --locale and the separator options say otherwise.
TEST(Cli, NumbersReadTheSameInEveryLocale) {
  const QString German = QStringLiteral("de_DE.UTF-8");
  EXPECT_EQ(RunCli({"1.5*2", "1,000*2"}, {}, German).Out, "3\n2,000\n");
  EXPECT_EQ(RunCli({"--locale", "1,5*2", "1.000*2"}, {}, German).Out, "3\n2.000\n");
  EXPECT_EQ(RunCli({"--decimal-sep", ",", "1,5*2"}, {}, German).Out, "3\n");
  EXPECT_EQ(JsonOf(RunCli({"stats", "--json"}, "1.5\n2,000.5\n", German))["sum"].toDouble(), 2002);

  TFormatSettings Regional = testsupport::TestFormatSettings();
  Regional.DecimalSeparator = u',';
  Regional.ThousandSeparator = u'.';
  const CliFormatResult Plain = ResolveFormatSettings(CliOptions{}, Regional);
  EXPECT_EQ(Plain.Settings.DecimalSeparator, u'.');
  EXPECT_EQ(Plain.Settings.ThousandSeparator, u',');
  CliOptions Local;
  Local.RegionalSeparators = true;
  const CliFormatResult Regionally = ResolveFormatSettings(Local, Regional);
  EXPECT_EQ(Regionally.Settings.DecimalSeparator, u',');
  EXPECT_EQ(Regionally.Settings.ThousandSeparator, u'.');
  CliOptions Thousands;
  Thousands.ThousandSeparator = u'.';
  EXPECT_EQ(ResolveFormatSettings(Thousands, Regional).Settings.DecimalSeparator, u',')
      << "a thousands separator given alone takes the decimal separator's place";
}

TEST(Cli, VersionAndUsage) {
  for (const char* Option : {"--version", "-V"}) {
    const CliRun R = RunCli({Option});
    EXPECT_EQ(R.Exit, 0) << Option;
    EXPECT_EQ(R.Out, QStringLiteral("abacon-cli " ABACON_VERSION "\n")) << Option;
  }
  // The usage names every tool and every option the parser takes.
  const QString Usage = RunCli({"--help"}).Out;
  for (const char* Word : {"fraction",  "dms",           "hex",        "round",        "stats",
                           "date",      "time",          "between",    "--population", "--quartiles",
                           "--lenient", "--date-format", "--date-sep", "--time-sep",   "--year-implied",
                           "--now",     "--type",        "--unit",     "--from-date",  "--from-time",
                           "--to-date", "--to-time",     "--raw",      "--version",    "--keys",
                           "--locale"})
    EXPECT_TRUE(Usage.contains(QLatin1String(Word))) << Word;
}

// The manual page keeps up with the program: every option of the usage and every key token.
TEST(Cli, ManualPageNamesEveryOptionAndKey) {
  QFile Page(QStringLiteral(ABACON_RESOURCES_DIR "/man/abacon-cli.1"));
  ASSERT_TRUE(Page.open(QIODevice::ReadOnly));
  // troff writes a minus sign as \-.
  const QString Text = QString::fromUtf8(Page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
  static const QRegularExpression Option(QStringLiteral("--[a-z][a-z-]*"));
  for (const QRegularExpressionMatch& Match : Option.globalMatch(CliUsage()))
    EXPECT_TRUE(Text.contains(Match.captured())) << Match.captured().toStdString();
  for (const TQorEngineKey& Key : EngineKeys) {
    const QString Name = QString::fromLatin1(Key.Name.data(), qsizetype(Key.Name.size()));
    EXPECT_TRUE(Text.contains(Name)) << Name.toStdString();
    EXPECT_TRUE(CliUsage().contains(Name)) << Name.toStdString();
  }
}

TEST(CliRaw, ShortestTextThatReadsBack) {
  struct Case {
    const char* Name;
    long double Value;
    const char* Text;
  } Cases[] = {
      {"one digit", 0.1L, "0.1"},
      {"all 21 digits needed", 1.0L / 3, "0.33333333333333333334"},
      {"whole number beyond 64 bits", 18446744073709551616.0L, "18446744073709551616"},
      {"largest positional", 1e20L, "100000000000000000000"},
      {"first with an exponent", 1e21L, "1e+21"},
      {"smallest positional", 1e-7L, "0.0000001"},
      {"small with an exponent", -2.5e-8L, "-2.5e-8"},
      {"negative zero keeps its sign", -0.0L, "-0"},
      {"largest value", LDBL_MAX, "1.189731495357231765e+4932"},
      {"smallest subnormal", LDBL_TRUE_MIN, "4e-4951"},
      {"infinity", -HUGE_VALL, "-inf"},
  };
  for (const Case& C : Cases) EXPECT_EQ(RawNumberText(C.Value), QByteArray(C.Text)) << C.Name;
}

// Ten thousand values from every binade, subnormals included, go through the program and back:
// each printed text reads back to the very same value, has no digit to spare, and reads the
// same again through the program's own expression reader.
TEST(CliRaw, RandomValuesRoundTripThroughThePrintedText) {
  std::mt19937_64 Random(20240610);
  std::uniform_int_distribution<int> Binade(-16445, 16383);
  std::vector<long double> Values;
  QByteArray Input;
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t Significand = Random() | (std::uint64_t{1} << 63);
    long double Value = std::ldexp(static_cast<long double>(Significand), Binade(Random) - 63);
    if (Random() & 1) Value = -Value;
    Values.push_back(Value);
    char Line[64];
    std::snprintf(Line, sizeof Line, "%.20Le\n", Value);
    Input += Line;
  }
  const CliRun First = RunCli({"--raw"}, Input);
  ASSERT_EQ(First.Exit, 0) << First.Err.toStdString();
  const QStringList Lines = First.Out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Lines.size(), qsizetype(Values.size()));
  for (size_t i = 0; i < Values.size(); ++i) {
    const QByteArray Text = Lines[qsizetype(i)].toLatin1();
    const long double Back = std::strtold(Text.constData(), nullptr);
    ASSERT_EQ(std::memcmp(&Back, &Values[i], 10), 0) << Text.constData();
    // One significant digit fewer must name another value.
    const QByteArray Mantissa = Text.left(Text.indexOf('e') < 0 ? Text.size() : Text.indexOf('e'));
    QByteArray Significant = Mantissa;
    Significant.replace("-", "").replace(".", "");
    while (Significant.startsWith('0')) Significant.remove(0, 1);
    while (Significant.endsWith('0')) Significant.chop(1);
    if (Significant.size() > 1) {
      char Shorter[64];
      std::snprintf(Shorter, sizeof Shorter, "%.*Le", int(Significant.size()) - 2, Values[i]);
      EXPECT_NE(std::strtold(Shorter, nullptr), Values[i]) << Text.constData() << " could be " << Shorter;
    }
  }
  const CliRun Again = RunCli({"--raw"}, First.Out.toLatin1());
  EXPECT_EQ(Again.Out, First.Out);
}

TEST(CliRaw, ReportsAndToolsPrintTheRawForm) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    const char* Out;
    int Exit;
  } Cases[] = {
      {"grouping and decimal places are the display's, not the pipe's",
       {"--raw", "1234567.125", "2/3"},
       "1234567.125\n0.6666666666666666667\n",
       0},
      {"an error keeps its line", {"--raw", "1/0", "2"}, "Error!\n2\n", 1},
      {"a key script reports its value", {"--raw", "--keys", "1 / 8 ="}, "0.125\n", 0},
      {"the tools' numbers",
       {"--raw", "fraction", "1/3"},
       "improper: 1/3\nmixed: 1/3\nvalue: 0.33333333333333333334\n",
       0},
      {"--raw and --json do not mix", {"--raw", "--json", "1"}, "", 2},
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments);
    EXPECT_EQ(R.Out, C.Out) << C.Name;
    EXPECT_EQ(R.Exit, C.Exit) << C.Name;
  }
}

TEST(CliOptions, ParsesValuesAndRejectsBadOnes) {
  const CliParseResult Good = ParseCliArguments({"--dp=6", "--angle", "grad", "--var", "0=-1.5e2", "x"});
  ASSERT_TRUE(Good.Error.isEmpty()) << Good.Error.toStdString();
  EXPECT_EQ(Good.Options.DecimalPlaces, 6);
  EXPECT_EQ(Good.Options.AngleMode, CliOptions::Angle::Grads);
  ASSERT_EQ(Good.Options.Variables.size(), 1u);
  EXPECT_EQ(Good.Options.Variables[0].second, -150.0L);
  EXPECT_EQ(Good.Options.Expressions, QStringList{"x"});

  EXPECT_FALSE(ParseCliArguments({"--json=yes"}).Error.isEmpty()) << "a flag takes no value";
  EXPECT_FALSE(ParseCliArguments({"--memory", "inf"}).Error.isEmpty()) << "non-finite numbers are refused";
  EXPECT_FALSE(ParseCliArguments({"--keys", "1", "2+2"}).Error.isEmpty())
      << "scripts and expressions do not mix";
}

}  // namespace
