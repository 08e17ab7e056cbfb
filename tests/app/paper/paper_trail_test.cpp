#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <optional>

#include "app/data/preferences.h"
#include "app/dialogs/dialog_support.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_print.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_trail.h"
#include "app/paper/paper_view.h"
#include "test_support.h"

namespace {

// A paper panel on fresh preferences, with the events recorded; the preferences go back to
// their defaults afterwards.
class PaperTrailTest : public testing::Test {
 protected:
  PaperTrailTest() {
    Preferences = TPreferenceVariables{};
    Panel.resize(320, Panel.wantedHeight());
    Trail().OnEnterValue = [this](Extended Value) { Entered = Value; };
    Trail().OnError = [this](const QString&, const QString& Message) { Errors << Message; };
    Trail().ChooseSaveFileName = [](QWidget*) { return QString(); };
    Trail().ChoosePrinter = [](QPrinter&, QWidget*) { return false; };
    Trail().ClearPaperBtnClick();
    QApplication::clipboard()->clear();
  }
  ~PaperTrailTest() override { Preferences = TPreferenceVariables{}; }

  PaperTrail& Trail() { return Panel.trail(); }
  PaperModel& Model() { return Panel.model(); }
  void AddLines(const QStringList& Lines) {
    for (const QString& Line : Lines) Trail().AddLB(Line);
  }
  void Select(int Row) { Panel.view().selectRow(Row); }
  QString Last() { return Model().line(Model().count() - 1); }

  PaperPanel Panel;
  std::optional<Extended> Entered;
  QStringList Errors;
};

QByteArray ReadAll(const QString& FileName) {
  QFile File(FileName);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<unreadable>");
}

TEST_F(PaperTrailTest, ClearPaperClearsTheEngineThenFillsWithBlanks) {
  QStringList Calls;
  Trail().OnMemoryClear = [&] { Calls << "MemoryClear"; };
  Trail().OnAllClear = [&] { Calls << "AllClear"; };
  AddLines({"1", "2"});

  Preferences.PaperLines = 5;
  Trail().ClearPaperBtnClick();
  EXPECT_EQ(Calls, QStringList{"AllClear"});
  EXPECT_EQ(Model().count(), 5);
  EXPECT_TRUE(Model().line(4).isEmpty());

  Preferences.ACMemory = true;
  Calls.clear();
  Panel.clearPaperBtn()->click();
  EXPECT_EQ(Calls, (QStringList{"MemoryClear", "AllClear"}));
}

TEST_F(PaperTrailTest, NewLineIsSelected) {
  AddLines({"5", "+", "3"});
  EXPECT_EQ(Panel.view().selectedRow(), Model().count() - 1);
  EXPECT_EQ(Model().count(), Preferences.PaperLines);
}

TEST_F(PaperTrailTest, CopyLineAndCopyAllUseTheClipboardOnly) {
  Preferences.PaperLines = 3;
  Trail().ClearPaperBtnClick();
  AddLines({"12.5", "+"});
  const qsizetype Count = Model().count();

  Select(1);
  Panel.copySelBtn()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));

  Panel.copyAllBtn()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n12.5\r\n+\r\n"));
  EXPECT_EQ(Model().count(), Count);
}

TEST_F(PaperTrailTest, CopyLineWithoutSelectionLeavesTheClipboard) {
  AddLines({"7"});
  Panel.view().clearSelection();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  Trail().CopySelBtnClick();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PaperTrailTest, CopyValueTakesTheDisplayWithoutItsBlankAndNotesIt) {
  Trail().CopyBtnClick(QStringLiteral("1,234.5 "));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,234.5"));
  EXPECT_EQ(Last(), QStringLiteral("Copy to Clipboard"));

  Trail().CopyMemoryBtnClick(QStringLiteral("0 "));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0"));
  EXPECT_EQ(Model().line(Model().count() - 2), QStringLiteral("Copy to Clipboard"));
}

struct TransferCase {
  const char* Name;
  QString Line;
  Extended Value;
};

class PaperLineValueTest : public testing::TestWithParam<TransferCase> {};

