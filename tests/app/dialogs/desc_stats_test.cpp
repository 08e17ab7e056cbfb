/*
 * Tests DescStatsForm over a DescStats object it shares with the fixture, plus the free helpers
 * readStatsColumn, fullPrecisionText and makeStatsChartData. The form reads its value list into
 * the statistics when compute runs, or when Done needs a figure after an edit, then fills labeled
 * fields and hides the return buttons of statistics that do not exist. Errors go through the field
 * error handler, which the fixture swaps for one that appends to errors and restores when it is
 * destroyed. File loads go through readStatsColumn and report progress through StatsLoadProgress,
 * whose cancel flag, set from onJobStarted, abandons a load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numeric>
#include <optional>

#include "app/dialogs/desc_stats_form.h"
#include "calendar/date_formatter.h"
#include "controls/field_errors.h"
#include "dialogs_test_support.h"
#include "format/formatter_component.h"
#include "tools/desc_stats.h"

namespace {

// The dialog over a statistics object of its own, with the display formatter of the program
// (four places, trailing zeros trimmed); what it reports is collected.
class DescStatsFormTest : public ::testing::Test {
 protected:
  // setFieldErrorHandler returns the previous handler, which is kept for the destructor. errors is
  // declared before oldHandler, so the list exists before the handler that fills it is installed.
  DescStatsFormTest()
      : formatter(nullptr, makeDateSection()),
        oldHandler(setFieldErrorHandler([this](const QString& message) { errors << message; })) {
    formatter.floatSettings().setTrimTrailingZeroes(true);
    stats.setFormatter(&formatter.getFloatFormatter());
  }
  // The old handler goes back so later tests do not call into this fixture's lambda after it is
  // destroyed.
  ~DescStatsFormTest() override { setFieldErrorHandler(std::move(oldHandler)); }

  std::unique_ptr<DescStatsForm> open() {
    // The form keeps a reference to the fixture's stats, so several forms opened in one test see
    // the same values. It is shown so that isVisible checks on its buttons mean something.
    auto form = std::make_unique<DescStatsForm>(stats, ToolLinks{&formatter, nullptr});
    form->show();
    return form;
  }
  // The list as the user leaves it after typing.
  static void type(DescStatsForm& form, const QString& text) {
    // The modified flag is set as typing would set it, so the form treats the text as an edit to
    // read.
    form.valueList()->setPlainText(text);
    form.valueList()->document()->setModified(true);
  }
  static LabeledFloatEdit* field(DescStatsForm& form, const char* name) {
    return form.findChild<LabeledFloatEdit*>(QString::fromLatin1(name));
  }
  static QRadioButton* button(DescStatsForm& form, const char* name) {
    return form.findChild<QRadioButton*>(QString::fromLatin1(name));
  }
  // The file goes into the temporary folder and its full path is returned. EXPECT lets the test go
  // on to report what the form does with a file that could not be written.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  PreferencesGuard guard;
  Formatter formatter;
  DescStats stats;
  QTemporaryDir dir;
  QStringList errors;
  FieldErrorHandler oldHandler;
};

// Sample variance divides by n-1 and population variance by n, so 2,4,4,4,5,5,7,9, with squared
// deviations summing to 32, gives 32/7 and 4. One value has no sample variance. An empty line
// counts as 0, so 1,0,3 gives a mean of 4/3 and a variance of 14/3 over 2, which is 7/3. The
// quartiles of each case fit zero-based sorted position n/4-0.5 and 3n/4-0.5, interpolated: for
// 1,2,3 Q1 sits at 0.25, giving 1.25.
TEST_F(DescStatsFormTest, ShowsEveryStatisticAndHidesTheReturnOfOneThatDoesNotExist) {
  const struct {
    const char* name;
    const char* list;
    bool population;
    int64_t count;
    Extended mean;
    std::optional<Extended> mode;
    std::optional<Extended> variance;
    Extended Q1;
    Extended Q3;
  } cases[] = {
      {"sample of eight", "2\n4\n4\n4\n5\n5\n7\n9", false, 8, 5, 4, 32.0L / 7, 4, 6},
      {"the same as a population", "2\n4\n4\n4\n5\n5\n7\n9", true, 8, 5, 4, 4, 4, 6},
      {"two runs of one length: no mode", "1\n1\n2\n2", false, 4, 1.5L, std::nullopt, 1.0L / 3, 1, 2},
      {"no value repeats: no mode", "1\n2\n3", false, 3, 2, std::nullopt, 1, 1.25L, 2.75L},
      {"one value: its own mode, no sample variance", "7", false, 1, 7, 7, std::nullopt, 7, 7},
      {"one value as a population: variance 0", "7", true, 1, 7, 7, 0, 7, 7},
      {"an empty line between values is 0", "1\n\n3", false, 3, 4.0L / 3, std::nullopt, 1.0L / 3 * 7, 0.25L,
       2.5L},
      {"a final line break starts no line", "1\n3\n", false, 2, 2, std::nullopt, 2, 1, 3},
  };
  auto form = open();
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    button(*form, Case.population ? "PopulationRB" : "SampleRB")->setChecked(true);
    type(*form, QString::fromLatin1(Case.list));
    // Mode is chosen as the return before compute, so compute decides whether that choice
    // survives.
    button(*form, "ModeRB")->setChecked(true);
    form->compute();
    EXPECT_EQ(form->findChild<LabeledInt64Edit*>(QStringLiteral("NoValues"))->asInt64(), Case.count);
    EXPECT_EQ(field(*form, "Mean")->asFloat(), Case.mean);
    EXPECT_EQ(field(*form, "Qtr1")->asFloat(), Case.Q1);
    EXPECT_EQ(field(*form, "Qtr3")->asFloat(), Case.Q3);
    EXPECT_EQ(field(*form, "Mode")->null(), !Case.mode);
    if (Case.mode) {
      EXPECT_EQ(field(*form, "Mode")->asFloat(), *Case.mode);
    }
    EXPECT_EQ(button(*form, "ModeRB")->isVisible(), Case.mode.has_value());
    // The return of a statistic that does not exist falls back to the mean.
    EXPECT_EQ(button(*form, "MeanRB")->isChecked(), !Case.mode);
    EXPECT_EQ(field(*form, "Variance")->null(), !Case.variance);
    if (Case.variance) {
      // Variance is compared with a tolerance because the divisions need not round to the literal
      // exactly.
      EXPECT_NEAR(static_cast<double>(field(*form, "Variance")->asFloat()),
                  static_cast<double>(*Case.variance), 1E-15);
    }
    EXPECT_EQ(button(*form, "VarianceRB")->isVisible(), Case.variance.has_value());
  }
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DescStatsFormTest, NoFigureOutlivesItsList) {
  auto form = open();
  type(*form, QStringLiteral("1\n2\n3"));
  form->compute();
  ASSERT_EQ(field(*form, "Mean")->asFloat(), 2);

  // Transfer after an edit computes first: the figure handed back is the list's.
  type(*form, QStringLiteral("10\n20"));
  // The list was changed without compute, so Done computes from 10 and 20 first and hands back
  // their mean, 15, labelled "Mean".
  form->exitBtn()->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->transferValue(), 15);
  EXPECT_EQ(form->transferText(), "Mean: 15");
  EXPECT_EQ(form->resultsText().section(u'\n', 0, 0), "No. of Values\t2");

  // Clearing the list blanks every figure of the old one.
  auto again = open();
  again->clearBtn()->click();
  EXPECT_EQ(again->findChild<LabeledInt64Edit*>(QStringLiteral("NoValues"))->asInt64(), 0);
  for (const char* name : {"Mean", "Median", "Range", "Qtr1", "Qtr3", "IQR"})
    EXPECT_TRUE(field(*again, name)->null()) << name;
  // With nothing to transfer the dialog says so and stays open.
  again->exitBtn()->click();
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(DescStatsFormTest, ValuesAreListedAgainAtFullPrecision) {
  {
    auto form = open();
    type(*form, QStringLiteral("5\n1.23456789\n3"));
    form->compute();
    // The range 5 - 1.23456789 = 3.76543211 shows at four places as 3.7654.
    EXPECT_EQ(field(*form, "Range")->text(), "3.7654");
  }
  auto form = open();
  // A new form lists the stored values sorted and at full precision, not at the four places
  // displayed.
  EXPECT_EQ(form->valueList()->toPlainText(), "1.23456789\n3\n5");
  // Editing one line leaves the others as they were typed.
  type(*form, form->valueList()->toPlainText().replace(QStringLiteral("\n5"), QStringLiteral("\n6")));
  form->compute();
  // The untouched line keeps all its digits, so the minimum is exact rather than the rounded
  // display value.
  EXPECT_EQ(stats.minimum(), 1.23456789L);
  EXPECT_EQ(stats.maximum(), 6);
}

TEST_F(DescStatsFormTest, LoadsAColumnOfACsvFileWithAHeaderAndDecimalCommas) {
  auto form = open();
  const QString path =
      writeFile(QStringLiteral("prices.csv"), "name;price;tax\r\nA;1,5;0\r\nB;2,5;0\r\n\r\nC;\"3,25\";0\r\n");
  // Column 2 is counted from 1, so it picks price from the ";"-separated fields. The blank line is
  // skipped and the quoted "3,25" is read, leaving three values, relisted with "." as the
  // separator.
  ASSERT_TRUE(form->loadFile(path, {.column = 2, .skipHeader = true, .decimalSeparator = u','}));
  EXPECT_EQ(stats.noValues(), 3);
  EXPECT_EQ(field(*form, "Mean")->asFloat(), (1.5L + 2.5L + 3.25L) / 3);
  EXPECT_EQ(form->valueList()->toPlainText(), "1.5\n2.5\n3.25");

  // A line that is no number refuses the file, naming the line; the values stay.
  const QString bad = writeFile(QStringLiteral("bad.csv"), "1,5\n2,5\nabc\n");
  EXPECT_FALSE(form->loadFile(bad, {.decimalSeparator = u','}));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "bad.csv: Line 3 is not a number: abc");
  EXPECT_FALSE(form->loadFile(dir.filePath(QStringLiteral("missing.txt")), {}));
  // Neither refused load replaces the three values already held.
  EXPECT_EQ(stats.noValues(), 3);
}

TEST_F(DescStatsFormTest, ACancelledLoadChangesNothing) {
  auto form = open();
  type(*form, QStringLiteral("1\n2"));
  form->compute();
  const QString path = writeFile(QStringLiteral("values.txt"), "5\n6\n7\n");
  // Setting cancel at the start makes the load return false with no error, and both the stats and
  // the list stay as they were.
  form->onJobStarted = [](StatsLoadProgress& progress) { progress.cancel = true; };
  EXPECT_FALSE(form->loadFile(path, {}));
  EXPECT_EQ(stats.noValues(), 2);
  EXPECT_EQ(form->valueList()->toPlainText(), "1\n2");
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DescStatsFormTest, AColumnTooLongToListIsSummedUpAndCleared) {
  QByteArray lines;
  // The loop writes listLimit+1 lines, one more than the list may show.
  for (int i = 0; i <= DescStatsForm::listLimit; ++i) lines += QByteArray::number(i % 100) + '\n';
  auto form = open();
  ASSERT_TRUE(form->loadFile(writeFile(QStringLiteral("many.txt"), lines), {}));
  // Past the limit the list turns into a read-only summary naming the file, in place of the
  // values.
  EXPECT_TRUE(form->valueList()->isReadOnly());
  EXPECT_TRUE(form->valueList()->toPlainText().contains(QStringLiteral("values from many.txt")));
  EXPECT_EQ(stats.noValues(), DescStatsForm::listLimit + 1);
  // Compute does not read the summary as a list.
  form->compute();
  EXPECT_EQ(stats.noValues(), DescStatsForm::listLimit + 1);
  // Clear makes the list editable again and empties the statistics.
  form->clearBtn()->click();
  EXPECT_FALSE(form->valueList()->isReadOnly());
  EXPECT_EQ(stats.noValues(), 0);
}

TEST_F(DescStatsFormTest, PastesAColumnAndCopiesEveryStatistic) {
  auto form = open();
  QApplication::clipboard()->setText(QStringLiteral("Weight\n2\n4\n4\n4\n5\n5\n7\n9\n"));
  // The heading "Weight" gives no value, leaving eight numbers.
  ASSERT_TRUE(form->pasteValues());
  EXPECT_EQ(stats.noValues(), 8);
  form->copyResults();
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  // Each copied line is a name, a tab and a figure. The fences follow from Q1 4, Q3 6 and IQR 2: 4
  // - 1.5*2 = 1 and 6 + 1.5*2 = 9.
  for (const char* expected : {"No. of Values\t8", "Sum\t40", "Mean\t5", "Mode\t4", "Modal Frequency\t3",
                               "IQR\t2", "Lower Fence\t1", "Upper Fence\t9"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected;
  // The filter matches the text anywhere in a line, so further digits after 0.9406 are allowed.
  // Exactly one line must match.
  EXPECT_TRUE(lines.filter(QStringLiteral("Kurtosis\t0.9406")).size() == 1) << lines.join(u'|').toStdString();
  EXPECT_EQ(lines.size(), 18);
}

TEST(DescStatsChart, BinsAKnownDataSet) {
  DescStats stats;
  // The values go in unsorted and sort() is called before charting, in the order this test uses
  // throughout.
  for (int value : {9, 4, 2, 5, 4, 7, 4, 5}) stats.add(Extended(value));
  stats.sort();
  const StatsChartData data = makeStatsChartData(stats);
  // Four bins of 1.75 from 2 to 9; the last one holds its upper edge.
  EXPECT_EQ(data.counts, (std::vector<int64_t>{1, 5, 1, 1}));
  EXPECT_EQ(data.whiskerLow, 2);
  EXPECT_EQ(data.whiskerHigh, 9);
  EXPECT_EQ(data.median, 4.5L);
  EXPECT_EQ(data.outliersLow + data.outliersHigh, 0);

  // Adding 40 places it beyond the upper fence: it counts as a high outlier and the whisker stays
  // at 9, yet the bin counts still add up to all nine values.
  stats.add(Extended(40));
  stats.sort();
  const StatsChartData outlier = makeStatsChartData(stats);
  EXPECT_EQ(outlier.outliersHigh, 1);
  EXPECT_EQ(outlier.whiskerHigh, 9);
  EXPECT_EQ(std::accumulate(outlier.counts.begin(), outlier.counts.end(), int64_t{0}), 9);
}

TEST(DescStatsLoad, ReadsNumbersAsTheCalculatorDoes) {
  const struct {
    const char* name;
    const char* text;
    std::vector<Extended> values;
    QChar decimal = u'.';
  } cases[] = {
      {"plain and signed", "1\n-2.5\n+3\n", {1, -2.5L, 3}},
      {"exponents", "1e3\n2.5E-2\n", {1000, 0.025L}},
      {"beyond the quick reading", "0.1000000000000000000001\n1e-40\n", {0.1L, 1E-40L}},
      {"tab-separated, first column", "7\tx\n8\ty\n", {7, 8}},
      {"blanks between columns", "  3   4\n", {3}},
      {"spaces and a carriage return about a number", " 5 \r\n6\r\r\n", {5, 6}},
      {"a tab before the number leaves the first column empty", "  \t 12\n13\n", {13}},
      {"a comma as the decimal separator", "1,5\n", {1.5L}, u','},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    StatsColumnOptions options;
    options.decimalSeparator = Case.decimal;
    const StatsColumn column = readStatsColumn(QByteArray(Case.text), options);
    EXPECT_TRUE(column.error.isEmpty()) << column.error.toStdString();
    EXPECT_EQ(column.values, Case.values);
  }
  // Overflow, "inf" and a second decimal point each refuse the text, naming the line counted from
  // 1.
  EXPECT_EQ(readStatsColumn("1\n1e5000\n", {}).error, "Line 2 is beyond the range of the calculator: 1e5000");
  EXPECT_EQ(readStatsColumn("1\ninf\n", {}).error, "Line 2 is not a number: inf");
  EXPECT_EQ(readStatsColumn("1.5.2\n", {}).error, "Line 1 is not a number: 1.5.2");
  // fullPrecisionText writes with the given separator, uses E notation with a sign for 1E20, and
  // writes 123456789012 plainly.
  EXPECT_EQ(fullPrecisionText(0.1L, u','), "0,1");
  EXPECT_EQ(fullPrecisionText(1E20L, u'.'), "1E+20");
  EXPECT_EQ(fullPrecisionText(123456789012.0L, u'.'), "123456789012");
}

TEST(DescStatsLoad, ALongTextReadsAsItsLinesDo) {
  // A long text is read in two halves at once: the values keep their order, lines with no
  // number in the first half leave no gap, and a refusal names the line counted from the top.
  constexpr int lines = 200000;
  QByteArray text = "Heading\n";
  std::vector<Extended> expected;
  for (int i = 1; i <= lines; ++i) {
    // Every thousandth line is empty or blanks only, alternating, and gives no value and no gap in
    // expected.
    if (i % 1000 == 0) {
      text += i % 2000 == 0 ? "\n" : " \t \n";
      continue;
    }
    text += QByteArray::number(i) + ".25\n";
    expected.push_back(i + 0.25L);
  }
  // The text must exceed 1 MiB for the two-half reading to be exercised.
  ASSERT_GT(text.size(), 1 << 20);
  StatsColumnOptions options;
  options.skipHeader = true;
  StatsLoadProgress progress;
  const StatsColumn column = readStatsColumn(text, options, &progress);
  EXPECT_TRUE(column.error.isEmpty()) << column.error.toStdString();
  EXPECT_EQ(column.values, expected);
  // When the read finishes, the progress count has reached its total.
  EXPECT_EQ(progress.done.load(), progress.total.load());

  const auto lineAt = [&text](int Number) {  // the 1-based line, as its first byte
    qsizetype at = 0;
    for (int i = 1; i < Number; ++i) at = text.indexOf('\n', at) + 1;
    return at;
  };
  QByteArray late = text;
  const qsizetype lateAt = lineAt(lines - 10);
  late.replace(lateAt, late.indexOf('.', lateAt) - lateAt, "12x45");
  EXPECT_EQ(readStatsColumn(late, options).error,
            QStringLiteral("Line %1 is not a number: 12x45.25").arg(lines - 10));
  QByteArray both = late;
  both.replace(lineAt(20), 2, "?7");
  EXPECT_EQ(readStatsColumn(both, options).error, "Line 20 is not a number: ?7.25");
}

}  // namespace
