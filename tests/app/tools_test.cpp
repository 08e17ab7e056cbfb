/*
 * Runs the calculator's tools through the real main window. ToolsTest starts the window in SetUp
 * and swaps the field error handler for one that collects messages in errors, putting the old
 * handler back in TearDown. withDialog arms the steps for the next modal dialog before opening it.
 * retype and enter then act through key events, so each field's own key handling runs. The tests
 * cover the Functions menu layout, key geometry, and the fractions, angle, hexadecimal, rounding
 * and expression tools.
 */
#include <QAction>
#include <QMenu>

#include "app/functions_menu.h"
#include "controls/base_edit.h"
#include "controls/field_errors.h"
#include "dialogs/dialogs_test_support.h"
#include "main_form_fixture.h"

namespace {

// The tools through the real window: the key or menu item opens the dialog, typing and Enter
// transfer, and the display and the paper show the result.
class ToolsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    // Every field error message is appended to errors instead of reaching the old handler, which
    // is kept for TearDown.
    oldHandler = setFieldErrorHandler([this](const QString& message) { errors << message; });
    start();
  }
  void TearDown() override {
    setFieldErrorHandler(oldHandler);
    MainFormTest::TearDown();
  }

  // Arms Act for the dialog that Open brings up, then runs Open.
  static void withDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& Act) {
    // Act is captured by value because the lambda runs later, while the dialog is open.
    onNextModal([Act](QDialog& dialog) {
      // Makes the dialog active, so focusWidget() and key clicks reach it.
      QApplication::setActiveWindow(&dialog);
      Act(dialog);
    });
    // Opening comes after arming, because the modal dialog blocks until Act closes it.
    open();
  }
  static void retype(QDialog& dialog, const char* name, const QString& text) {
    auto* field = dialog.findChild<BaseEdit*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    // Focus, select all and Delete clear the field through the keyboard before the new text is
    // typed.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  static void enter(QDialog& dialog) {
    QWidget* focus = QApplication::focusWidget();
    // Falls back to the dialog itself when no widget has focus.
    QTest::keyClick(focus ? focus : &dialog, Qt::Key_Return);
  }
  QAction* menuItem(const char* name) const {
    return form->functionsMenu().findChild<QAction*>(QString::fromLatin1(name));
  }
  bool paperHas(const QString& Line) const { return lines().contains(Line); }

  QStringList errors;
  FieldErrorHandler oldHandler;
};

TEST_F(ToolsTest, TheFunctionsMenuOffersTheToolsAfterASeparator) {
  const QList<QAction*> items = form->functionsMenu().actions();
  const qsizetype sign = items.indexOf(menuItem("SignItem"));
  ASSERT_GE(sign, 0);
  // At least four items must follow the sign item: a separator and three tools.
  ASSERT_GT(items.size(), sign + 4);
  EXPECT_TRUE(items[sign + 1]->isSeparator());
  EXPECT_EQ(items[sign + 2]->text(), "Fract&ions");
  EXPECT_EQ(items[sign + 3]->text(), "&Hexadecimal");
  EXPECT_EQ(items[sign + 4]->text(), "&Round to N Places...");
}

// Every key keeps its design size: the functions key used to stretch over the empty place of
// the angle key.
TEST_F(ToolsTest, TheToolKeysSitInTheirPlacesAndNoKeyStretches) {
  // The angle key sits in the E key's column on the zero key's row, at 35 × 30; the functions key
  // follows it at 45 wide.
  EXPECT_EQ(button("DMSBtn")->geometry(), QRect(button("EBtn")->x(), button("ZeroBtn")->y(), 35, 30));
  EXPECT_EQ(button("FunctionBtn")->geometry(),
            QRect(button("DMSBtn")->x() + 35, button("ZeroBtn")->y(), 45, 30));
  // The expression key is in the eighth column: 4 + 7 × 35 = 249.
  EXPECT_EQ(button("ExpressionBtn")->geometry(), QRect(4 + 7 * 35, button("SinBtn")->y(), 35, 30));
}

TEST_F(ToolsTest, FractionsTransferWritesTheFractionAndEntersItsValue) {
  type("1.75=");
  withDialog([&] { menuItem("FractionsItem")->trigger(); },
             [](QDialog& d) {
               // 1.75 is shown as the mixed fraction 1 3/4.
               EXPECT_EQ(d.findChild<BaseEdit*>("MixedFraction")->text(), "1 3/4");
               // 7/2 evaluates to 3.5, which is what the transfer enters.
               retype(d, "ImproperFraction", QStringLiteral("7/2"));
               enter(d);
             });
  EXPECT_EQ(engine().asFloat(), 3.5L);
  EXPECT_EQ(value(), "3.5 ");
  EXPECT_TRUE(paperHas(QStringLiteral("Fraction: 7/2"))) << lines().join(u'|').toStdString();
}

