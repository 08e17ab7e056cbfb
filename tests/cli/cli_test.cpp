#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include "cli/cli_options.h"

namespace {

struct CliRun {
  int Exit = -1;
  QString Out;
  QString Err;
};

CliRun RunCli(const QStringList& Arguments, const QByteArray& Input = {}) {
  QProcess Process;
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
  };
  for (const Case& C : Cases) {
    const CliRun R = RunCli(C.Arguments);
    EXPECT_EQ(R.Exit, 2) << C.Name;
    EXPECT_EQ(R.Out, "") << C.Name;
    EXPECT_TRUE(R.Err.contains(C.ErrContains)) << C.Name << ": " << R.Err.toStdString();
  }
}

TEST(Cli, StandardInputLineByLineSkippingBlankLines) {
  const CliRun R = RunCli({"--dp", "2", "--angle", "deg"}, "sin(30)\n\n   \r\n10/4\nfoo\n");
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
