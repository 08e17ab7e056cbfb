#include <gtest/gtest.h>

#include <QPushButton>

#include "app/dialogs/history_menu.h"
#include "calendar/date_formatter.h"
#include "dialogs_test_support.h"
#include "format/formatter_component.h"

namespace {

std::vector<Extended> Count(int From, int To) {
  std::vector<Extended> Values;
  for (int I = From; I >= To; --I) Values.push_back(I);
  return Values;
}

TEST(History, KeepsTheTenNewestFirstAndShortensALongListByOne) {
  std::vector<Extended> History;
  for (int I = 1; I <= 11; ++I) PushHistoryValue(History, I);
  EXPECT_EQ(History, Count(11, 2));

  std::vector<Extended> HandEdited = Count(12, 1);
  PushHistoryValue(HandEdited, 13);
  EXPECT_EQ(HandEdited, Count(13, 2));
}

class HistoryMenuTest : public ::testing::Test {
 protected:
  HistoryMenuTest() : Formatter(nullptr, MakeDateSection()), Menu(Formatter) {
    // The display form of the shared formatter.
    Formatter.FloatSettings().SetShowThousands(true);
    Formatter.FloatSettings().SetTrimTrailingZeroes(true);
    Menu.OnValue = [this](Extended V) { Entered.push_back(V); };
  }

  QStringList Captions() {
    QStringList Texts;
    for (QAction* Item : Menu.actions())
      Texts << (Item->isSeparator() ? QStringLiteral("-") : Item->text()) + u'#' + Item->data().toString();
    return Texts;
  }

  PreferencesGuard Guard;
  TQorFormatter Formatter;
  THistoryMenu Menu;
  std::vector<Extended> Entered;
};

TEST_F(HistoryMenuTest, ListsTheValuesAboveClearNewestFirst) {
  Preferences.HistoryValues = {1234.5L, -2, 0.25L};
  Menu.BuildHistoryMenu();
  EXPECT_EQ(Captions(),
            QStringList({"&0) 1,234.5#0", "&1) -2#1", "&2) 0.25#2", "-#-9999", "&Clear List#-1"}));

  Menu.actions().at(1)->trigger();
  EXPECT_EQ(Entered, std::vector<Extended>({-2}));
}

TEST_F(HistoryMenuTest, AnEmptyHistoryGivesOnlyClearList) {
  Preferences.HistoryValues = {5};
  Menu.BuildHistoryMenu();
  Preferences.HistoryValues.clear();
  Menu.BuildHistoryMenu();
  EXPECT_EQ(Captions(), QStringList({"-#-9999", "&Clear List#-1"}));
}

TEST_F(HistoryMenuTest, ClearListEmptiesTheHistoryOnlyOnYes) {
  for (const bool Yes : {true, false}) {
    SCOPED_TRACE(Yes ? "Yes" : "No");
    Preferences.HistoryValues = {1, 2};
    Menu.BuildHistoryMenu();
    QString Asked;
    OnNextModal([&](QDialog& Box) {
      Asked = Box.findChild<QWidget*>(QStringLiteral("MsgLabel"))->property("text").toString();
      Box.findChild<QPushButton*>(Yes ? QStringLiteral("YesBtn") : QStringLiteral("NoBtn"))->click();
    });
    Menu.actions().last()->trigger();
    EXPECT_EQ(Asked, QStringLiteral("<P align=\"center\">Do you wish to CLEAR the History List?</P>"));
    EXPECT_EQ(Preferences.HistoryValues.size(), Yes ? 0u : 2u);
  }
}

}  // namespace