TEST_F(ToolsTest, AltDOpensTheAngleTool) {
  withDialog([&] { press(Qt::Key_D, Qt::AltModifier); },
             [](QDialog& d) {
               // 12 degrees 30 minutes is 12 + 30/60 = 12.5.
               retype(d, "DMSEdit", QStringLiteral("12 30"));
               enter(d);
             });
  EXPECT_EQ(engine().asFloat(), 12.5L);
  EXPECT_TRUE(lines().filter(QStringLiteral("DMS: 12° 30'")).size() == 1) << lines().join(u'|').toStdString();
}

TEST_F(ToolsTest, HexadecimalTransferAndCancel) {
  type("255=");
  withDialog([&] { menuItem("HexadecimalItem")->trigger(); }, [](QDialog& d) { enter(d); });
  // 255 is FF, padded to eight hex digits.
  EXPECT_TRUE(paperHas(QStringLiteral("Hex: 000000FF")));
  EXPECT_EQ(engine().asFloat(), 255);

  const QStringList before = lines();
  const QString eqn = form->eqn();
  withDialog([&] { menuItem("HexadecimalItem")->trigger(); },
             [](QDialog& d) {
               retype(d, "HexEdit", QStringLiteral("1"));
               // Escape in the edited field cancels the tool, so the change to 1 is not
               // transferred.
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
  EXPECT_EQ(lines(), before) << "a cancelled tool changes nothing";
  EXPECT_EQ(form->eqn(), eqn);
}

TEST_F(ToolsTest, RoundingRoundsTheValueItShows) {
  type("123.456=");
  const QString eqn = form->eqn();
  withDialog([&] { menuItem("RoundItem")->trigger(); },
             [](QDialog& d) {
               // Minus two places rounds to hundreds, so 123.456 becomes 100.
               retype(d, "RoundSE", QStringLiteral("-2"));
               enter(d);
             });
  EXPECT_EQ(engine().asFloat(), 100);
  EXPECT_EQ(form->rndDP(), -2);
  EXPECT_EQ(form->eqn(), eqn) << "rounding adds nothing to the running text";

  // An original value edited in the tool is what gets rounded.
  withDialog([&] { menuItem("RoundItem")->trigger(); },
             [](QDialog& d) {
               // 2.25 to one place gives 2.3, so a half rounds upward here rather than to the even
               // 2.2.
               retype(d, "FloatEdit", QStringLiteral("2.25"));
               retype(d, "RoundSE", QStringLiteral("1"));
               enter(d);
             });
  EXPECT_EQ(engine().asFloat(), 2.3L);

  withDialog([&] { menuItem("RoundItem")->trigger(); },
             [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(form->rndDP(), 0);
  EXPECT_EQ(engine().asFloat(), 2.3L);
}

TEST_F(ToolsTest, QEditsTheRunningTextAndEvaluatesIt) {
  type("2+3*");
  // The q key opens the expression tool on the running text.
  withDialog([&] { type("q"); },
             [](QDialog& d) {
               auto* field = d.findChild<BaseEdit*>("Expression");
               EXPECT_EQ(field->text(), "2+3") << "without the operator left hanging";
               QTest::keyClick(field, Qt::Key_End);
               QTest::keyClicks(field, QStringLiteral("*4"));
               enter(d);
             });
  // With precedence, 2+3*4 = 2 + 12 = 14.
  EXPECT_EQ(engine().asFloat(), 14);
  EXPECT_EQ(value(), "14 ");
  EXPECT_EQ(form->eqn(), "2+3*4");
  EXPECT_TRUE(paperHas(QStringLiteral("2+3*4")));
}

// An expression that cannot be evaluated leaves its error on the display and the paper; it
// used to enter a silent 0.
TEST_F(ToolsTest, AnExpressionThatFailsLeavesItsError) {
  withDialog([&] { type("q"); },
             [](QDialog& d) {
               // Nothing was typed before q, so the field starts empty and holds only this text.
               QTest::keyClicks(d.findChild<BaseEdit*>("Expression"), QStringLiteral("2+nonsense"));
               enter(d);
             });
  EXPECT_TRUE(value().startsWith(QStringLiteral("Error"))) << value().toStdString();
  const QStringList all = lines();
  ASSERT_GE(all.size(), 2);
  EXPECT_EQ(all[all.size() - 2], "2+nonsense");
  // The last paper line is the engine's paper error line, just under the failed expression.
  EXPECT_EQ(all.last(), engine().getName(ectPaperErrLine));
}

}  // namespace
