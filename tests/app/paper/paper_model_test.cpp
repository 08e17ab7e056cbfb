#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/paper/paper_model.h"
#include "app/paper/paper_view.h"

namespace {

QStringList Lines(const PaperModel& Model) {
  QStringList Result;
  for (qsizetype Row = 0; Row < Model.count(); ++Row) Result << Model.line(Row);
  return Result;
}

QStringList Numbered(int Count) {
  QStringList Result;
  for (int N = 1; N <= Count; ++N) Result << QString::number(N);
  return Result;
}

struct BlankFillCase {
  const char* Name;
  int Blanks;
  int Added;
  QStringList Expected;
};

class BlankFill : public testing::TestWithParam<BlankFillCase> {};

TEST_P(BlankFill, NewLinesTakeTheBlanksFromTheTop) {
  const BlankFillCase& Case = GetParam();
  PaperModel Model;
  Model.clear(Case.Blanks);
  for (const QString& Line : Numbered(Case.Added)) Model.addLine(Line);
  EXPECT_EQ(Lines(Model), Case.Expected);
  EXPECT_EQ(Model.rowCount(), Case.Expected.size());
}

QStringList Blanks(int Count) { return QStringList(Count, QString()); }

INSTANTIATE_TEST_SUITE_P(Rolls, BlankFill,
                         testing::Values(BlankFillCase{"ClearedRollHoldsOnlyBlanks", 12, 0, Blanks(12)},
                                         BlankFillCase{"FiveLinesKeepTwelve", 12, 5, Blanks(7) + Numbered(5)},
                                         BlankFillCase{"TwelveLinesUseEveryBlank", 12, 12, Numbered(12)},
                                         BlankFillCase{"ThirteenLinesGrowTheRoll", 12, 13, Numbered(13)},
                                         BlankFillCase{"NoBlanksJustGrows", 0, 3, Numbered(3)}),
                         [](const testing::TestParamInfo<BlankFillCase>& Info) { return Info.param.Name; });

TEST(PaperModel, OnlyALeadingBlankIsDropped) {
  PaperModel Model;
  Model.clear(2);
  for (const QString& Line : {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()})
    Model.addLine(Line);
  // The blank written in the middle stays once the top line is no longer blank.
  EXPECT_EQ(Lines(Model), (QStringList{"a", "", "b", ""}));
}

TEST(PaperModel, ManyBlankLinesAddedToABlankRollKeepItsSize) {
  // Each added blank drops the top blank, so the roll stays the same length however often.
  PaperModel Model;
  Model.clear(3);
  for (int N = 0; N < 100000; ++N) Model.addLine(QString());
  Model.addLine(u"x");
  EXPECT_EQ(Lines(Model), (QStringList{"", "", "x"}));
  // The dropped blanks are let go of as well.
  EXPECT_LT(Model.memoryUsage(), 64 * 1024);
}

TEST(PaperModel, AppendingToAFullRollOnlyInsertsARow) {
  PaperModel Model;
  Model.clear(1);
  Model.addLine(u"first");
  QSignalSpy Inserted(&Model, &QAbstractItemModel::rowsInserted);
  QSignalSpy Removed(&Model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy Changed(&Model, &QAbstractItemModel::dataChanged);
  QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
  QSignalSpy Layout(&Model, &QAbstractItemModel::layoutChanged);
  Model.addLine(u"second");
  ASSERT_EQ(Inserted.count(), 1);
  EXPECT_EQ(Inserted.first().at(1).toInt(), 1);
  EXPECT_EQ(Inserted.first().at(2).toInt(), 1);
  EXPECT_EQ(Removed.count() + Changed.count() + Reset.count() + Layout.count(), 0);
  EXPECT_EQ(Model.data(Model.index(1)).toString(), QStringLiteral("second"));
}

TEST(PaperModel, TextEndsEveryLineWithCrLf) {
  PaperModel Model;
  Model.clear(2);
  Model.addLine(u"1,234.5");
  EXPECT_EQ(Model.text(), QStringLiteral("\r\n1,234.5\r\n"));
}

TEST(PaperLayout, LineAndListHeightFollowTheCharacterHeight) {
  EXPECT_EQ(PaperLineHeight(13), 19);
  EXPECT_EQ(PaperListHeight(19, 12), 237);
  EXPECT_EQ(PaperListHeight(19, 0), 9);
}

}  // namespace