TEST_P(PaperLineValueTest, ReadsTheNumberOfALine) {
  TFormatSettings Settings;  // "." and ","
  EXPECT_EQ(PaperLineValue(GetParam().Line, Settings), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PaperLineValueTest,
    testing::Values(
        TransferCase{"Plain", "42", 42}, TransferCase{"ThousandSeparators", "1,234,567.25", 1234567.25L},
        TransferCase{"LeadingMinus", "-1,234.5", -1234.5L},
        TransferCase{"BracketsForNegative", "(42.5)", -42.5L}, TransferCase{"Exponent", "1.5E+10", 1.5E10L},
        TransferCase{"HeldPlusOperator", "+ 12.5", 12.5L}, TransferCase{"HeldMinusIsNotASign", "- 3", 3},
        TransferCase{"HeldMinusBeforeANegative", "- -3", -3}, TransferCase{"HeldPowerOperator", "x ^ y 2", 2},
        TransferCase{"HeldEquals", "= 1,000", 1000}, TransferCase{"CopyNote", "Copy to Clipboard", 0},
        TransferCase{"Divider", "- - - - - - - - - - -", 0},
        TransferCase{"ErrorLine", "- - - - ERROR - - - -", 0}, TransferCase{"FunctionName", "x^2", 0},
        TransferCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<TransferCase>& Info) { return Info.param.Name; });

TEST(PaperLineValue, UsesTheGivenSeparators) {
  TFormatSettings German;
  German.DecimalSeparator = u',';
  German.ThousandSeparator = u'.';
  EXPECT_EQ(PaperLineValue(QStringLiteral("- 1.234,5"), German), 1234.5L);
  German.ThousandSeparator = u' ';
  EXPECT_EQ(PaperLineValue(QStringLiteral("+ 1 234,5"), German), 1234.5L);
}

TEST_F(PaperTrailTest, TransferEntersTheSelectedLinesValue) {
  AddLines({"1,234.5", "Copy to Clipboard"});
  Select(static_cast<int>(Model().count() - 2));
  Panel.transferBtn()->click();
  ASSERT_TRUE(Entered.has_value());
  EXPECT_EQ(*Entered, 1234.5L);
  EXPECT_EQ(Last(), QStringLiteral("Transfer from Paper Trail"));

  // The note itself is now selected: a line without a number enters 0.
  Trail().TransferBtnClick();
  EXPECT_EQ(*Entered, 0);
}

TEST_F(PaperTrailTest, TransferWithoutSelectionDoesNothing) {
  AddLines({"5"});
  Panel.view().clearSelection();
  const qsizetype Count = Model().count();
  Trail().TransferBtnClick();
  EXPECT_FALSE(Entered.has_value());
  EXPECT_EQ(Model().count(), Count);
}

TEST_F(PaperTrailTest, PasteEntersTheClipboardsNumber) {
  Trail().PasteBtnClick();  // an empty clipboard holds no text
  EXPECT_FALSE(Entered.has_value());

  QApplication::clipboard()->setText(QStringLiteral("-2,500.75 "));
  Trail().PasteBtnClick();
  EXPECT_EQ(Entered.value_or(-1), -2500.75L);
  EXPECT_EQ(Last(), QStringLiteral("Paste from Clipboard"));
}

TEST_F(PaperTrailTest, PastedTextThatIsNotANumberEntersNothingAndSaysSo) {
  const struct {
    const char* Name;
    QString Text;
  } Cases[] = {
      {"a word", QStringLiteral("abc")},
      {"an expression", QStringLiteral("2+3")},
      {"fifty megabytes of digits", QString(50 * 1024 * 1024, u'9')},
      {"a number beyond the extended range", QStringLiteral("1e5000")},
  };
  for (const auto& C : Cases) {
    Entered.reset();
    Errors.clear();
    const qsizetype Count = Model().count();
    QApplication::clipboard()->setText(C.Text);
    Trail().PasteBtnClick();
    EXPECT_FALSE(Entered.has_value()) << C.Name;
    EXPECT_EQ(Model().count(), Count) << C.Name << ": no paper line";
    ASSERT_EQ(Errors.size(), 1) << C.Name;
    EXPECT_LT(Errors.first().size(), 200) << C.Name << ": the message shows only the text's start";
  }
}

TEST_F(PaperTrailTest, SaveWritesUtf8WithCrLfAndNoByteOrderMark) {
  QTemporaryDir Dir;
  const QString FileName = Dir.filePath(PaperTexts::SaveFileName);
  AddLines({"1,234.5", "\u20AC 5", "="});

  Panel.saveBtn()->click();  // cancelled dialog
  EXPECT_FALSE(QFile::exists(FileName));

  Trail().ChooseSaveFileName = [&](QWidget*) { return FileName; };
  Panel.saveBtn()->click();
  EXPECT_EQ(ReadAll(FileName), QByteArray("\r\n").repeated(9) + "1,234.5\r\n\xE2\x82\xAC 5\r\n=\r\n");
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(PaperTrailTest, SaveToAnUnwritablePlaceReportsAndKeepsTheRoll) {
  QTemporaryDir Dir;
  AddLines({"1"});
  EXPECT_FALSE(Trail().SaveTo(Dir.filePath(QStringLiteral("missing/folder/paper.txt"))));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors.first().contains(QStringLiteral("paper.txt")));
  EXPECT_EQ(Last(), QStringLiteral("1"));
}

TEST_F(PaperTrailTest, ASaveThatFailsKeepsTheOldFileAndSaysWhy) {
  // A roll smaller than the write buffer used to leave an empty file on a full disk, unreported.
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("paper.txt"));
  const QString Link = Dir.filePath(QStringLiteral("link.txt"));
  const QByteArray Old = "yesterday's roll\r\n";
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Old);
  }
  ASSERT_TRUE(QFile::link(File, Link));
  AddLines({"1", "+", "2"});

  {
    testsupport::FileSizeLimit Full(8);
    EXPECT_FALSE(Trail().SaveTo(File));
  }
  EXPECT_FALSE(Trail().SaveTo(Link)) << "never through a link";
  EXPECT_EQ(ReadAll(File), Old);
  ASSERT_EQ(Errors.size(), 2);
  EXPECT_TRUE(Errors[0].contains(qt_error_string(EFBIG))) << Errors[0].toStdString();
  EXPECT_TRUE(Errors[1].contains(QStringLiteral("symbolic link"))) << Errors[1].toStdString();
  EXPECT_TRUE(Errors[1].contains(QStringLiteral("link.txt")));

  ASSERT_TRUE(Trail().SaveTo(File));
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(File).constData(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0600u) << "a saved roll is for its owner only";
}

