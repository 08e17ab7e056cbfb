/*
 * Tests the paper trail behind a PaperPanel: lines added as the calculator would add them,
 * clearing, copying to and pasting from the clipboard, transferring a line's number back as an
 * entered value, saving, printing to PDF, hiding, drawing and hints. Each test builds a fresh
 * PaperTrailTest, which resets the global Preferences and stubs out every dialog. The fixture also
 * records what the trail hands back through onEnterValue and onError. Tests either click the
 * panel's buttons or call the trail's handlers directly, and both paths are expected to behave the
 * same.
 */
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
#include "app/paper/paper_numbers.h"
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
  // Preferences are reset before anything else so that the size, the hooks and the first clear all
  // see default values.
  PaperTrailTest() {
    Preferences = PreferenceVariables{};
    panel.resize(320, panel.wantedHeight());
    trail().onEnterValue = [this](Extended value) { entered = value; };
    trail().onError = [this](const QString&, const QString& message) { errors << message; };
    // An empty file name and a false printer answer both stand for a cancelled dialog, so no test
    // opens a modal window unless it replaces these hooks.
    trail().chooseSaveFileName = [](QWidget*) { return QString(); };
    trail().choosePrinter = [](QPrinter&, QWidget*) { return false; };
    // Every test starts from a roll of PaperLines blank lines. With the defaults, the save test
    // below counts nine blanks before its three added lines.
    trail().clearPaperBtnClick();
    // Cleared so the paste test finds no text on the clipboard.
    QApplication::clipboard()->clear();
  }
  // Changes such as PaperLines, acMemory or hintState would otherwise carry into the next test.
  ~PaperTrailTest() override { Preferences = PreferenceVariables{}; }

  PaperTrail& trail() { return panel.trail(); }
  PaperModel& model() { return panel.model(); }
  // The roll keeps its length, so each added line pushes the oldest line off the top.
  void addLines(const QStringList& lines) {
    for (const QString& Line : lines) trail().addLB(Line);
  }
  void select(int row) { panel.view().selectRow(row); }
  // The newest line, which is where notes such as "Copy to Clipboard" land.
  QString last() { return model().line(model().count() - 1); }

  PaperPanel panel;
  std::optional<Extended> entered;
  QStringList errors;
};

using testsupport::readFile;

// With acMemory off only the all-clear callback runs; with it on, memory is cleared before the
// all-clear. The new PaperLines value of 5 sets how many blank lines the roll gets.
TEST_F(PaperTrailTest, ClearPaperClearsTheEngineThenFillsWithBlanks) {
  QStringList calls;
  trail().onMemoryClear = [&] { calls << "MemoryClear"; };
  trail().onAllClear = [&] { calls << "AllClear"; };
  addLines({"1", "2"});

  Preferences.PaperLines = 5;
  trail().clearPaperBtnClick();
  EXPECT_EQ(calls, QStringList{"AllClear"});
  EXPECT_EQ(model().count(), 5);
  EXPECT_TRUE(model().line(4).isEmpty());

  Preferences.acMemory = true;
  calls.clear();
  panel.clearPaperBtn()->click();
  EXPECT_EQ(calls, (QStringList{"MemoryClear", "AllClear"}));
}

// After three additions the newest row is selected and the roll still holds exactly PaperLines
// lines.
TEST_F(PaperTrailTest, NewLineIsSelected) {
  addLines({"5", "+", "3"});
  EXPECT_EQ(panel.view().selectedRow(), model().count() - 1);
  EXPECT_EQ(model().count(), Preferences.PaperLines);
}

// With PaperLines set to 3 the roll becomes blank, "12.5", "+", so row 1 is "12.5". Copying the
// whole roll ends every line with CRLF, which puts a lone "\r\n" first for the blank line. Neither
// copy adds a note to the roll.
TEST_F(PaperTrailTest, CopyLineAndCopyAllUseTheClipboardOnly) {
  Preferences.PaperLines = 3;
  trail().clearPaperBtnClick();
  addLines({"12.5", "+"});
  const qsizetype count = model().count();

  select(1);
  panel.copySelBtn()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));

  panel.copyAllBtn()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n12.5\r\n+\r\n"));
  EXPECT_EQ(model().count(), count);
}

