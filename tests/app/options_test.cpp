#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs/pref_form.h"
#include "app/dialogs/update_form.h"
#include "app/hint_ctrl.h"
#include "app/info_menu.h"
#include "controls/spin_edit.h"
#include "main_form_fixture.h"

namespace {

// Runs Act on the next modal window once its loop shows it, so that the test can work the dialog
// that the code under test waits on.
void OnNextModal(std::function<void(QWidget&)> Act) {
  auto* Poll = new QTimer(qApp);
  Poll->setInterval(5);
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Act] {
    QWidget* Window = QApplication::activeModalWidget();
    if (!Window || !Window->isVisible()) return;
    Poll->stop();
    Poll->deleteLater();
    Act(*Window);
  });
  Poll->start();
}

// Runs Act on the preferences dialog once it is up, then closes it with Done.
void OnPrefForm(std::function<void(TPrefForm&)> Act) {
  OnNextModal([Act](QWidget& Window) {
    auto* Form = dynamic_cast<TPrefForm*>(&Window);
    if (Form) Act(*Form);
    static_cast<QDialog&>(Window).accept();
  });
}

TEST_F(MainFormTest, OptionsKeyAndF10OpenThePreferences) {
  Start();
  QToolButton* Options = Form->Keypad().Button(QStringLiteral("OptionsBtn"));
  ASSERT_TRUE(Options);
  EXPECT_EQ(Options->geometry().left(),
            Form->Keypad().Button(QStringLiteral("ExpressionBtn"))->geometry().left())
      << "the last key of the third row";
  int Opened = 0;
  OnPrefForm([&](TPrefForm&) { ++Opened; });
  Options->click();
  OnPrefForm([&](TPrefForm&) { ++Opened; });
  Press(Qt::Key_F10);
  EXPECT_EQ(Opened, 2);
}

TEST_F(MainFormTest, PreferenceChangesReachTheWindowWhileTheDialogIsOpen) {
  Start();
  ASSERT_FALSE(qApp->styleSheet().contains("#AllClearBtn"));
  QString SheetWhileOpen;
  int FontWhileOpen = 0;
  OnPrefForm([&](TPrefForm& Prefs) {
    Prefs.findChild<QCheckBox*>(QStringLiteral("ColourACBtnCB"))->click();
    SheetWhileOpen = qApp->styleSheet();
    auto* Size = Prefs.findChild<TQorSpinEdit*>(QStringLiteral("DefSizeSE"));
    Size->SetAsInteger(15);
    Size->StepUp();
    FontWhileOpen = Form->font().pointSize();
    Prefs.findChild<QCheckBox*>(QStringLiteral("StayOnTopCB"))->click();
    auto* ShortPause = Prefs.findChild<TQorSpinEdit*>(QStringLiteral("ShortPauseSE"));
    ShortPause->SetAsInteger(350);
    ShortPause->StepUp();
    Prefs.findChild<QFontComboBox*>(QStringLiteral("HintFCB"))
        ->setCurrentFont(QFont(QStringLiteral("Serif")));
  });
  Press(Qt::Key_F10);
  EXPECT_TRUE(SheetWhileOpen.contains("#AllClearBtn")) << "the clear keys turn red in place, no restart";
  EXPECT_EQ(FontWhileOpen, 16);
  EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->Hints().ShortPause(), 400) << "one step of 50 up";
  EXPECT_TRUE(
      Form->Hints().BalloonText("x").startsWith("<div style=\"font-family:'" + Preferences.HintFontName))
      << "the balloon's title takes the hint font too";
}

TEST_F(MainFormTest, CheckForUpdatesOpensTheUpdateWindow) {
  Start();
  QAction* Item = Form->InformationMenu().findChild<QAction*>(QStringLiteral("CheckForUpdatesItem"));
  ASSERT_TRUE(Item);
  EXPECT_EQ(Item->text(), "&Check for Updates");
  QString Title;
  OnNextModal([&](QWidget& Window) {
    EXPECT_TRUE(dynamic_cast<TUpdateForm*>(&Window));
    Title = Window.windowTitle();
    EXPECT_TRUE(Window.findChild<QPushButton*>(QStringLiteral("CheckWebsiteBtn")));
    static_cast<QDialog&>(Window).accept();
  });
  Item->trigger();
  EXPECT_EQ(Title, "Check for Updates");
}

}  // namespace