// The page count as the PDF file states it in its page tree.
int PdfPageCount(const QString& FileName) {
  const QRegularExpressionMatch Match =
      QRegularExpression(QStringLiteral("/Type\\s*/Pages\\s*/Kids\\s*\\[[^\\]]*\\]\\s*/Count\\s+(\\d+)"))
          .match(QString::fromLatin1(ReadAll(FileName)));
  return Match.hasMatch() ? Match.captured(1).toInt() : -1;
}

TEST_F(PaperTrailTest, PrintingPutsTheWholeRollOnAsManyPagesAsItTakes) {
  QTemporaryDir Dir;
  Preferences.PaperLines = 0;
  Trail().ClearPaperBtnClick();
  for (int N = 1; N <= 300; ++N) Trail().AddLB(QString::number(N * 1000.25, 'f', 2));

  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(Dir.filePath(QStringLiteral("roll.pdf")));
  Printer.setPageSize(QPageSize(QPageSize::A4));

  // The lines that fit between the margins (50 screen pixels = 50/96 inch each).
  QFont Font(Preferences.PrinterFontName);
  Font.setPointSize(Preferences.PrinterFontSize);
  const qreal Usable =
      Printer.paperRect(QPrinter::DevicePixel).height() - 2 * 50 * Printer.resolution() / 96.0;
  const int PerPage = static_cast<int>(Usable / QFontMetricsF(Font, &Printer).lineSpacing());
  ASSERT_GT(PerPage, 40);  // a 10-point font on A4
  const int Expected = (300 + PerPage - 1) / PerPage;

  Trail().ChoosePrinter = [](QPrinter&, QWidget*) { return true; };
  EXPECT_EQ(Trail().PrintTo(Printer), Expected);
  EXPECT_EQ(PdfPageCount(Printer.outputFileName()), Expected);
}