// With no row selected the line copy does nothing, and the clipboard keeps its old text.
TEST_F(PaperTrailTest, CopyLineWithoutSelectionLeavesTheClipboard) {
  addLines({"7"});
  panel.view().clearSelection();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  trail().copySelBtnClick();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// The display text carries a trailing blank that is dropped before copying. The first copy's note
// ends up one row above the newest line, so the memory copy added exactly one line after it.
TEST_F(PaperTrailTest, CopyValueTakesTheDisplayWithoutItsBlankAndNotesIt) {
  trail().copyBtnClick(QStringLiteral("1,234.5 "));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,234.5"));
  EXPECT_EQ(last(), QStringLiteral("Copy to Clipboard"));

  trail().copyMemoryBtnClick(QStringLiteral("0 "));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0"));
  EXPECT_EQ(model().line(model().count() - 2), QStringLiteral("Copy to Clipboard"));
}

// The name becomes the generated test name, so it must be a valid identifier; value is the number
// expected from Line.
struct TransferCase {
  const char* name;
  QString Line;
  Extended value;
};

class PaperLineValueTest : public testing::TestWithParam<TransferCase> {};

TEST_P(PaperLineValueTest, ReadsTheNumberOfALine) {
  FormatSettings settings;  // "." and ","
  EXPECT_EQ(paperLineValue(GetParam().Line, settings), GetParam().value);
}

// A held operator prefix ("+ ", "- ", "x ^ y ", "= ") is skipped and the number after it read, so
// "- 3" gives 3 while "- -3" gives -3. Brackets mean a negative number. Notes, dividers, the error
// line, a function name and an empty line give 0.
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
    [](const testing::TestParamInfo<TransferCase>& Info) { return Info.param.name; });

// commaSettings swaps the roles, so "1.234,5" reads as 1234.5. With a blank as the thousands
// separator, "+ 1 234,5" gives the same value after the operator is skipped.
TEST(PaperLineValue, UsesTheGivenSeparators) {
  FormatSettings german = testsupport::commaSettings();
  EXPECT_EQ(paperLineValue(QStringLiteral("- 1.234,5"), german), 1234.5L);
  german.thousandSeparator = u' ';
  EXPECT_EQ(paperLineValue(QStringLiteral("+ 1 234,5"), german), 1234.5L);
}

// Row count-2 holds "1,234.5", which is entered as 1234.5 and followed by a note. The note is then
// the selected newest line, so a second transfer enters 0.
TEST_F(PaperTrailTest, TransferEntersTheSelectedLinesValue) {
  addLines({"1,234.5", "Copy to Clipboard"});
  select(static_cast<int>(model().count() - 2));
  panel.transferBtn()->click();
  ASSERT_TRUE(entered.has_value());
  EXPECT_EQ(*entered, 1234.5L);
  EXPECT_EQ(last(), QStringLiteral("Transfer from Paper Trail"));

  // The note itself is now selected: a line without a number enters 0.
  trail().transferBtnClick();
  EXPECT_EQ(*entered, 0);
}

// Without a selection nothing is entered and no note is written.
TEST_F(PaperTrailTest, TransferWithoutSelectionDoesNothing) {
  addLines({"5"});
  panel.view().clearSelection();
  const qsizetype count = model().count();
  trail().transferBtnClick();
  EXPECT_FALSE(entered.has_value());
  EXPECT_EQ(model().count(), count);
}

// The trailing blank is ignored, and the leading minus and thousands separator are read, giving
// -2500.75.
TEST_F(PaperTrailTest, PasteEntersTheClipboardsNumber) {
  trail().pasteBtnClick();  // an empty clipboard holds no text
  EXPECT_FALSE(entered.has_value());

  QApplication::clipboard()->setText(QStringLiteral("-2,500.75 "));
  trail().pasteBtnClick();
  EXPECT_EQ(entered.value_or(-1), -2500.75L);
  EXPECT_EQ(last(), QStringLiteral("Paste from Clipboard"));
}

// Every case must enter nothing, add no line and report exactly one error. The message must stay
// under 200 characters, so even the 50 MiB text is shortened.
TEST_F(PaperTrailTest, PastedTextThatIsNotANumberEntersNothingAndSaysSo) {
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"a word", QStringLiteral("abc")},
      {"an expression", QStringLiteral("2+3")},
      {"fifty megabytes of digits", QString(50 * 1024 * 1024, u'9')},
      {"a number beyond the extended range", QStringLiteral("1e5000")},
  };
  // State is reset per case so each case's expectations count only its own effects.
  for (const auto& c : cases) {
    entered.reset();
    errors.clear();
    const qsizetype count = model().count();
    QApplication::clipboard()->setText(c.text);
    trail().pasteBtnClick();
    EXPECT_FALSE(entered.has_value()) << c.name;
    EXPECT_EQ(model().count(), count) << c.name << ": no paper line";
    ASSERT_EQ(errors.size(), 1) << c.name;
    EXPECT_LT(errors.first().size(), 200) << c.name << ": the message shows only the text's start";
  }
}

