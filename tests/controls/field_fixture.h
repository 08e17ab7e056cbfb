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
  ErrorLog() : m_old(setFieldErrorHandler([this](const QString& message) { messages << message; })) {}
  ~ErrorLog() { setFieldErrorHandler(std::move(m_old)); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  QStringList messages;

 private:
  FieldErrorHandler m_old;
};

// An active window holding the field under test and a plain edit to move the focus to, with the
// regional settings pinned to "." and ",".
class FieldTest : public ::testing::Test {
 public:
  FieldTest() : pinned(FormatSettings{}) {
    window = std::make_unique<QWidget>();
    window->resize(320, 240);
    other = new QLineEdit(window.get());
    other->setObjectName(QStringLiteral("Other"));
    other->setGeometry(10, 200, 100, 24);
  }

  // A field of type T in the window, focused.
  template <typename T>
  T* make() {
    auto* field = new T(window.get());
    field->setObjectName(QStringLiteral("Field"));
    field->move(110, 60);
    field->show();
    show();
    field->setFocus(Qt::TabFocusReason);
    return field;
  }
  void show() {
    if (window->isVisible()) return;
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Moves the focus to the other control, as Tab does: the field is left.
  void leave() { other->setFocus(Qt::TabFocusReason); }
  void enter(QWidget* field) { field->setFocus(Qt::TabFocusReason); }
  // Replaces the field's text as the user would: select all, then type.
  static void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }

  testsupport::PinnedFormatSettings pinned;
  ErrorLog errors;
  std::unique_ptr<QWidget> window;
  QLineEdit* other;
};
