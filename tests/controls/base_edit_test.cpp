/*
 * Drives float and text edit fields with real key and focus events in the FieldTest window. The
 * tests check the null state, the leave that turns typed text into the value, how Enter and Esc
 * react under a UICtrl's input settings, and the background and text colours. The onExit,
 * onNullChange and onSignChange callbacks are counted to check how often they fire. A UICtrl or
 * Formatter is attached by pointer, so each test keeps it alive while the link is needed, and one
 * test destroys a UICtrl to check that the field drops it.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTimer>

#include "controls/base_edit.h"
#include "controls/numeric_edits.h"
#include "controls/ui_ctrl.h"
#include "field_fixture.h"
#include "format/formatter_component.h"

namespace {

using EditTest = FieldTest;

// Ctrl+N clears the value to null and shows the null text only as the placeholder. The first typed
// key starts a fresh value, so onNullChange fires twice: once into null and once out of it.
TEST_F(EditTest, CtrlNMakesTheFieldNullAndTheFirstKeyStartsAValueAgain) {
  auto* field = make<FloatEdit>();
  field->setAsFloat(7);
  int nullChanges = 0;
  field->onNullChange = [&](BaseEdit*) { ++nullChanges; };
  QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(field->null());
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->placeholderText(), "<empty>") << "the null text is shown in place of a value";
  EXPECT_EQ(field->fieldText(), "");
  QTest::keyClicks(field, QStringLiteral("5"));
  EXPECT_FALSE(field->null());
  EXPECT_EQ(field->text(), "5") << "not <empty>5";
  leave();
  // The typed text becomes the value only once the field is left.
  EXPECT_EQ(field->asFloat(), 5);
  EXPECT_EQ(nullChanges, 2);
}

TEST_F(EditTest, TheFormattersNullTextAndPastingIntoANullField) {
  Formatter formatter;
  formatter.nullSettings().setNullStr(QStringLiteral("n/a"));
  auto* field = make<FloatEdit>();
  field->setFormatter(&formatter);
  // clearValue leaves the field null, so the formatter's own null string appears as the
  // placeholder.
  field->clearValue();
  EXPECT_EQ(field->placeholderText(), "n/a");
  QApplication::clipboard()->setText(QStringLiteral("2.5"));
  // A paste ends the null state just as typing does.
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(field->null());
  leave();
  EXPECT_EQ(field->asFloat(), 2.5L);
}

TEST_F(EditTest, ReadOnlyFieldsIgnoreCtrlN) {
  auto* field = make<FloatEdit>();
  field->setFieldReadOnly(true);
  QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(field->null());
}

// A window that loses the activation, or a menu that opens, is no leave: the value is not
// converted and onExit does not run until the focus really moves to another control.
TEST_F(EditTest, OnlyAMoveToAnotherControlIsALeave) {
  auto* field = make<FloatEdit>();
  int exits = 0;
  field->onExit = [&](BaseEdit*) { ++exits; };
  QTest::keyClicks(field, QStringLiteral("12"));

  QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field, &deactivated);
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  // Neither focus-out reason counts as a leave, so the typed 12 is not converted yet and asFloat
  // still reads 0.
  QApplication::sendEvent(field, &popup);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(field->asFloat(), 0);

  leave();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(field->asFloat(), 12);
}

// The error box of a leave takes the activation away from the window; that must not run the
// leave again (it would show a second box, and so on).
TEST_F(EditTest, AnErrorBoxDoesNotReenterTheLeave) {
  auto* field = make<FloatEdit>();
  // With bounds active and useException set, the test expects 500 to be refused through the field
  // error handler rather than forced into range.
  field->boundsChecking().active = true;
  field->boundsChecking().useException = true;
  int boxes = 0;
  // The handler opens a modal dialog that takes the activation and then closes itself from a zero
  // timer, which pulls the activation off the window in the middle of the leave.
  const FieldErrorHandler old = setFieldErrorHandler([&](const QString&) {
    ++boxes;
    QDialog box(window.get());
    QTimer::singleShot(0, &box, [&box] {
      QApplication::setActiveWindow(&box);
      box.accept();
    });
    box.exec();
  });
  QTest::keyClicks(field, QStringLiteral("500"));
  leave();
  // The handler saved here is the one the fixture's ErrorLog installed.
  setFieldErrorHandler(old);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(field->asFloat(), 0) << "the refused value changes nothing";
  // After the refusal, the old value 0 is shown again in its four-decimal form.
  EXPECT_EQ(field->text(), "0.0000");
}

TEST_F(EditTest, EnterAndEscFollowTheInputSettings) {
  UICtrl ui;
  auto* field = make<FloatEdit>();
  field->setUICtrl(&ui);
  int exits = 0;
  field->onExit = [&](BaseEdit*) { ++exits; };

  // By default, Return leaves both the raw text and the focus as they are.
  retype(field, QStringLiteral("3"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(field->hasFocus()) << "by default Enter only ends the key";
  EXPECT_EQ(field->text(), "3");

  // With enterDoesExit, the text is converted in place and selected, but the focus stays, so
  // onExit does not run.
  ui.inputSettings().setEnterDoesExit(true);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->text(), "3.0000") << "converted in place";
  EXPECT_EQ(field->selectedText(), "3.0000");
  EXPECT_EQ(exits, 0);

  // With escAsUndo, Esc takes back the 9 typed after the conversion and returns the text to
  // 3.0000.
  ui.inputSettings().setEscAsUndo(true);
  QTest::keyClicks(field, QStringLiteral("9"));
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), "3.0000");

  // enterAsTab moves the focus on as Tab does, which is a real leave, so onExit runs once.
  ui.inputSettings().setEnterAsTab(true);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(exits, 1);
}

TEST_F(EditTest, BackgroundColourFollowsTheStateInItsOrder) {
  // Each case builds its own UICtrl and field. Disabled beats read-only, and read-only beats
  // focus. A state whose colour is clNone gives way to the next state down, and clDefault keeps
  // the state's own default. A normal colour of clNone shows the palette's Base colour.
  const QColor window_ = QApplication::palette().color(QPalette::Base);
  const QColor focus(0xFF, 0xFF, 0xE0), readOnly(0xF0, 0xFF, 0xFF), hot(0x7F, 0xFF, 0xD4);
  const QColor disabled = QApplication::palette().color(QPalette::Active, QPalette::Button);
  const struct {
    const char* name;
    bool focused, isReadOnly, enabled, mouse;
    std::function<void(ColorSection&)> set;
    QColor expected;
  } cases[] = {
      {"normal", false, false, true, false, {}, window_},
      {"focused", true, false, true, false, {}, focus},
      {"read-only beats focus", true, true, true, false, {}, readOnly},
      {"read-only of no colour gives way to focus", true, true, true, false,
       [](ColorSection& c) { c.setReadOnlyColor(clNone); }, focus},
      {"disabled beats read-only", false, true, false, false, {}, disabled},
      {"disabled of no colour gives way to read-only", false, true, false, false,
       [](ColorSection& c) { c.setDisabledColor(clNone); }, readOnly},
      {"clDefault is the state's own default", true, false, true, false,
       [](ColorSection& c) { c.setFocusColor(clDefault); }, focus},
      {"hot only with hot tracking", false, false, true, true, {}, window_},
      {"hot", false, false, true, true, [](ColorSection& c) { c.setShowHotTracking(true); }, hot},
      {"normal of no colour is the window colour", false, false, true, false,
       [](ColorSection& c) { c.setNormalColor(clNone); }, window_},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    UICtrl ui;
    if (Case.set) Case.set(ui.colorSettings());
    auto* field = make<FloatEdit>();
    field->setUICtrl(&ui);
    field->setFieldReadOnly(Case.isReadOnly);
    field->setEnabled(Case.enabled);
    // make leaves the field focused, so the unfocused cases move the focus away first.
    if (!Case.focused) leave();
    if (Case.mouse) {
      // An enter event stands for the mouse over the field. It colours the field hot only when hot
      // tracking is on.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(field, &enter);
    }
    EXPECT_EQ(field->palette().color(QPalette::Base), Case.expected);
    // Each case's field is deleted before the next one is made in the same window.
    delete field;
  }
}

TEST_F(EditTest, OwnColourWithoutLookAndFeelAndSignColoursWithIt) {
  auto* field = make<FloatEdit>();
  // Without a UICtrl, the field's own colour is the background.
  field->setColor(rgbColor(1, 2, 3));
  EXPECT_EQ(field->palette().color(QPalette::Base), QColor(1, 2, 3));

  UICtrl ui;
  ui.colorSettings().setShowSignDifference(true);
  field->setUICtrl(&ui);
  const QColor ink = QApplication::palette().color(QPalette::Text);
  const struct {
    Extended value;
    QColor expected;
  } cases[] = {{-2, QColor(0xFF, 0, 0)}, {2, QColor(0, 0, 0x80)}, {0, ink}};
  for (const auto& Case : cases) {
    field->setAsFloat(Case.value);
    EXPECT_EQ(field->palette().color(QPalette::Text), Case.expected) << static_cast<double>(Case.value);
  }
  int signChanges = 0;
  field->onSignChange = [&](BaseEdit*) { ++signChanges; };
  // Only changes of sign count. From the last case's 0 to -1 fires once, and -1 to -5 does not
  // fire.
  field->setAsFloat(-1);
  field->setAsFloat(-5);
  EXPECT_EQ(signChanges, 1);
}

TEST_F(EditTest, ALookAndFeelChangeRefreshesLinkedFieldsAndItsDestructionUnlinksThem) {
  auto* field = make<FloatEdit>();
  {
    UICtrl ui;
    field->setUICtrl(&ui);
    ui.colorSettings().setFocusColor(rgbColor(9, 8, 7));
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(9, 8, 7));
  }
  EXPECT_EQ(field->uiCtrl(), nullptr);
  Formatter formatter;
  field->setFormatter(&formatter);
  field->setAsFloat(1.5L);
  // A change to the attached formatter's decimal places redraws the value at once, so 1.5 shows
  // with one decimal.
  formatter.floatSettings().setDecimalPlaces(1);
  EXPECT_EQ(field->text(), "1.5") << "a formatter change shows the value anew";
}

TEST_F(EditTest, TextFieldTrimsOnLeaving) {
  auto* field = make<Edit>();
  QTest::keyClicks(field, QStringLiteral("  a b  "));
  leave();
  // By default only the trailing blanks are dropped on leaving; trimLeading drops the leading ones
  // too.
  EXPECT_EQ(field->fieldText(), "  a b");
  field->trimLeading = true;
  enter(field);
  leave();
  EXPECT_EQ(field->fieldText(), "a b");
}

}  // namespace
