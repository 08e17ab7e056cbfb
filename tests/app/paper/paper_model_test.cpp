/*
 * Tests the paper roll model: how lines added after a clear take over the blanks it leaves, which
 * blank lines are dropped, the one signal an append sends, the text form, and line and list
 * heights. BlankFill runs one case per expected roll, built from helpers for blank and numbered
 * lines.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/paper/paper_model.h"
#include "app/paper/paper_view.h"

namespace {

QStringList lines(const PaperModel& model) {
  QStringList result;
  for (qsizetype row = 0; row < model.count(); ++row) result << model.line(row);
  return result;
}

// The lines "1" to the given count.
QStringList numbered(int count) {
  QStringList result;
  for (int n = 1; n <= count; ++n) result << QString::number(n);
  return result;
}

struct BlankFillCase {
  const char* name;
  int blanks;
  int added;
  QStringList expected;
};

class BlankFill : public testing::TestWithParam<BlankFillCase> {};

// clear(n) leaves n blanks, and each added line drops the top one, so the roll holds n rows until
// the blanks are used up and then grows. For example, 12 blanks plus 5 lines give 7 blanks
// followed by 1 to 5.
TEST_P(BlankFill, NewLinesTakeTheBlanksFromTheTop) {
  const BlankFillCase& Case = GetParam();
  PaperModel model;
  model.clear(Case.blanks);
  for (const QString& Line : numbered(Case.added)) model.addLine(Line);
  EXPECT_EQ(lines(model), Case.expected);
  EXPECT_EQ(model.rowCount(), Case.expected.size());
}

QStringList blanks(int count) { return QStringList(count, QString()); }

INSTANTIATE_TEST_SUITE_P(Rolls, BlankFill,
                         testing::Values(BlankFillCase{"ClearedRollHoldsOnlyBlanks", 12, 0, blanks(12)},
                                         BlankFillCase{"FiveLinesKeepTwelve", 12, 5, blanks(7) + numbered(5)},
                                         BlankFillCase{"TwelveLinesUseEveryBlank", 12, 12, numbered(12)},
                                         BlankFillCase{"ThirteenLinesGrowTheRoll", 12, 13, numbered(13)},
                                         BlankFillCase{"NoBlanksJustGrows", 0, 3, numbered(3)}),
                         [](const testing::TestParamInfo<BlankFillCase>& Info) { return Info.param.name; });

// Traced with two blanks: "a" drops one, giving "", "a". The blank then drops the other, giving
// "a", "". After that the top is not blank, so "b" and the last blank both add rows.
TEST(PaperModel, OnlyALeadingBlankIsDropped) {
  PaperModel model;
  model.clear(2);
  for (const QString& Line : {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()})
    model.addLine(Line);
  // The blank written in the middle stays once the top line is no longer blank.
  EXPECT_EQ(lines(model), (QStringList{"a", "", "b", ""}));
}

TEST(PaperModel, ManyBlankLinesAddedToABlankRollKeepItsSize) {
  // Each added blank drops the top blank, so the roll stays the same length however often.
  PaperModel model;
  model.clear(3);
  for (int n = 0; n < 100000; ++n) model.addLine(QString());
  // "x" takes the top blank of the three.
  model.addLine(u"x");
  EXPECT_EQ(lines(model), (QStringList{"", "", "x"}));
  // The dropped blanks are let go of as well.
  EXPECT_LT(model.memoryUsage(), 64 * 1024);
}

// clear(1) and "first" leave a full roll, so "second" inserts row 1 alone. First and last are both
// 1, and no removal, change, reset or layout signal is sent.
TEST(PaperModel, AppendingToAFullRollOnlyInsertsARow) {
  PaperModel model;
  model.clear(1);
  model.addLine(u"first");
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
  model.addLine(u"second");
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.first().at(1).toInt(), 1);
  EXPECT_EQ(inserted.first().at(2).toInt(), 1);
  EXPECT_EQ(removed.count() + changed.count() + reset.count() + layout.count(), 0);
  EXPECT_EQ(model.data(model.index(1)).toString(), QStringLiteral("second"));
}

// One blank is left above the line, and it shows as an empty line with its own CRLF.
TEST(PaperModel, TextEndsEveryLineWithCrLf) {
  PaperModel model;
  model.clear(2);
  model.addLine(u"1,234.5");
  EXPECT_EQ(model.text(), QStringLiteral("\r\n1,234.5\r\n"));
}

// A character height of 13 gives lines of 19. A list of 12 such lines is 12 × 19 + 9 = 237, and an
// empty list is the 9 alone.
TEST(PaperLayout, LineAndListHeightFollowTheCharacterHeight) {
  EXPECT_EQ(paperLineHeight(13), 19);
  EXPECT_EQ(paperListHeight(19, 12), 237);
  EXPECT_EQ(paperListHeight(19, 0), 9);
}

}  // namespace