TEST_F(PaperTrailTest, HidingKeepsTheLines) {
  int Layouts = 0;
  Trail().OnLayoutChange = [&] { ++Layouts; };
  AddLines({"5", "+", "3"});
  const QString Before = Model().text();
  Trail().PaperBtnClick();
  EXPECT_FALSE(Preferences.PaperVisible);
  Trail().PaperBtnClick();
  EXPECT_TRUE(Preferences.PaperVisible);
  EXPECT_EQ(Layouts, 2);
  EXPECT_EQ(Model().text(), Before);
}

TEST_F(PaperTrailTest, LinesAreDrawnRightAlignedInThePaperColours) {
  Preferences.PaperColour = RGBColor(255, 255, 200);
  Preferences.PaperFontColour = RGBColor(0, 0, 0);
  Panel.UpdatePaperTrail();
  AddLines({"8888", "9"});
  Panel.view().clearSelection();
  const QImage Image = Panel.view().viewport()->grab().toImage();
  const QRect Row = Panel.view().visualRect(Model().index(static_cast<int>(Model().count() - 2)));
  int Rightmost = -1;
  for (int Y = Row.top(); Y <= Row.bottom(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (qGray(Image.pixel(X, Y)) < 128) Rightmost = std::max(Rightmost, X);
  EXPECT_EQ(Image.pixelColor(1, Row.top()), QColor(255, 255, 200));
  EXPECT_GT(Rightmost, Row.right() - 6);
  EXPECT_LE(Rightmost, Row.right() - 2);
}

TEST_F(PaperTrailTest, NewestLineIsTheLastWholeLineInSight) {
  Panel.show();
  for (int N = 1; N <= 40; ++N) Trail().AddLB(QString::number(N));
  PaperView& View = Panel.view();
  const QRect Newest = View.visualRect(Model().index(static_cast<int>(Model().count() - 1)));
  EXPECT_GE(Newest.top(), 0);
  EXPECT_LE(Newest.bottom(), View.viewport()->height() - 1);
  EXPECT_GT(Newest.bottom() + View.lineHeight(), View.viewport()->height() - 1);
  EXPECT_EQ(View.topRow() + View.viewport()->height() / View.lineHeight(), Model().count());
}

TEST_F(PaperTrailTest, ClickSelectsALineAndDoubleClickTransfersIt) {
  Panel.show();
  AddLines({"250", "+", "1,000"});
  PaperView& View = Panel.view();
  const int Row = static_cast<int>(Model().count() - 3);
  const QPoint Centre = View.visualRect(Model().index(Row)).center();
  QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, Centre);
  EXPECT_EQ(View.selectedRow(), Row);
  QTest::mouseDClick(View.viewport(), Qt::LeftButton, {}, Centre);
  EXPECT_EQ(Entered.value_or(-1), 250);
  EXPECT_EQ(Last(), QStringLiteral("Transfer from Paper Trail"));
}

TEST_F(PaperTrailTest, PanelNamesItsControlsAndShowsHintsOnlyWhenAsked) {
  for (const char* Name :
       {"LB", "ClearPaperBtn", "CopySelBtn", "CopyAllBtn", "TransferBtn", "SaveBtn", "PaperCommentsBtn"})
    EXPECT_NE(Panel.findChild<QWidget*>(QString::fromLatin1(Name)), nullptr) << Name;
  EXPECT_EQ(Panel.clearPaperBtn()->toolTip(), PaperTexts::ClearPaperHint);
  Preferences.HintState = 0;
  ApplyHints(&Panel);
  EXPECT_TRUE(Panel.clearPaperBtn()->toolTip().isEmpty());
  EXPECT_TRUE(Panel.view().toolTip().isEmpty());
}

}  // namespace
