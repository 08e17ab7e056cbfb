#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

#include "controls/field_errors.h"
#include "test_support.h"

// Collects what the fields report through the error path, for the life of the object.
class ErrorLog {
 public:
  ErrorLog() : FOld(SetFieldErrorHandler([this](const QString& Message) { Messages << Message; })) {}
  ~ErrorLog() { SetFieldErrorHandler(std::move(FOld)); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  QStringList Messages;

 private:
  TFieldErrorHandler FOld;
};

// An active window holding the field under test and a plain edit to move the focus to, with the
// regional settings pinned to "." and ",".
class FieldTest : public ::testing::Test {
 public:
  FieldTest() : Pinned(TFormatSettings{}) {
    Window = std::make_unique<QWidget>();
    Window->resize(320, 240);
    Other = new QLineEdit(Window.get());
    Other->setObjectName(QStringLiteral("Other"));
    Other->setGeometry(10, 200, 100, 24);
  }

  // A field of type T in the window, focused.
  template <typename T>
  T* Make() {
    auto* Field = new T(Window.get());
    Field->setObjectName(QStringLiteral("Field"));
    Field->move(110, 60);
    Field->show();
    Show();
    Field->setFocus(Qt::TabFocusReason);
    return Field;
  }
  void Show() {
    if (Window->isVisible()) return;
    Window->show();
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }
  // Moves the focus to the other control, as Tab does: the field is left.
  void Leave() { Other->setFocus(Qt::TabFocusReason); }
  void Enter(QWidget* Field) { Field->setFocus(Qt::TabFocusReason); }
  // Replaces the field's text as the user would: select all, then type.
  static void Retype(QLineEdit* Field, const QString& Text) {
    Field->selectAll();
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Text);
  }

  testsupport::PinnedFormatSettings Pinned;
  ErrorLog Errors;
  std::unique_ptr<QWidget> Window;
  QLineEdit* Other;
};
