/*
 * Drives the statistics, time-between and paper-comment dialogs through the main window. Each test
 * first arms onNextModal with the steps to perform inside the next modal dialog, then opens that
 * dialog by menu item or key. It then checks what came back: the paper lines, the value display,
 * and state kept on the form or in Preferences.
 */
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
  start();
  onNextModal([](QDialog& dialog) {
    auto& form = static_cast<DescStatsForm&>(dialog);
    // Sorted, the values are 2 4 4 4 5 5 7 9, so the median is (4 + 5) / 2 = 4.5.
    form.valueList()->setPlainText(QStringLiteral("9\n2\n4\n4\n4\n5\n5\n7"));
    // Marks the list as edited, as typing into it would.
    form.valueList()->document()->setModified(true);
    form.findChild<QRadioButton*>(QStringLiteral("MedianRB"))->setChecked(true);
    form.exitBtn()->click();
  });
  form->functionsMenu().descStatsItem()->trigger();
  EXPECT_EQ(lines().filter(QStringLiteral("Median: 4.5")).size(), 1);
  EXPECT_EQ(value(), "4.5 ");
  // The values stay for the next opening, sorted.
  EXPECT_EQ(form->descStats().noValues(), 8);
  // Item 0 is 2, the smallest value, which shows the stored list is sorted.
  EXPECT_EQ(form->descStats().item(0).value(), 2);
}

TEST_F(MainFormTest, TimeBetweenWritesItsUnitAndEntersTheDifference) {
  start();
  onNextModal([](QDialog& dialog) {
    auto& form = static_cast<BetweenDatesForm&>(dialog);
    form.setUnitType(buHours);
    // Adding 1 to the date-time moves it one day later, which is 24 in hours.
    form.toDate()->setAsDateTime(form.fromDate()->asDateTime() + 1);
    form.updateBtn()->click();
    form.exitBtn()->click();
  });
  form->functionsMenu().timeBetweenItem()->trigger();
  EXPECT_TRUE(lines().contains(QStringLiteral("Hours: "))) << lines().join(u'|').toStdString();
  EXPECT_EQ(value(), "24 ");
}

TEST_F(MainFormTest, KeyYWritesAPaperComment) {
  start();
  EXPECT_TRUE(form->paper().paperCommentsBtn()->isVisible());
  onNextModal([](QDialog& dialog) {
    dialog.findChild<QCheckBox*>(QStringLiteral("TitleCB"))->setChecked(true);
    dialog.findChild<Edit*>(QStringLiteral("Title"))->enterText(QStringLiteral("Budget"));
    dialog.findChild<QCheckBox*>(QStringLiteral("DividerCB"))->setChecked(true);
    static_cast<ToolForm&>(dialog).exitBtn()->click();
  });
  // Typing y opens the paper comment dialog whose steps were armed above.
  type(QStringLiteral("y"));
  // The title, then the divider the calculator draws.
  const QStringList all = lines();
  ASSERT_GE(all.size(), 3);
  EXPECT_EQ(all[all.size() - 2], "Budget");
  // The last line equals the third from last, so the same divider line appears on both sides of
  // the title.
  EXPECT_EQ(all.back(), all[all.size() - 3]) << all.join(u'|').toStdString();
  // The title is also kept in Preferences for the next comment.
  EXPECT_EQ(Preferences.paperComments.title, "Budget");
}

}  // namespace
