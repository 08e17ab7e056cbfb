#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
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
#include "test_support.h"

// A data module and a started main window on a scratch configuration folder and a screen of
// a chosen height. The window is closed (saving the preferences) before the folder goes, and
// the preference variables are back at their defaults afterwards.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    Preferences = PreferenceVariables{};
  }
  void TearDown() override {
    stop();
    Preferences = PreferenceVariables{};
  }

  // Creates the data module and the window and shows it, which runs the start-up.
  void start(int screenHeight = 900) {
    Preferences = PreferenceVariables{};
    dm = std::make_unique<GeneralDM>();
    form = std::make_unique<MainForm>(*dm);
    form->screenHeight = [screenHeight] { return screenHeight; };
    // Writing and printing go nowhere in tests.
    form->paper().trail().chooseSaveFileName = [](QWidget*) { return QString(); };
    form->paper().trail().choosePrinter = [](QPrinter&, QWidget*) { return false; };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Destroys the window (which saves everything) and the data module.
  void stop() {
    form.reset();
    dm.reset();
  }

  QString configFile() const {
    return home.configHome() + QStringLiteral("/AbaconPro/") + configNameFromLogin(loginName()) +
           QStringLiteral(".cfg");
  }
  void writeConfig(const QByteArray& text) const {
    testsupport::writeFile(configFile(), "[Defaults]\n" + text);
  }
  QString configText() const { return QString::fromUtf8(testsupport::readFile(configFile())); }

  // Keys go where the platform sends them: to the control that has the focus.
  QWidget* keyTarget() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == form.get() ? focus : form.get();
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyTarget(), key, modifiers);
  }
  void type(const QString& text) {
    for (QChar c : text) QTest::keyClick(keyTarget(), c.toLatin1());
  }

  CalcEngine& engine() const { return form->engine(); }
  QToolButton* button(const char* name) const { return form->keypad().button(QString::fromLatin1(name)); }
  QString value() const { return form->keypad().valueDisplay()->text(); }
  QString memory() const { return form->keypad().memoryDisplay()->text(); }
  PaperModel& roll() const { return form->paper().model(); }
  QStringList lines() const {
    QStringList all;
    for (qsizetype i = 0; i < roll().count(); ++i) all << roll().line(i);
    return all;
  }
  QString lastLine() const { return roll().line(roll().count() - 1); }

  testsupport::ScratchConfigHome home;
  std::unique_ptr<GeneralDM> dm;
  std::unique_ptr<MainForm> form;
};
