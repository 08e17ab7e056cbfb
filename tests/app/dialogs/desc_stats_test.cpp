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
  DescStatsFormTest()
      : Formatter(nullptr, MakeDateSection()),
        OldHandler(SetFieldErrorHandler([this](const QString& Message) { Errors << Message; })) {
    Formatter.FloatSettings().SetTrimTrailingZeroes(true);
    Stats.SetFormatter(&Formatter.GetFloatFormatter());
  }
  ~DescStatsFormTest() override { SetFieldErrorHandler(std::move(OldHandler)); }

  std::unique_ptr<TDescStatsForm> Open() {
    auto Form = std::make_unique<TDescStatsForm>(Stats, TToolLinks{&Formatter, nullptr});
    Form->show();
    return Form;
  }
  // The list as the user leaves it after typing.
  static void Type(TDescStatsForm& Form, const QString& Text) {
    Form.ValueList()->setPlainText(Text);
    Form.ValueList()->document()->setModified(true);
  }
  static TQorLabeledFloatEdit* Field(TDescStatsForm& Form, const char* Name) {
    return Form.findChild<TQorLabeledFloatEdit*>(QString::fromLatin1(Name));
  }
  static QRadioButton* Button(TDescStatsForm& Form, const char* Name) {
    return Form.findChild<QRadioButton*>(QString::fromLatin1(Name));
  }
  QString WriteFile(const QString& Name, const QByteArray& Bytes) {
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
    return Path;
  }

  PreferencesGuard Guard;
  TQorFormatter Formatter;
  TQorDescStats Stats;
  QTemporaryDir Dir;
  QStringList Errors;
  TFieldErrorHandler OldHandler;
};

TEST_F(DescStatsFormTest, ShowsEveryStatisticAndHidesTheReturnOfOneThatDoesNotExist) {
  const struct {
    const char* Name;
    const char* List;
    bool Population;
    int64_t Count;
    Extended Mean;
    std::optional<Extended> Mode;
    std::optional<Extended> Variance;
    Extended Q1;
    Extended Q3;
  } Cases[] = {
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
  auto Form = Open();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Button(*Form, Case.Population ? "PopulationRB" : "SampleRB")->setChecked(true);
    Type(*Form, QString::fromLatin1(Case.List));
    Button(*Form, "ModeRB")->setChecked(true);
    Form->Compute();
    EXPECT_EQ(Form->findChild<TQorLabeledInt64Edit*>(QStringLiteral("NoValues"))->AsInt64(), Case.Count);
    EXPECT_EQ(Field(*Form, "Mean")->AsFloat(), Case.Mean);
    EXPECT_EQ(Field(*Form, "Qtr1")->AsFloat(), Case.Q1);
    EXPECT_EQ(Field(*Form, "Qtr3")->AsFloat(), Case.Q3);
    EXPECT_EQ(Field(*Form, "Mode")->Null(), !Case.Mode);
    if (Case.Mode) {
      EXPECT_EQ(Field(*Form, "Mode")->AsFloat(), *Case.Mode);
    }
    EXPECT_EQ(Button(*Form, "ModeRB")->isVisible(), Case.Mode.has_value());
    // The return of a statistic that does not exist falls back to the mean.
    EXPECT_EQ(Button(*Form, "MeanRB")->isChecked(), !Case.Mode);
    EXPECT_EQ(Field(*Form, "Variance")->Null(), !Case.Variance);
    if (Case.Variance) {
      EXPECT_NEAR(static_cast<double>(Field(*Form, "Variance")->AsFloat()),
                  static_cast<double>(*Case.Variance), 1E-15);
    }
    EXPECT_EQ(Button(*Form, "VarianceRB")->isVisible(), Case.Variance.has_value());
  }
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DescStatsFormTest, NoFigureOutlivesItsList) {
  auto Form = Open();
  Type(*Form, QStringLiteral("1\n2\n3"));
  Form->Compute();
  ASSERT_EQ(Field(*Form, "Mean")->AsFloat(), 2);

  // Transfer after an edit computes first: the figure handed back is the list's.
  Type(*Form, QStringLiteral("10\n20"));
  Form->ExitBtn()->click();
  EXPECT_EQ(Form->result(), QDialog::Accepted);
  EXPECT_EQ(Form->TransferValue(), 15);
  EXPECT_EQ(Form->TransferText(), "Mean: 15");
  EXPECT_EQ(Form->ResultsText().section(u'\n', 0, 0), "No. of Values\t2");

  // Clearing the list blanks every figure of the old one.
  auto Again = Open();
  Again->ClearBtn()->click();
  EXPECT_EQ(Again->findChild<TQorLabeledInt64Edit*>(QStringLiteral("NoValues"))->AsInt64(), 0);
  for (const char* Name : {"Mean", "Median", "Range", "Qtr1", "Qtr3", "IQR"})
    EXPECT_TRUE(Field(*Again, Name)->Null()) << Name;
  // With nothing to transfer the dialog says so and stays open.
  Again->ExitBtn()->click();
  EXPECT_TRUE(Again->isVisible());
  EXPECT_EQ(Errors.size(), 1);
}

