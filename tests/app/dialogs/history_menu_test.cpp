/*
 * Tests pushHistoryValue, which adds a value at the front of a history list, and HistoryMenu,
 * which builds its items from Preferences.historyValues using the shared Formatter, reports a
 * picked value through onValue, and ends with Clear List, asked through a message box. captions
 * joins each item's text and data with "#" so one comparison checks both. The guard restores the
 * preference list after each test.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/dialogs/history_menu.h"
#include "calendar/date_formatter.h"
#include "dialogs_test_support.h"
#include "format/formatter_component.h"

namespace {

// Counts down from from to to, both included, newest first.
std::vector<Extended> count(int from, int to) {
  std::vector<Extended> values;
  for (int i = from; i >= to; --i) values.push_back(i);
  return values;
}

TEST(History, KeepsTheTenNewestFirstAndShortensALongListByOne) {
  std::vector<Extended> history;
  // Eleven pushes keep 11 down to 2: ten values, with the oldest dropped.
  for (int i = 1; i <= 11; ++i) pushHistoryValue(history, i);
  EXPECT_EQ(history, count(11, 2));

  std::vector<Extended> handEdited = count(12, 1);
  // A hand-edited list of twelve loses only its last value, so it stays twelve long (13 down to
  // 2).
  pushHistoryValue(handEdited, 13);
  EXPECT_EQ(handEdited, count(13, 2));
}

class HistoryMenuTest : public ::testing::Test {
 protected:
  // The menu takes the formatter by reference, and formatter is declared before it so it exists
  // first. Thousands separators and trimmed zeros give "1,234.5".
  HistoryMenuTest() : formatter(nullptr, makeDateSection()), menu(formatter) {
    // The display form of the shared formatter.
    formatter.floatSettings().setShowThousands(true);
    formatter.floatSettings().setTrimTrailingZeroes(true);
    menu.onValue = [this](Extended v) { entered.push_back(v); };
  }

  QStringList captions() {
    QStringList texts;
    for (QAction* item : menu.actions())
      texts << (item->isSeparator() ? QStringLiteral("-") : item->text()) + u'#' + item->data().toString();
    return texts;
  }

  PreferencesGuard guard;
  Formatter formatter;
  HistoryMenu menu;
  std::vector<Extended> entered;
};

TEST_F(HistoryMenuTest, ListsTheValuesAboveClearNewestFirst) {
  Preferences.historyValues = {1234.5L, -2, 0.25L};
  menu.buildHistoryMenu();
  // Items carry mnemonics 0 to 2 and their index as data. The separator holds -9999 and Clear List
  // holds -1.
  EXPECT_EQ(captions(),
            QStringList({"&0) 1,234.5#0", "&1) -2#1", "&2) 0.25#2", "-#-9999", "&Clear List#-1"}));

  menu.actions().at(1)->trigger();
  EXPECT_EQ(entered, std::vector<Extended>({-2}));
}

TEST_F(HistoryMenuTest, AnEmptyHistoryGivesOnlyClearList) {
  Preferences.historyValues = {5};
  menu.buildHistoryMenu();
  // Rebuilding after the list empties removes the old items rather than adding to them.
  Preferences.historyValues.clear();
  menu.buildHistoryMenu();
  EXPECT_EQ(captions(), QStringList({"-#-9999", "&Clear List#-1"}));
}

TEST_F(HistoryMenuTest, ClearListEmptiesTheHistoryOnlyOnYes) {
  for (const bool Yes : {true, false}) {
    SCOPED_TRACE(Yes ? "Yes" : "No");
    Preferences.historyValues = {1, 2};
    menu.buildHistoryMenu();
    QString asked;
    onNextModal([&](QDialog& box) {
      asked = box.findChild<QWidget*>(QStringLiteral("MsgLabel"))->property("text").toString();
      box.findChild<QPushButton*>(Yes ? QStringLiteral("YesBtn") : QStringLiteral("NoBtn"))->click();
    });
    // Clear List is the last action. The script answers the question it raises, and only Yes
    // empties the list.
    menu.actions().last()->trigger();
    EXPECT_EQ(asked, QStringLiteral("<P align=\"center\">Do you wish to CLEAR the History List?</P>"));
    EXPECT_EQ(Preferences.historyValues.size(), Yes ? 0u : 2u);
  }
}

}  // namespace
