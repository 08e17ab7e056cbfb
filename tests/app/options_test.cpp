/*
 * Tests the Options key, F10 and Check for Updates, each of which opens a modal dialog.
 * onNextModal registers a callback for the next dialog before the action that opens it. The
 * callback inspects or edits the dialog, then accepts it so the action returns. The preferences
 * test reads the main window's state from inside the callback, which shows that each change
 * applies while the dialog is still open.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QPushButton>

#include "app/dialogs/pref_form.h"
#include "app/dialogs/update_form.h"
#include "app/hint_ctrl.h"
#include "app/info_menu.h"
#include "controls/spin_edit.h"
#include "gui_test_support.h"
#include "main_form_fixture.h"

namespace {

using testsupport::onNextModal;

// Runs Act on the preferences dialog once it is up, then closes it with Done.
void onPrefForm(std::function<void(PrefForm&)> Act) {
  // The window is accepted whether or not it is a PrefForm, so the action that opened it returns
  // in both cases.
  onNextModal([Act](QDialog& window) {
    auto* form = dynamic_cast<PrefForm*>(&window);
    if (form) Act(*form);
    window.accept();
  });
}

// The Options key must line up with ExpressionBtn. Each opening needs its own onPrefForm, because
// a callback serves only the next dialog, so opened reaches 2 only if both the click and F10 open
// the preferences.
TEST_F(MainFormTest, OptionsKeyAndF10OpenThePreferences) {
  start();
  QToolButton* options = form->keypad().button(QStringLiteral("OptionsBtn"));
  ASSERT_TRUE(options);
  EXPECT_EQ(options->geometry().left(),
            form->keypad().button(QStringLiteral("ExpressionBtn"))->geometry().left())
      << "the last key of the third row";
  int opened = 0;
  onPrefForm([&](PrefForm&) { ++opened; });
  options->click();
  onPrefForm([&](PrefForm&) { ++opened; });
  press(Qt::Key_F10);
  EXPECT_EQ(opened, 2);
}

// The font size is set to 15 and stepped once, so the window font reads 16 while the dialog is up.
// The short pause goes from 350 to 400 the same way. Stay on top, the red clear keys and the hint
// font are also switched.
TEST_F(MainFormTest, PreferenceChangesReachTheWindowWhileTheDialogIsOpen) {
  start();
  // This is checked first, so finding the rule later proves the checkbox click added it.
  ASSERT_FALSE(qApp->styleSheet().contains("#AllClearBtn"));
  QString sheetWhileOpen;
  int fontWhileOpen = 0;
  onPrefForm([&](PrefForm& prefs) {
    prefs.findChild<QCheckBox*>(QStringLiteral("ColourACBtnCB"))->click();
    sheetWhileOpen = qApp->styleSheet();
    auto* size = prefs.findChild<SpinEdit*>(QStringLiteral("DefSizeSE"));
    size->setAsInteger(15);
    size->stepUp();
    fontWhileOpen = form->font().pointSize();
    prefs.findChild<QCheckBox*>(QStringLiteral("StayOnTopCB"))->click();
    auto* shortPause = prefs.findChild<SpinEdit*>(QStringLiteral("ShortPauseSE"));
    shortPause->setAsInteger(350);
    shortPause->stepUp();
    prefs.findChild<QFontComboBox*>(QStringLiteral("HintFCB"))
        ->setCurrentFont(QFont(QStringLiteral("Serif")));
  });
  press(Qt::Key_F10);
  EXPECT_TRUE(sheetWhileOpen.contains("#AllClearBtn")) << "the clear keys turn red in place, no restart";
  EXPECT_EQ(fontWhileOpen, 16);
  // Qt hides a widget when its window flags change, so isVisible confirms the window was shown
  // again after stay-on-top was turned on.
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->hints().shortPause(), 400) << "one step of 50 up";
  EXPECT_TRUE(
      form->hints().balloonText("x").startsWith("<div style=\"font-family:'" + Preferences.hintFontName))
      << "the balloon's title takes the hint font too";
}

TEST_F(MainFormTest, CheckForUpdatesOpensTheUpdateWindow) {
  start();
  // The item is looked up directly on the Information menu by its object name.
  QAction* item = form->informationMenu().findChild<QAction*>(QStringLiteral("CheckForUpdatesItem"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "&Check for Updates");
  QString title;
  // Only the dialog's type, title and CheckWebsiteBtn are checked before it is accepted.
  onNextModal([&](QDialog& window) {
    EXPECT_TRUE(dynamic_cast<UpdateForm*>(&window));
    title = window.windowTitle();
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("CheckWebsiteBtn")));
    window.accept();
  });
  item->trigger();
  EXPECT_EQ(title, "Check for Updates");
}

}  // namespace