TEST_F(DescStatsFormTest, ValuesAreListedAgainAtFullPrecision) {
  {
    auto Form = Open();
    Type(*Form, QStringLiteral("5\n1.23456789\n3"));
    Form->Compute();
    EXPECT_EQ(Field(*Form, "Range")->text(), "3.7654");
  }
  auto Form = Open();
  EXPECT_EQ(Form->ValueList()->toPlainText(), "1.23456789\n3\n5");
  // Editing one line leaves the others as they were typed.
  Type(*Form, Form->ValueList()->toPlainText().replace(QStringLiteral("\n5"), QStringLiteral("\n6")));
  Form->Compute();
  EXPECT_EQ(Stats.Minimum(), 1.23456789L);
  EXPECT_EQ(Stats.Maximum(), 6);
}

TEST_F(DescStatsFormTest, LoadsAColumnOfACsvFileWithAHeaderAndDecimalCommas) {
  auto Form = Open();
  const QString Path =
      WriteFile(QStringLiteral("prices.csv"), "name;price;tax\r\nA;1,5;0\r\nB;2,5;0\r\n\r\nC;\"3,25\";0\r\n");
  ASSERT_TRUE(Form->LoadFile(Path, {.Column = 2, .SkipHeader = true, .DecimalSeparator = u','}));
  EXPECT_EQ(Stats.NoValues(), 3);
  EXPECT_EQ(Field(*Form, "Mean")->AsFloat(), (1.5L + 2.5L + 3.25L) / 3);
  EXPECT_EQ(Form->ValueList()->toPlainText(), "1.5\n2.5\n3.25");

  // A line that is no number refuses the file, naming the line; the values stay.
  const QString Bad = WriteFile(QStringLiteral("bad.csv"), "1,5\n2,5\nabc\n");
  EXPECT_FALSE(Form->LoadFile(Bad, {.DecimalSeparator = u','}));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors[0], "bad.csv: Line 3 is not a number: abc");
  EXPECT_FALSE(Form->LoadFile(Dir.filePath(QStringLiteral("missing.txt")), {}));
  EXPECT_EQ(Stats.NoValues(), 3);
}

TEST_F(DescStatsFormTest, ACancelledLoadChangesNothing) {
  auto Form = Open();
  Type(*Form, QStringLiteral("1\n2"));
  Form->Compute();
  const QString Path = WriteFile(QStringLiteral("values.txt"), "5\n6\n7\n");
  Form->OnJobStarted = [](TStatsLoadProgress& Progress) { Progress.Cancel = true; };
  EXPECT_FALSE(Form->LoadFile(Path, {}));
  EXPECT_EQ(Stats.NoValues(), 2);
  EXPECT_EQ(Form->ValueList()->toPlainText(), "1\n2");
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DescStatsFormTest, AColumnTooLongToListIsSummedUpAndCleared) {
  QByteArray Lines;
  for (int i = 0; i <= TDescStatsForm::ListLimit; ++i) Lines += QByteArray::number(i % 100) + '\n';
  auto Form = Open();
  ASSERT_TRUE(Form->LoadFile(WriteFile(QStringLiteral("many.txt"), Lines), {}));
  EXPECT_TRUE(Form->ValueList()->isReadOnly());
  EXPECT_TRUE(Form->ValueList()->toPlainText().contains(QStringLiteral("values from many.txt")));
  EXPECT_EQ(Stats.NoValues(), TDescStatsForm::ListLimit + 1);
  // Compute does not read the summary as a list.
  Form->Compute();
  EXPECT_EQ(Stats.NoValues(), TDescStatsForm::ListLimit + 1);
  Form->ClearBtn()->click();
  EXPECT_FALSE(Form->ValueList()->isReadOnly());
  EXPECT_EQ(Stats.NoValues(), 0);
}

TEST_F(DescStatsFormTest, PastesAColumnAndCopiesEveryStatistic) {
  auto Form = Open();
  QApplication::clipboard()->setText(QStringLiteral("Weight\n2\n4\n4\n4\n5\n5\n7\n9\n"));
  ASSERT_TRUE(Form->PasteValues());
  EXPECT_EQ(Stats.NoValues(), 8);
  Form->CopyResults();
  const QStringList Lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  for (const char* Expected : {"No. of Values\t8", "Sum\t40", "Mean\t5", "Mode\t4", "Modal Frequency\t3",
                               "IQR\t2", "Lower Fence\t1", "Upper Fence\t9"})
    EXPECT_TRUE(Lines.contains(QString::fromLatin1(Expected))) << Expected;
  EXPECT_TRUE(Lines.filter(QStringLiteral("Kurtosis\t0.9406")).size() == 1) << Lines.join(u'|').toStdString();
  EXPECT_EQ(Lines.size(), 18);
}

