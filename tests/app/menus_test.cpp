#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "app/dialogs/constants_menu.h"
#include "app/dialogs/history_menu.h"
#include "app/functions_menu.h"
#include "app/info_menu.h"
#include "main_form_fixture.h"

namespace {

QAction* Item(const QMenu& Menu, const char* Name) {
  return Menu.findChild<QAction*>(QString::fromLatin1(Name));
}

TEST_F(MainFormTest, FunctionsMenuCallsTheEngineAndNamesTheFunction) {
  Start();
  // Functions come before their argument (the default of "Prefix Functions").
  Item(Form->FunctionsMenu(), "CeilingItem")->trigger();
  Type("2.4=");
  EXPECT_EQ(Value(), "3 ");
  EXPECT_EQ(Form->Eqn(), " Ceil 2.4=");
  Item(Form->FunctionsMenu(), "SignItem")->trigger();
  EXPECT_EQ(Form->Eqn(), " Ceil 2.4= Sign ");
  Type("5z=");
  EXPECT_EQ(Value(), "-1 ");
  Type("d");
  EXPECT_TRUE(Form->Eqn().endsWith(" Rnd "));
  // The tools follow the functions.
  EXPECT_EQ(Item(Form->FunctionsMenu(), "DescStatsItem")->text(), "&Descriptive Statistics");
  EXPECT_EQ(Item(Form->FunctionsMenu(), "TimeBetweenItem")->text(), "Time &Between");
}

TEST_F(MainFormTest, HistoryKeepsTheTenMostRecentResults) {
  Start();
  for (int i = 1; i <= 11; ++i) Type(QString::number(i) + u'=');
  ASSERT_EQ(Preferences.HistoryValues.size(), 10u);
  EXPECT_EQ(Preferences.HistoryValues.front(), 11);
  EXPECT_EQ(Preferences.HistoryValues.back(), 2);

  THistoryMenu& Menu = Form->HistoryMenu();
  Menu.BuildHistoryMenu();
  QAction* Newest = Menu.actions().front();
  EXPECT_EQ(Newest->text(), "&0) 11");
  Type("a+");
  Newest->trigger();
  EXPECT_EQ(Form->Eqn(), "+11.0000");
  EXPECT_EQ(Value(), "11 ");
}

TEST_F(MainFormTest, ConstantsEnterTheirValueAndItsFixedText) {
  Start();
  Item(Form->ConstantsMenu(), "GoldenRatioItem")->trigger();
  EXPECT_EQ(Value(), "1.618 ");
  EXPECT_EQ(Form->Eqn(), "1.6180");
  // The text follows the decimal places; the engine keeps the whole value.
  Type("a");
  Item(Form->ConstantsMenu(), "ProtonMassItem")->trigger();
  EXPECT_EQ(Form->Eqn(), "0.0000");
  EXPECT_NE(Engine().AsFloat(), 0);
}

TEST_F(MainFormTest, CustomConstantsWithAValueGetAnItem) {
  QDir().mkpath(Home.path() + QStringLiteral("/AbaconPro"));
  ASSERT_TRUE(WriteCustomConstants(Home.path() + QStringLiteral("/AbaconPro/customconsts.cfg"),
                                   {QStringLiteral("Tax=1,234.5"), QStringLiteral("Nothing=0")}));
  Start();
  TConstantsMenu& Menu = Form->ConstantsMenu();
  QAction* Tax = nullptr;
  for (QAction* A : Menu.CustomMenu()->actions())
    if (A->text() == "Tax") Tax = A;
  ASSERT_NE(Tax, nullptr);
  // The Tax item, a separator and "&Configure...".
  EXPECT_EQ(Menu.CustomMenu()->actions().size(), 3);
  Tax->trigger();
  EXPECT_EQ(Value(), "1,234.5 ");
  EXPECT_EQ(Form->Eqn(), "1234.5000");
}

// The text of the next message box, which is closed at once.
QString NextMessage(const std::function<void()>& Action) {
  QString Text;
  QTimer::singleShot(0, [&Text] {
    if (QWidget* Box = QApplication::activeModalWidget()) {
      if (auto* Label = Box->findChild<QLabel*>(QStringLiteral("MsgLabel"))) Text = Label->text();
      Box->close();
    }
  });
  Action();
  return Text;
}

TEST_F(MainFormTest, LastErrorNamesTheEnginesError) {
  Start();
  QAction* LastError = Item(Form->InformationMenu(), "LastErrorItem");
  EXPECT_TRUE(NextMessage([&] { LastError->trigger(); }).contains("No Error currently"));
  Type("1/0=");
  EXPECT_EQ(Value(), Engine().GetDisplayStr() + u' ');
  const QString Message = NextMessage([&] { LastError->trigger(); });
  EXPECT_TRUE(Message.contains("Last Error: " + Engine().GetLastError())) << Message.toStdString();
  QStringList Items;
  for (const QAction* Item : Form->InformationMenu().actions()) Items << Item->text();
  EXPECT_EQ(Items, (QStringList{"Last &Error", "&Readme", "&Keyboard Shortcuts", "&Check for Updates",
                                "&What's New", "&About"}));
}

}  // namespace
