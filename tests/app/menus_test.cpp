/*
 * Exercises the main window's menus through the MainFormTest fixture: each test starts the form,
 * triggers menu actions found by object name, and checks the shown value and the equation text.
 * The tests cover functions, the ten-entry history, built-in and custom constants, and the Last
 * Error message. Message boxes are read and dismissed by a zero-delay timer that is queued before
 * the action. That timer runs inside the modal box's event loop, so the text is already copied
 * when the action returns.
 */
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

// Finds the action by object name among the menu's children, and returns null when no child has
// that name. Callers use the result at once, so every name they pass must exist.
QAction* item(const QMenu& menu, const char* name) {
  return menu.findChild<QAction*>(QString::fromLatin1(name));
}

// Ceiling is chosen before 2.4 is typed, and 2.4 rounds up to 3. Sign is also chosen ahead of its
// argument, so the -1 shown after "5z=" is its result. The "d" key puts Rnd on the equation.
TEST_F(MainFormTest, FunctionsMenuCallsTheEngineAndNamesTheFunction) {
  start();
  // Functions come before their argument (the default of "Prefix Functions").
  item(form->functionsMenu(), "CeilingItem")->trigger();
  type("2.4=");
  EXPECT_EQ(value(), "3 ");
  EXPECT_EQ(form->eqn(), " Ceil 2.4=");
  item(form->functionsMenu(), "SignItem")->trigger();
  EXPECT_EQ(form->eqn(), " Ceil 2.4= Sign ");
  type("5z=");
  EXPECT_EQ(value(), "-1 ");
  type("d");
  EXPECT_TRUE(form->eqn().endsWith(" Rnd "));
  // The tools follow the functions.
  EXPECT_EQ(item(form->functionsMenu(), "DescStatsItem")->text(), "&Descriptive Statistics");
  EXPECT_EQ(item(form->functionsMenu(), "TimeBetweenItem")->text(), "Time &Between");
}

// Eleven results, 1 to 11, are entered. The history keeps the newest first, so 11 is at the front
// and 2 at the back, and 1 has been pushed out.
TEST_F(MainFormTest, HistoryKeepsTheTenMostRecentResults) {
  start();
  for (int i = 1; i <= 11; ++i) type(QString::number(i) + u'=');
  ASSERT_EQ(Preferences.historyValues.size(), 10u);
  EXPECT_EQ(Preferences.historyValues.front(), 11);
  EXPECT_EQ(Preferences.historyValues.back(), 2);

  HistoryMenu& menu = form->historyMenu();
  // The menu is rebuilt from historyValues on request, so its first action is the newest entry
  // with accelerator index 0.
  menu.buildHistoryMenu();
  QAction* newest = menu.actions().front();
  EXPECT_EQ(newest->text(), "&0) 11");
  type("a+");
  // The chosen entry is entered after the pending "+", and its equation text has four decimals.
  newest->trigger();
  EXPECT_EQ(form->eqn(), "+11.0000");
  EXPECT_EQ(value(), "11 ");
}

// The golden ratio shows three decimals in the display and four in the equation.
TEST_F(MainFormTest, ConstantsEnterTheirValueAndItsFixedText) {
  start();
  item(form->constantsMenu(), "GoldenRatioItem")->trigger();
  EXPECT_EQ(value(), "1.618 ");
  EXPECT_EQ(form->eqn(), "1.6180");
  // The text follows the decimal places; the engine keeps the whole value.
  type("a");
  // At four places the proton mass prints as all zeros, so the engine's own value is checked on
  // its own.
  item(form->constantsMenu(), "ProtonMassItem")->trigger();
  EXPECT_EQ(form->eqn(), "0.0000");
  EXPECT_NE(engine().asFloat(), 0);
}

// A custom constants file written before start() is read at startup. "Nothing=0" gets no item, so
// only Tax joins the fixed separator and Configure entry.
TEST_F(MainFormTest, CustomConstantsWithAValueGetAnItem) {
  // The folder must exist before the file can be written into it.
  QDir().mkpath(home.configHome() + QStringLiteral("/AbaconPro"));
  ASSERT_TRUE(writeCustomConstants(home.configHome() + QStringLiteral("/AbaconPro/customconsts.cfg"),
                                   {QStringLiteral("Tax=1,234.5"), QStringLiteral("Nothing=0")}));
  start();
  ConstantsMenu& menu = form->constantsMenu();
  QAction* tax = nullptr;
  for (QAction* a : menu.customMenu()->actions())
    if (a->text() == "Tax") tax = a;
  ASSERT_NE(tax, nullptr);
  // The Tax item, a separator and "&Configure...".
  EXPECT_EQ(menu.customMenu()->actions().size(), 3);
  tax->trigger();
  EXPECT_EQ(value(), "1,234.5 ");
  // The grouped value 1,234.5 keeps its comma in the display and loses it in the equation text.
  EXPECT_EQ(form->eqn(), "1234.5000");
}

// The text of the next message box, which is closed at once.
QString nextMessage(const std::function<void()>& action) {
  QString text;
  // Fires on the first pass of the event loop run by the action's modal box. It copies the label
  // named MsgLabel and closes the box so action() can return.
  QTimer::singleShot(0, [&text] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("MsgLabel"))) text = label->text();
      box->close();
    }
  });
  action();
  return text;
}

// Before any calculation the message reports no error. After 1/0 the display matches the engine's
// display string, and the message quotes getLastError.
TEST_F(MainFormTest, LastErrorNamesTheEnginesError) {
  start();
  QAction* lastError = item(form->informationMenu(), "LastErrorItem");
  EXPECT_TRUE(nextMessage([&] { lastError->trigger(); }).contains("No Error currently"));
  type("1/0=");
  EXPECT_EQ(value(), engine().getDisplayStr() + u' ');
  const QString message = nextMessage([&] { lastError->trigger(); });
  EXPECT_TRUE(message.contains("Last Error: " + engine().getLastError())) << message.toStdString();
  QStringList items;
  // The whole item list is compared in order, so adding or moving an Information item changes this
  // test.
  for (const QAction* item : form->informationMenu().actions()) items << item->text();
  EXPECT_EQ(items, (QStringList{"Last &Error", "&Readme", "&Keyboard Shortcuts", "&Check for Updates",
                                "&What's New", "&About"}));
}

}  // namespace