// The first click uses the fixture's hook, which returns an empty name, so no file is written. The
// second click writes twelve lines each ending in CRLF, with the non-ASCII character stored as its
// UTF-8 bytes and nothing in front of the first line.
TEST_F(PaperTrailTest, SaveWritesUtf8WithCrLfAndNoByteOrderMark) {
  QTemporaryDir dir;
  const QString fileName = dir.filePath(PaperTexts::SaveFileName);
  addLines({"1,234.5", "\u20AC 5", "="});

  panel.saveBtn()->click();  // cancelled dialog
  EXPECT_FALSE(QFile::exists(fileName));

  trail().chooseSaveFileName = [&](QWidget*) { return fileName; };
  panel.saveBtn()->click();
  EXPECT_EQ(readFile(fileName), QByteArray("\r\n").repeated(9) + "1,234.5\r\n\xE2\x82\xAC 5\r\n=\r\n");
  EXPECT_TRUE(errors.isEmpty());
}

// The missing folders make saveTo return false with one error that names the file. The roll gets
// no note.
TEST_F(PaperTrailTest, SaveToAnUnwritablePlaceReportsAndKeepsTheRoll) {
  QTemporaryDir dir;
  addLines({"1"});
  EXPECT_FALSE(trail().saveTo(dir.filePath(QStringLiteral("missing/folder/paper.txt"))));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first().contains(QStringLiteral("paper.txt")));
  EXPECT_EQ(last(), QStringLiteral("1"));
}

TEST_F(PaperTrailTest, ASaveThatFailsKeepsTheOldFileAndSaysWhy) {
  // A roll smaller than the write buffer used to leave an empty file on a full disk, unreported.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("paper.txt"));
  const QString link = dir.filePath(QStringLiteral("link.txt"));
  const QByteArray old = "yesterday's roll\r\n";
  testsupport::writeFile(file, old);
  ASSERT_TRUE(QFile::link(file, link));
  addLines({"1", "+", "2"});

  {
    // The limit object lives only in this block, and the EFBIG check below expects the
    // file-too-large error from this save.
    testsupport::FileSizeLimit full(8);
    EXPECT_FALSE(trail().saveTo(file));
  }
  // The second error must name the link and mention a symbolic link, and the target's old bytes
  // must survive both failed saves.
  EXPECT_FALSE(trail().saveTo(link)) << "never through a link";
  EXPECT_EQ(readFile(file), old);
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].contains(qt_error_string(EFBIG))) << errors[0].toStdString();
  EXPECT_TRUE(errors[1].contains(QStringLiteral("symbolic link"))) << errors[1].toStdString();
  EXPECT_TRUE(errors[1].contains(QStringLiteral("link.txt")));

  ASSERT_TRUE(trail().saveTo(file));
  // Zero-initialised; only the permission bits are compared after masking with 0777.
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0600u) << "a saved roll is for its owner only";
}

// The page count as the PDF file states it in its page tree.
int pdfPageCount(const QString& fileName) {
  // Matches the Pages dictionary only when /Kids comes before /Count. The bytes are read as
  // Latin-1 so binary streams in the PDF cannot break the text. Returns -1 when there is no match.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("/Type\\s*/Pages\\s*/Kids\\s*\\[[^\\]]*\\]\\s*/Count\\s+(\\d+)"))
          .match(QString::fromLatin1(readFile(fileName)));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST_F(PaperTrailTest, PrintingPutsTheWholeRollOnAsManyPagesAsItTakes) {
  QTemporaryDir dir;
  // PaperLines 0 leaves no blank lines, so exactly the 300 added lines are printed.
  Preferences.PaperLines = 0;
  trail().clearPaperBtnClick();
  for (int n = 1; n <= 300; ++n) trail().addLB(QString::number(n * 1000.25, 'f', 2));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("roll.pdf")));
  printer.setPageSize(QPageSize(QPageSize::A4));

  // The lines that fit between the margins (50 screen pixels = 50/96 inch each).
  QFont font(Preferences.printerFontName);
  font.setPointSize(Preferences.printerFontSize);
  // Paper height minus top and bottom margins of 50/96 inch each in device pixels. At 1200 dpi,
  // for example, each margin is 625 pixels.
  const qreal usable =
      printer.paperRect(QPrinter::DevicePixel).height() - 2 * 50 * printer.resolution() / 96.0;
  const int perPage = static_cast<int>(usable / QFontMetricsF(font, &printer).lineSpacing());
  ASSERT_GT(perPage, 40);  // a 10-point font on A4
  // Ceiling division: with 60 lines per page, (300 + 59) / 60 gives 5 pages.
  const int expected = (300 + perPage - 1) / perPage;

  // The accepted printer dialog lets printTo run, and it returns the number of pages it produced.
  trail().choosePrinter = [](QPrinter&, QWidget*) { return true; };
  EXPECT_EQ(trail().printTo(printer), expected);
  EXPECT_EQ(pdfPageCount(printer.outputFileName()), expected);
}

