#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "app/keypad.h"
#include "app/main_form.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "engine/calculator.h"
#include "format/store_ctrl.h"

// A data module and a started main window on a scratch configuration folder and a screen of
// a chosen height. The window is closed (saving the preferences) before the folder goes, and
// the preference variables are back at their defaults afterwards.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Home.isValid());
    OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Home.path().toUtf8());
    Preferences = TPreferenceVariables{};
  }
  void TearDown() override {
    Stop();
    Preferences = TPreferenceVariables{};
    qputenv("XDG_CONFIG_HOME", OldConfig);
  }

  // Creates the data module and the window and shows it, which runs the start-up.
  void Start(int ScreenHeight = 900) {
    Preferences = TPreferenceVariables{};
    DM = std::make_unique<TGeneralDM>();
    Form = std::make_unique<TMainForm>(*DM);
    Form->ScreenHeight = [ScreenHeight] { return ScreenHeight; };
    // Writing and printing go nowhere in tests.
    Form->Paper().trail().ChooseSaveFileName = [](QWidget*) { return QString(); };
    Form->Paper().trail().ChoosePrinter = [](QPrinter&, QWidget*) { return false; };
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  // Destroys the window (which saves everything) and the data module.
  void Stop() {
    Form.reset();
    DM.reset();
  }

  QString ConfigFile() const {
    return Home.path() + QStringLiteral("/AbaconPro/") + ConfigNameFromLogin(LoginName()) +
           QStringLiteral(".cfg");
  }
  void WriteConfig(const QByteArray& Text) const {
    QDir().mkpath(Home.path() + QStringLiteral("/AbaconPro"));
    QFile File(ConfigFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Defaults]\n" + Text);
  }
  QString ConfigText() const {
    QFile File(ConfigFile());
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
  }

  // Keys go where the platform sends them: to the control that has the focus.
  QWidget* KeyTarget() const {
    QWidget* Focus = QApplication::focusWidget();
    return Focus && Focus->window() == Form.get() ? Focus : Form.get();
  }
  void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(), Key, Modifiers);
  }
  void Type(const QString& Text) {
    for (QChar C : Text) QTest::keyClick(KeyTarget(), C.toLatin1());
  }

  TQorCalcEngine& Engine() const { return Form->Engine(); }
  QToolButton* Button(const char* Name) const { return Form->Keypad().Button(QString::fromLatin1(Name)); }
  QString Value() const { return Form->Keypad().ValueDisplay()->text(); }
  QString Memory() const { return Form->Keypad().MemoryDisplay()->text(); }
  PaperModel& Roll() const { return Form->Paper().model(); }
  QStringList Lines() const {
    QStringList All;
    for (qsizetype i = 0; i < Roll().count(); ++i) All << Roll().line(i);
    return All;
  }
  QString LastLine() const { return Roll().line(Roll().count() - 1); }

  QTemporaryDir Home;
  QByteArray OldConfig;
  std::unique_ptr<TGeneralDM> DM;
  std::unique_ptr<TMainForm> Form;
};
