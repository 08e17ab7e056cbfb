#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/dialogs/between_dates_form.h"
#include "app/dialogs/desc_stats_form.h"
#include "controls/base_edit.h"
#include "dialogs/dialogs_test_support.h"
#include "main_form_fixture.h"
#include "tools/desc_stats.h"

namespace {

TEST_F(MainFormTest, DescriptiveStatisticsHandsTheChosenFigureToThePaperAndTheCalculator) {
  Start();
  OnNextModal([](QDialog& Dialog) {
    auto& Form = static_cast<TDescStatsForm&>(Dialog);
    Form.ValueList()->setPlainText(QStringLiteral("9\n2\n4\n4\n4\n5\n5\n7"));
    Form.ValueList()->document()->setModified(true);
    Form.findChild<QRadioButton*>(QStringLiteral("MedianRB"))->setChecked(true);
    Form.ExitBtn()->click();
  });
  Form->FunctionsMenu().DescStatsItem()->trigger();
  EXPECT_EQ(Lines().filter(QStringLiteral("Median: 4.5")).size(), 1);
  EXPECT_EQ(Value(), "4.5 ");
  // The values stay for the next opening, sorted.
  EXPECT_EQ(Form->DescStats().NoValues(), 8);
  EXPECT_EQ(Form->DescStats().Item(0).value(), 2);
}

TEST_F(MainFormTest, TimeBetweenWritesItsUnitAndEntersTheDifference) {
  Start();
  OnNextModal([](QDialog& Dialog) {
    auto& Form = static_cast<TBetweenDatesForm&>(Dialog);
    Form.SetUnitType(buHours);
    Form.ToDate()->SetAsDateTime(Form.FromDate()->AsDateTime() + 1);
    Form.UpdateBtn()->click();
    Form.ExitBtn()->click();
  });
  Form->FunctionsMenu().TimeBetweenItem()->trigger();
  EXPECT_TRUE(Lines().contains(QStringLiteral("Hours: "))) << Lines().join(u'|').toStdString();
  EXPECT_EQ(Value(), "24 ");
}

TEST_F(MainFormTest, KeyYWritesAPaperComment) {
  Start();
  EXPECT_TRUE(Form->Paper().paperCommentsBtn()->isVisible());
  OnNextModal([](QDialog& Dialog) {
    Dialog.findChild<QCheckBox*>(QStringLiteral("TitleCB"))->setChecked(true);
    Dialog.findChild<TQorEdit*>(QStringLiteral("Title"))->EnterText(QStringLiteral("Budget"));
    Dialog.findChild<QCheckBox*>(QStringLiteral("DividerCB"))->setChecked(true);
    static_cast<TToolForm&>(Dialog).ExitBtn()->click();
  });
  Type(QStringLiteral("y"));
  // The title, then the divider the calculator draws.
  const QStringList All = Lines();
  ASSERT_GE(All.size(), 3);
  EXPECT_EQ(All[All.size() - 2], "Budget");
  EXPECT_EQ(All.back(), All[All.size() - 3]) << All.join(u'|').toStdString();
  EXPECT_EQ(Preferences.PaperComments.Title, "Budget");
}

}  // namespace