TEST(DescStatsChart, BinsAKnownDataSet) {
  TQorDescStats Stats;
  for (int Value : {9, 4, 2, 5, 4, 7, 4, 5}) Stats.Add(Extended(Value));
  Stats.Sort();
  const TStatsChartData Data = MakeStatsChartData(Stats);
  // Four bins of 1.75 from 2 to 9; the last one holds its upper edge.
  EXPECT_EQ(Data.Counts, (std::vector<int64_t>{1, 5, 1, 1}));
  EXPECT_EQ(Data.WhiskerLow, 2);
  EXPECT_EQ(Data.WhiskerHigh, 9);
  EXPECT_EQ(Data.Median, 4.5L);
  EXPECT_EQ(Data.OutliersLow + Data.OutliersHigh, 0);

  Stats.Add(Extended(40));
  Stats.Sort();
  const TStatsChartData Outlier = MakeStatsChartData(Stats);
  EXPECT_EQ(Outlier.OutliersHigh, 1);
  EXPECT_EQ(Outlier.WhiskerHigh, 9);
  EXPECT_EQ(std::accumulate(Outlier.Counts.begin(), Outlier.Counts.end(), int64_t{0}), 9);
}

TEST(DescStatsLoad, ReadsNumbersAsTheCalculatorDoes) {
  const struct {
    const char* Name;
    const char* Text;
    std::vector<Extended> Values;
    QChar Decimal = u'.';
  } Cases[] = {
      {"plain and signed", "1\n-2.5\n+3\n", {1, -2.5L, 3}},
      {"exponents", "1e3\n2.5E-2\n", {1000, 0.025L}},
      {"beyond the quick reading", "0.1000000000000000000001\n1e-40\n", {0.1L, 1E-40L}},
      {"tab-separated, first column", "7\tx\n8\ty\n", {7, 8}},
      {"blanks between columns", "  3   4\n", {3}},
      {"spaces and a carriage return about a number", " 5 \r\n6\r\r\n", {5, 6}},
      {"a tab before the number leaves the first column empty", "  \t 12\n13\n", {13}},
      {"a comma as the decimal separator", "1,5\n", {1.5L}, u','},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TStatsColumnOptions Options;
    Options.DecimalSeparator = Case.Decimal;
    const TStatsColumn Column = ReadStatsColumn(QByteArray(Case.Text), Options);
    EXPECT_TRUE(Column.Error.isEmpty()) << Column.Error.toStdString();
    EXPECT_EQ(Column.Values, Case.Values);
  }
  EXPECT_EQ(ReadStatsColumn("1\n1e5000\n", {}).Error, "Line 2 is beyond the range of the calculator: 1e5000");
  EXPECT_EQ(ReadStatsColumn("1\ninf\n", {}).Error, "Line 2 is not a number: inf");
  EXPECT_EQ(ReadStatsColumn("1.5.2\n", {}).Error, "Line 1 is not a number: 1.5.2");
  EXPECT_EQ(FullPrecisionText(0.1L, u','), "0,1");
  EXPECT_EQ(FullPrecisionText(1E20L, u'.'), "1E+20");
  EXPECT_EQ(FullPrecisionText(123456789012.0L, u'.'), "123456789012");
}

TEST(DescStatsLoad, ALongTextReadsAsItsLinesDo) {
  // A long text is read in two halves at once: the values keep their order, lines with no
  // number in the first half leave no gap, and a refusal names the line counted from the top.
  constexpr int Lines = 200000;
  QByteArray Text = "Heading\n";
  std::vector<Extended> Expected;
  for (int i = 1; i <= Lines; ++i) {
    if (i % 1000 == 0) {
      Text += i % 2000 == 0 ? "\n" : " \t \n";
      continue;
    }
    Text += QByteArray::number(i) + ".25\n";
    Expected.push_back(i + 0.25L);
  }
  ASSERT_GT(Text.size(), 1 << 20);
  TStatsColumnOptions Options;
  Options.SkipHeader = true;
  TStatsLoadProgress Progress;
  const TStatsColumn Column = ReadStatsColumn(Text, Options, &Progress);
  EXPECT_TRUE(Column.Error.isEmpty()) << Column.Error.toStdString();
  EXPECT_EQ(Column.Values, Expected);
  EXPECT_EQ(Progress.Done.load(), Progress.Total.load());

  const auto LineAt = [&Text](int Number) {  // the 1-based line, as its first byte
    qsizetype At = 0;
    for (int i = 1; i < Number; ++i) At = Text.indexOf('\n', At) + 1;
    return At;
  };
  QByteArray Late = Text;
  const qsizetype LateAt = LineAt(Lines - 10);
  Late.replace(LateAt, Late.indexOf('.', LateAt) - LateAt, "12x45");
  EXPECT_EQ(ReadStatsColumn(Late, Options).Error,
            QStringLiteral("Line %1 is not a number: 12x45.25").arg(Lines - 10));
  QByteArray Both = Late;
  Both.replace(LineAt(20), 2, "?7");
  EXPECT_EQ(ReadStatsColumn(Both, Options).Error, "Line 20 is not a number: ?7.25");
}

}  // namespace
