/*
 * Runs the abacon-cli program end to end. Each test starts it as a child process with chosen
 * arguments, standard input, LC_ALL and standard-output target, then checks its exit status,
 * standard output and standard error. A few tests call the option parser, settings resolver, raw
 * number printer and usage text in process instead. The cases expect status 0 on success, 1 when a
 * value, input or output fails, and 2 for a usage error. runCli and jsonOf are shared by all
 * tests; each run starts a fresh process, while the --keys scripts of one run share one engine.
 */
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

// Status and both output streams of one finished run, decoded as UTF-8.
struct CliRun {
  int exit = -1;
  QString out;
  QString err;
};

// Runs abacon-cli; Locale, when given, is its LC_ALL, and outputFile takes its standard output.
CliRun runCli(const QStringList& arguments, const QByteArray& Input = {}, const QString& locale = {},
              const QString& outputFile = {}) {
  QProcess process;
  // Only with a locale given is the environment copied and LC_ALL replaced; otherwise the child
  // inherits the test's environment.
  if (!locale.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
  }
  // With standard output sent to a file, readAllStandardOutput returns nothing; the test against
  // /dev/full relies on this.
  if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
  process.start(QStringLiteral(ABACON_CLI_PATH), arguments);
  EXPECT_TRUE(process.waitForStarted());
  if (!Input.isEmpty()) process.write(Input);
  // The write channel is closed even when there is no input, so a program reading standard input
  // sees end of file instead of waiting out the 30-second limit.
  process.closeWriteChannel();
  // Start and finish failures are EXPECTs, not ASSERTs, so the helper still returns what the
  // process gave and the caller's checks report the details.
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(Cli, EvaluatesEachExpressionInOrder) {
  // "2xpi" reads x as multiplication: 2π to four places is 6.2832. 1234567 is grouped with commas.
  const CliRun r = runCli({"2+3", "2*(3+4)", "1234567*1", "2xpi"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "5\n14\n1,234,567\n6.2832\n");
  EXPECT_EQ(r.err, "");
}

TEST(Cli, ErrorGoesToStandardErrorWithStatusOne) {
  // The failing expression still prints a line, 5, while its error goes to standard error. The
  // next expression still runs, and any error makes the status 1.
  const CliRun r = runCli({"1/0+5", "2+2"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "5\n4\n");
  EXPECT_EQ(r.err, "error: Division by Zero\n");
}

TEST(Cli, JsonReportHasEveryMember) {
  const CliRun r = runCli({"--json", "--same-line", "5+3"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
  EXPECT_EQ(o["display"].toString(), "8");
  EXPECT_EQ(o["value"].toDouble(), 8.0);
  EXPECT_EQ(o["result"].toDouble(), 8.0);
  EXPECT_TRUE(r.out.contains("\"value\":8.00000000000000000000e+00")) << "printf %.20Le";
  EXPECT_EQ(o["memory"].toString(), "0");
  EXPECT_EQ(o["lastError"].toString(), "");
  EXPECT_EQ(o["angle"].toString(), "rad");
  EXPECT_FALSE(o["inv"].toBool(true));
  EXPECT_FALSE(o["hyp"].toBool(true));
  // The tape holds the operand, the operation and the total, three entries in all, which
  // historyLength counts.
  EXPECT_EQ(o["paper"].toArray(), QJsonArray({"5", "+ 3", "= 8"}));
  EXPECT_EQ(o["historyLength"].toInt(), 3);
}

TEST(Cli, KeyScriptsShareOneEngine) {
  // Each script prints its own JSON line. The second script sees the 5 the first stored with M+,
  // so mr + 1 = shows 6; the first ends with inv switched on.
  const CliRun r = runCli({"--json", "--keys", "5 M+ 2 inv", "--keys", "mr + 1 ="});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
  const QJsonObject second = QJsonDocument::fromJson(lines[1].toUtf8()).object();
  EXPECT_FALSE(first.contains("result")) << "scripts report no result";
  EXPECT_TRUE(first["inv"].toBool());
  EXPECT_EQ(first["memory"].toString(), "5");
  EXPECT_EQ(second["display"].toString(), "6");
}

TEST(Cli, UsageErrorsExitWithTwo) {
  // Each case must give status 2, an empty standard output and a message containing the fragment.
  // The separator and currency options refuse digits, signs, operators, exponent letters and
  // blanks. "Fr." collides because it holds the default decimal point.
  struct Case {
    const char* name;
    QStringList arguments;
    const char* errContains;
  } cases[] = {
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
  for (const Case& c : cases) {
    const CliRun r = runCli(c.arguments);
    EXPECT_EQ(r.exit, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_TRUE(r.err.contains(c.errContains)) << c.name << ": " << r.err.toStdString();
  }
}

TEST(Cli, StandardInputLineByLineSkippingBlankAndCommentLines) {
  // Comment lines, even indented ones, empty lines and a line of blanks ending in \r are all
  // skipped. sin(30) in degrees gives 0.5, 10/4 gives 2.5, and "foo" prints Error! while its
  // message goes to standard error, making the status 1.
  const CliRun r =
      runCli({"--dp", "2", "--angle", "deg"}, "# sines\nsin(30)\n\n   \r\n  # then a quotient\n10/4\nfoo\n");
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "0.5\n2.5\nError!\n");
  EXPECT_EQ(r.err, "error: Unknown Function - foo\n");
}

TEST(Cli, OptionsReachEngineAndFormatter) {
  // With decimal "," and thousands ".", 1.234,5 + 1 is 1235.5, shown as 1.235,5. The EUR prefix is
  // taken off in either case, so eur12.50 × 2 is 25. After "--", "--3" is an expression whose two
  // minus signs give 3; options after an expression still apply.
  struct Case {
    const char* name;
    QStringList arguments;
    const char* out;
  } cases[] = {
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
  for (const Case& c : cases) {
    const CliRun r = runCli(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.name << ": " << r.err.toStdString();
  }
}

// Reads standard output as one JSON object; empty or invalid output gives an empty object, whose
// members then read as their defaults.
QJsonObject jsonOf(const CliRun& r) { return QJsonDocument::fromJson(r.out.toUtf8()).object(); }

TEST(CliTools, FractionAngleHexAndRound) {
  QJsonObject o = jsonOf(runCli({"fraction", "--json", "1 3/4"}));
  EXPECT_EQ(o["improper"].toString(), "7/4");
  EXPECT_EQ(o["mixed"].toString(), "1 3/4");
  EXPECT_EQ(o["value"].toDouble(), 1.75);
  // Without --json, each figure is printed as a "name: value" line.
  EXPECT_EQ(runCli({"fraction", "0.75"}).out, "improper: 3/4\nmixed: 3/4\nvalue: 0.75\n");
  EXPECT_EQ(jsonOf(runCli({"fraction", "--json", "1e10"}))["improper"].toString(), "10,000,000,000");
  EXPECT_EQ(jsonOf(runCli({"fraction", "--json", "-123456789.5"}))["mixed"].toString(), "-123,456,789 1/2");

  o = jsonOf(runCli({"--json", "dms", "12.5"}));
  EXPECT_EQ(o["dm"].toString(), "12° 30'");
  EXPECT_EQ(o["degrees"].toString(), "12.5°");
  EXPECT_EQ(o["value"].toDouble(), 12.5);
  // 12.5° × π / 180 = 0.2181661564992912 radians.
  EXPECT_NEAR(o["radiansValue"].toDouble(), 0.2181661564992912, 1E-15);
  EXPECT_EQ(jsonOf(runCli({"dms", "--json", "12° 30' 15\""})).value("dm").toString(), "12° 30.25'");

  o = jsonOf(runCli({"hex", "--json", "-1"}));
  // -1 is shown as its 32-bit two's complement, so the unsigned form is 4294967295.
  EXPECT_EQ(o["hex"].toString(), "FFFFFFFF");
  EXPECT_EQ(o["longWord"].toDouble(), 4294967295.0);
  EXPECT_EQ(o["integer"].toDouble(), -1.0);
  EXPECT_EQ(jsonOf(runCli({"hex", "--json", "$ff"}))["integer"].toDouble(), 255.0);

  // "--" keeps -2.5 from being read as an option; the half rounds away from zero, to -3.
  EXPECT_EQ(runCli({"round", "--", "-2.5", "0"}).out, "value: -3\ndisplay: -3\n");
  EXPECT_EQ(jsonOf(runCli({"round", "2.346", "2", "--json"}))["display"].toString(), "2.35");
}

// Text a tool cannot read, or a value it has no answer for: status 1, one line on standard
// error, nothing on standard output.
TEST(CliTools, UnreadableInputIsRejected) {
  // The folder serves the case that passes a directory to stats.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Input, when not empty, is written to the tool's standard input.
  struct Case {
    const char* name;
    QStringList arguments;
    QByteArray Input;
    const char* errContains;
  } cases[] = {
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
      {"stats: a folder", {"stats", folder.path()}, {}, "is a folder"},
      {"stats: a line without end", {"stats"}, QByteArray(70000, '1'), "line 1 is longer than"},
      {"stats: no values", {"stats", "/dev/null"}, {}, "no values"},
      {"control characters are escaped",
       {"round", "\x1b]0;x\x07\n", "0"},
       {},
       "not a number: \\x1b]0;x\\x07\\x0a"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(c.arguments, c.Input);
    EXPECT_EQ(r.exit, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    // The message must be a single line with the program's prefix, whatever the case.
    EXPECT_TRUE(r.err.startsWith("abacon-cli: ") && r.err.count(u'\n') == 1 && r.err.endsWith(u'\n'))
        << c.name << ": one line: " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.errContains)) << c.name << ": " << r.err.toStdString();
    // Control characters in the input are shown as \x escapes, as the last case expects, so no
    // escape character reaches standard error itself.
    EXPECT_FALSE(r.err.contains(QChar(0x1B))) << c.name;
  }
}

// The forms the strict readers take, with the values the tools give them.
TEST(CliTools, StrictReadersTakeThePlainForms) {
  // Cases include 12 30 36 = 12 + 30/60 + 36/3600 = 12.51 and the date number 45651 for 25
  // December 2024. 12:30 a.m. is 0.5/24 and "1830" is 18.5/24. Rounding 1234.5 to -2 places gives
  // 1200. Each value must match within 1E-9.
  struct Case {
    const char* name;
    QStringList arguments;
    const char* Member;
    double value;
  } cases[] = {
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
  for (const Case& c : cases) {
    // --json goes in front of the tool name here; earlier tests also pass it after.
    const CliRun r = runCli(QStringList{"--json"} + c.arguments);
    EXPECT_EQ(r.exit, 0) << c.name << ": " << r.err.toStdString();
    EXPECT_NEAR(jsonOf(r)[c.Member].toDouble(), c.value, 1E-9) << c.name;
  }
}

TEST(CliTools, StatisticsFromStandardInputOrAFile) {
  // Population deviation for 2, 4, 4, 4, 5, 5, 7, 9: the mean is 5, the squared deviations sum to
  // 32, and 32 / 8 = 4, whose root is 2. 4 is the mode, seen three times.
  const CliRun r = runCli({"stats", "--json", "--population"}, "2\n4\n4\n4\n5\n5\n7\n9\n");
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  const QJsonObject o = jsonOf(r);
  EXPECT_EQ(o["count"].toDouble(), 8);
  EXPECT_EQ(o["mean"].toDouble(), 5);
  EXPECT_EQ(o["stdDev"].toDouble(), 2) << "population standard deviation";
  EXPECT_EQ(o["mode"].toDouble(), 4);
  EXPECT_EQ(o["modalFreq"].toDouble(), 3);
  for (const char* Member : {"sum", "median", "range", "minimum", "maximum", "variance", "skew", "kurtosis",
                             "q1", "q3", "iqr", "fenceLower", "fenceUpper"})
    EXPECT_TRUE(o.contains(Member)) << Member;

  const QJsonObject equal = jsonOf(runCli({"stats", "--json"}, "3\n3\n3\n"));
  // The default -1 makes a missing member fail instead of reading as 0.
  EXPECT_EQ(equal["stdDev"].toDouble(-1), 0);
  // Equal values have no spread, so skew and kurtosis come out as null.
  EXPECT_TRUE(equal["skew"].isNull());
  EXPECT_TRUE(equal["kurtosis"].isNull());

  const CliRun bad = runCli({"stats"}, "1\n1,000\n2e3\nabc\n");
  EXPECT_EQ(bad.exit, 1);
  EXPECT_TRUE(bad.err.contains("line 4")) << bad.err.toStdString();
  const CliRun lenient = runCli({"stats", "--lenient", "--json"}, "1\n1,000\n2e3\nabc\n");
  EXPECT_EQ(jsonOf(lenient)["count"].toDouble(), 4) << "an unreadable line counts as 0";
  EXPECT_EQ(jsonOf(lenient)["sum"].toDouble(), 3001);

  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("10\n20\n");
  // The file is closed so its content is written out before the program reads it by path.
  file.close();
  EXPECT_EQ(jsonOf(runCli({"stats", file.fileName(), "--json"}))["mean"].toDouble(), 15);
  EXPECT_EQ(runCli({"stats", "/no/such/file"}).exit, 1);
}

TEST(CliTools, StatisticsReadPlainLinesAsTheFullReaderDoes) {
  // Lines of digits with a point are read in one quick step; padded with a blank each goes
  // through the full reader instead. The figures must not tell the two apart.
  const QStringList values{"0.1",
                           "-2.675",
                           "123456789.123456789",
                           "0.000001",
                           "1234567890123456789",
                           "12345678901234567890.5",
                           "-0",
                           "0.1",
                           "7"};
  const QJsonObject plain = jsonOf(runCli({"stats", "--json"}, values.join(u'\n').toUtf8()));
  // Joining with "\n " and prefixing a blank starts every line with a blank; the two whole JSON
  // objects must match member by member.
  const QJsonObject padded = jsonOf(runCli({"stats", "--json"}, (u' ' + values.join(u"\n ")).toUtf8()));
  ASSERT_EQ(plain["count"].toDouble(), values.size());
  EXPECT_EQ(plain, padded);
}

TEST(CliTools, StatisticsReadAFifoAsAStream) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString fifo = folder.filePath(QStringLiteral("values"));
  // A named pipe with owner-only access stands in the folder; the program gets its path.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QProcess process;
  process.start(QStringLiteral(ABACON_CLI_PATH), {"stats", "--json", fifo});
  ASSERT_TRUE(process.waitForStarted());
  {
    QFile writer(fifo);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));  // waits for the reader
    writer.write("1\n2\n6\n");
  }
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  EXPECT_EQ(o["count"].toDouble(), 3) << "not counted ahead, so every value arrives";
  EXPECT_EQ(o["mean"].toDouble(), 3);
}

TEST(CliTools, DatesTimesAndTheTimeBetween) {
  // 25 December 2024 is date number 45651, matching the calendar tests.
  QJsonObject o = jsonOf(runCli({"date", "--json", "--date-format", "dd/mm/yyyy", "25 December 2024"}));
  EXPECT_TRUE(o["ok"].toBool());
  EXPECT_EQ(o["value"].toDouble(), 45651);
  EXPECT_EQ(o["compact"].toString(), "20241225");
  EXPECT_EQ(o["text"].toString(), "25/12/2024");

  // --now fixes the program's clock, so "Today" is 15 March 2024.
  o = jsonOf(runCli({"date", "--json", "--now", "2024-03-15T10:00:00", "Today"}));
  EXPECT_EQ(o["compact"].toString(), "20240315") << "the clock is fixed";

  o = jsonOf(runCli({"time", "--json", "9:30 pm"}));
  EXPECT_EQ(o["text"].toString(), "21:30:00");
  EXPECT_NEAR(o["value"].toDouble(), 21.5 / 24, 1E-12);

  // From 08:00 on 1 January to 10:30 on 2 January is 24 + 2.5 = 26.5 hours.
  o = jsonOf(runCli({"between", "--json", "--type", "datetime", "--unit", "hours", "--date-format",
                     "dd/mm/yyyy", "--from-date", "01/01/2024", "--from-time", "08:00", "--to-date",
                     "02/01/2024", "--to-time", "10:30"}));
  EXPECT_NEAR(o["difference"].toDouble(), 26.5, 1E-9);
  EXPECT_EQ(o["display"].toString(), "26.5 Hours");

  // An impossible date is a value failure, status 1, while a missing option or argument is a usage
  // failure, status 2.
  EXPECT_EQ(runCli({"date", "31/02/2024", "--date-format", "dd/mm/yyyy"}).exit, 1);
  EXPECT_EQ(runCli({"between", "--type", "date", "--from-date", "1/1/2024"}).exit, 2) << "--to-date missing";
  EXPECT_EQ(runCli({"round", "1"}).exit, 2);
  EXPECT_EQ(runCli({"fraction", "abc"}).exit, 1);
}

TEST(Cli, OutputThatCannotBeWrittenFails) {
  struct Case {
    const char* name;
    QStringList arguments;
    QByteArray Input;
  } cases[] = {
      {"an expression", {"1+1"}, {}}, {"standard input", {}, "1+1\n2+2\n"}, {"a tool", {"hex", "255"}, {}},
      {"the help", {"--help"}, {}},   {"the version", {"--version"}, {}},
  };
  for (const Case& c : cases) {
    // Every write to /dev/full fails, so even help and version output must report the failure and
    // exit with status 1.
    const CliRun r = runCli(c.arguments, c.Input, {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.exit, 1) << c.name;
    EXPECT_TRUE(r.err.contains("abacon-cli: cannot write the output"))
        << c.name << ": " << r.err.toStdString();
  }
}

// Scripts get "." and "," whatever the region; --locale and the separator options say otherwise.
TEST(Cli, NumbersReadTheSameInEveryLocale) {
  // The German locale uses "," for decimals and "." for thousands; plain expressions keep "." and
  // "," regardless.
  const QString german = QStringLiteral("de_DE.UTF-8");
  EXPECT_EQ(runCli({"1.5*2", "1,000*2"}, {}, german).out, "3\n2,000\n");
  // With --locale, 1,5 × 2 is 3 and 1.000 × 2 is 2000, printed with the regional "." grouping.
  EXPECT_EQ(runCli({"--locale", "1,5*2", "1.000*2"}, {}, german).out, "3\n2.000\n");
  EXPECT_EQ(runCli({"--decimal-sep", ",", "1,5*2"}, {}, german).out, "3\n");
  // Statistics input ignores the locale: 1.5 + 2000.5 = 2002.
  EXPECT_EQ(jsonOf(runCli({"stats", "--json"}, "1.5\n2,000.5\n", german))["sum"].toDouble(), 2002);

  FormatSettings regional = testsupport::testFormatSettings();
  regional.decimalSeparator = u',';
  regional.thousandSeparator = u'.';
  // Without options the resolver takes "." and "," whatever the regional settings hold;
  // regionalSeparators switches to the regional pair.
  const CliFormatResult plain = resolveFormatSettings(CliOptions{}, regional);
  EXPECT_EQ(plain.settings.decimalSeparator, u'.');
  EXPECT_EQ(plain.settings.thousandSeparator, u',');
  CliOptions local;
  local.regionalSeparators = true;
  const CliFormatResult regionally = resolveFormatSettings(local, regional);
  EXPECT_EQ(regionally.settings.decimalSeparator, u',');
  EXPECT_EQ(regionally.settings.thousandSeparator, u'.');
  CliOptions Thousands;
  Thousands.thousandSeparator = u'.';
  EXPECT_EQ(resolveFormatSettings(Thousands, regional).settings.decimalSeparator, u',')
      << "a thousands separator given alone takes the decimal separator's place";
}

TEST(Cli, VersionAndUsage) {
  for (const char* option : {"--version", "-V"}) {
    const CliRun r = runCli({option});
    EXPECT_EQ(r.exit, 0) << option;
    // ABACON_VERSION is a string literal, joined to the program name at compile time.
    EXPECT_EQ(r.out, QStringLiteral("abacon-cli " ABACON_VERSION "\n")) << option;
  }
  // The usage names every tool and every option the parser takes.
  const QString usage = runCli({"--help"}).out;
  for (const char* word : {"fraction",  "dms",           "hex",        "round",        "stats",
                           "date",      "time",          "between",    "--population", "--quartiles",
                           "--lenient", "--date-format", "--date-sep", "--time-sep",   "--year-implied",
                           "--now",     "--type",        "--unit",     "--from-date",  "--from-time",
                           "--to-date", "--to-time",     "--raw",      "--version",    "--keys",
                           "--locale"})
    EXPECT_TRUE(usage.contains(QLatin1String(word))) << word;
}

// The manual page keeps up with the program: every option of the usage and every key token.
TEST(Cli, ManualPageNamesEveryOptionAndKey) {
  // The page is read from ABACON_RESOURCES_DIR.
  QFile page(QStringLiteral(ABACON_RESOURCES_DIR "/man/abacon-cli.1"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  // troff writes a minus sign as \-.
  const QString text = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
  // Each long option in the usage text is found by this pattern and must appear in the page.
  static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
  for (const QRegularExpressionMatch& match : option.globalMatch(cliUsage()))
    EXPECT_TRUE(text.contains(match.captured())) << match.captured().toStdString();
  for (const EngineKey& key : EngineKeys) {
    // The key name is converted with its explicit length, so the conversion does not rely on a
    // terminating null.
    const QString name = QString::fromLatin1(key.name.data(), qsizetype(key.name.size()));
    EXPECT_TRUE(text.contains(name)) << name.toStdString();
    // Each engine key must also be named in the usage text.
    EXPECT_TRUE(cliUsage().contains(name)) << name.toStdString();
  }
}

TEST(CliRaw, ShortestTextThatReadsBack) {
  struct Case {
    const char* name;
    long double value;
    const char* text;
  } cases[] = {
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
  for (const Case& c : cases) EXPECT_EQ(rawNumberText(c.value), QByteArray(c.text)) << c.name;
}

// Ten thousand values from every binade, subnormals included, go through the program and back:
// each printed text reads back to the very same value, has no digit to spare, and reads the
// same again through the program's own expression reader.
TEST(CliRaw, RandomValuesRoundTripThroughThePrintedText) {
  // A fixed seed makes every run draw the same values.
  std::mt19937_64 random(20240610);
  // The exponent range runs from the subnormal binades up to the largest binary exponent of the
  // 80-bit format.
  std::uniform_int_distribution<int> binade(-16445, 16383);
  std::vector<long double> values;
  QByteArray Input;
  for (int i = 0; i < 10000; ++i) {
    // Setting the top bit gives a full 64-bit significand. Scaling by binade − 63 puts the value
    // in [2^b, 2^(b+1)); below the normal range, ldexp rounds off low bits, giving a subnormal.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    long double value = std::ldexp(static_cast<long double>(significand), binade(random) - 63);
    if (random() & 1) value = -value;
    values.push_back(value);
    char Line[64];
    // %.20Le prints 21 significant digits, enough that the input names the exact value.
    std::snprintf(Line, sizeof Line, "%.20Le\n", value);
    Input += Line;
  }
  const CliRun first = runCli({"--raw"}, Input);
  ASSERT_EQ(first.exit, 0) << first.err.toStdString();
  const QStringList lines = first.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), qsizetype(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    const QByteArray text = lines[qsizetype(i)].toLatin1();
    const long double back = std::strtold(text.constData(), nullptr);
    // Only the first 10 bytes are compared, which are the 80-bit value itself and leave out any
    // padding long double may carry.
    ASSERT_EQ(std::memcmp(&back, &values[i], 10), 0) << text.constData();
    // One significant digit fewer must name another value.
    const QByteArray mantissa = text.left(text.indexOf('e') < 0 ? text.size() : text.indexOf('e'));
    QByteArray significant = mantissa;
    significant.replace("-", "").replace(".", "");
    while (significant.startsWith('0')) significant.remove(0, 1);
    while (significant.endsWith('0')) significant.chop(1);
    if (significant.size() > 1) {
      char shorter[64];
      // %.*Le with n−2 digits after the point prints n−1 significant digits; if that text still
      // read back to the value, the printed one had a digit to spare.
      std::snprintf(shorter, sizeof shorter, "%.*Le", int(significant.size()) - 2, values[i]);
      EXPECT_NE(std::strtold(shorter, nullptr), values[i]) << text.constData() << " could be " << shorter;
    }
  }
  // Feeding the output back must reproduce it line for line, so the program's reader and printer
  // agree.
  const CliRun again = runCli({"--raw"}, first.out.toLatin1());
  EXPECT_EQ(again.out, first.out);
}

TEST(CliRaw, ReportsAndToolsPrintTheRawForm) {
  // The raw form ignores grouping and decimal places, keeps an "Error!" line for a failed
  // expression, and also applies to key scripts and tool figures. Combined with --json it is a
  // usage error, status 2, with no output.
  struct Case {
    const char* name;
    QStringList arguments;
    const char* out;
    int exit;
  } cases[] = {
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
  for (const Case& c : cases) {
    const CliRun r = runCli(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.exit, c.exit) << c.name;
  }
}

TEST(CliOptions, ParsesValuesAndRejectsBadOnes) {
  // Values may be attached with "=". --var takes index=value, here -1.5e2, which gives -150, and
  // the leftover "x" becomes an expression.
  const CliParseResult good = parseCliArguments({"--dp=6", "--angle", "grad", "--var", "0=-1.5e2", "x"});
  ASSERT_TRUE(good.error.isEmpty()) << good.error.toStdString();
  EXPECT_EQ(good.options.decimalPlaces, 6);
  EXPECT_EQ(good.options.angleMode, CliOptions::Angle::Grads);
  ASSERT_EQ(good.options.variables.size(), 1u);
  EXPECT_EQ(good.options.variables[0].second, -150.0L);
  EXPECT_EQ(good.options.expressions, QStringList{"x"});

  // A flag given "=value" is refused, and so is a non-finite memory value. --keys cannot be
  // combined with plain expressions.
  EXPECT_FALSE(parseCliArguments({"--json=yes"}).error.isEmpty()) << "a flag takes no value";
  EXPECT_FALSE(parseCliArguments({"--memory", "inf"}).error.isEmpty()) << "non-finite numbers are refused";
  EXPECT_FALSE(parseCliArguments({"--keys", "1", "2+2"}).error.isEmpty())
      << "scripts and expressions do not mix";
}

}  // namespace