// Two toggles flip paperVisible off and on, fire the layout callback twice and leave the text
// untouched.
TEST_F(PaperTrailTest, HidingKeepsTheLines) {
  int layouts = 0;
  trail().onLayoutChange = [&] { ++layouts; };
  addLines({"5", "+", "3"});
  const QString before = model().text();
  trail().paperBtnClick();
  EXPECT_FALSE(Preferences.paperVisible);
  trail().paperBtnClick();
  EXPECT_TRUE(Preferences.paperVisible);
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(model().text(), before);
}

TEST_F(PaperTrailTest, LinesAreDrawnRightAlignedInThePaperColours) {
  Preferences.paperColour = rgbColor(255, 255, 200);
  Preferences.paperFontColour = rgbColor(0, 0, 0);
  // Applies the colours set above to the view before any line is drawn.
  panel.updatePaperTrail();
  addLines({"8888", "9"});
  // Without a selection the highlight cannot cover the row, so pixel (1, top) shows the paper
  // colour.
  panel.view().clearSelection();
  const QImage image = panel.view().viewport()->grab().toImage();
  const QRect row = panel.view().visualRect(model().index(static_cast<int>(model().count() - 2)));
  // Finds the rightmost dark pixel in the "8888" row. The checks below place it 2 to 5 pixels
  // inside the row's right edge, which means the text is right-aligned.
  int rightmost = -1;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) rightmost = std::max(rightmost, x);
  EXPECT_EQ(image.pixelColor(1, row.top()), QColor(255, 255, 200));
  EXPECT_GT(rightmost, row.right() - 6);
  EXPECT_LE(rightmost, row.right() - 2);
}

TEST_F(PaperTrailTest, NewestLineIsTheLastWholeLineInSight) {
  // Shown so the viewport has its real height.
  panel.show();
  for (int n = 1; n <= 40; ++n) trail().addLB(QString::number(n));
  PaperView& view = panel.view();
  const QRect newest = view.visualRect(model().index(static_cast<int>(model().count() - 1)));
  EXPECT_GE(newest.top(), 0);
  EXPECT_LE(newest.bottom(), view.viewport()->height() - 1);
  // The newest row fits fully, but one more row would not, and topRow plus the count of whole
  // visible rows equals the line count.
  EXPECT_GT(newest.bottom() + view.lineHeight(), view.viewport()->height() - 1);
  EXPECT_EQ(view.topRow() + view.viewport()->height() / view.lineHeight(), model().count());
}

// A click at the centre of the "250" row selects it, and a double-click there enters 250 and
// writes the transfer note.
TEST_F(PaperTrailTest, ClickSelectsALineAndDoubleClickTransfersIt) {
  panel.show();
  addLines({"250", "+", "1,000"});
  PaperView& view = panel.view();
  const int row = static_cast<int>(model().count() - 3);
  const QPoint centre = view.visualRect(model().index(row)).center();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(view.selectedRow(), row);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(entered.value_or(-1), 250);
  EXPECT_EQ(last(), QStringLiteral("Transfer from Paper Trail"));
}

// Each control is found by object name and has its hint by default. Setting hintState to 0 and
// calling applyHints empties the tooltips on the button and the view.
TEST_F(PaperTrailTest, PanelNamesItsControlsAndShowsHintsOnlyWhenAsked) {
  for (const char* name :
       {"LB", "ClearPaperBtn", "CopySelBtn", "CopyAllBtn", "TransferBtn", "SaveBtn", "PaperCommentsBtn"})
    EXPECT_NE(panel.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(panel.clearPaperBtn()->toolTip(), PaperTexts::ClearPaperHint);
  Preferences.hintState = 0;
  applyHints(&panel);
  EXPECT_TRUE(panel.clearPaperBtn()->toolTip().isEmpty());
  EXPECT_TRUE(panel.view().toolTip().isEmpty());
}

}  // namespace
