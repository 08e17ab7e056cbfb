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

TEST_F(EditTest, CtrlNMakesTheFieldNullAndTheFirstKeyStartsAValueAgain) {
  auto* Field = Make<TQorFloatEdit>();
  Field->SetAsFloat(7);
  int NullChanges = 0;
  Field->OnNullChange = [&](TQorBaseEdit*) { ++NullChanges; };
  QTest::keyClick(Field, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Field->Null());
  EXPECT_EQ(Field->text(), "");
  EXPECT_EQ(Field->placeholderText(), "<empty>") << "the null text is shown in place of a value";
  EXPECT_EQ(Field->FieldText(), "");
  QTest::keyClicks(Field, QStringLiteral("5"));
  EXPECT_FALSE(Field->Null());
  EXPECT_EQ(Field->text(), "5") << "not <empty>5";
  Leave();
  EXPECT_EQ(Field->AsFloat(), 5);
  EXPECT_EQ(NullChanges, 2);
}

TEST_F(EditTest, TheFormattersNullTextAndPastingIntoANullField) {
  TQorFormatter Formatter;
  Formatter.NullSettings().SetNullStr(QStringLiteral("n/a"));
  auto* Field = Make<TQorFloatEdit>();
  Field->SetFormatter(&Formatter);
  Field->ClearValue();
  EXPECT_EQ(Field->placeholderText(), "n/a");
  QApplication::clipboard()->setText(QStringLiteral("2.5"));
  QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(Field->Null());
  Leave();
  EXPECT_EQ(Field->AsFloat(), 2.5L);
}

TEST_F(EditTest, ReadOnlyFieldsIgnoreCtrlN) {
  auto* Field = Make<TQorFloatEdit>();
  Field->SetFieldReadOnly(true);
  QTest::keyClick(Field, Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(Field->Null());
}

// A window that loses the activation, or a menu that opens, is no leave: the value is not
// converted and OnExit does not run until the focus really moves to another control.
TEST_F(EditTest, OnlyAMoveToAnotherControlIsALeave) {
  auto* Field = Make<TQorFloatEdit>();
  int Exits = 0;
  Field->OnExit = [&](TQorBaseEdit*) { ++Exits; };
  QTest::keyClicks(Field, QStringLiteral("12"));

  QFocusEvent Deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Field, &Deactivated);
  QFocusEvent Popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(Field, &Popup);
  EXPECT_EQ(Exits, 0);
  EXPECT_EQ(Field->AsFloat(), 0);

  Leave();
  EXPECT_EQ(Exits, 1);
  EXPECT_EQ(Field->AsFloat(), 12);
}

// The error box of a leave takes the activation away from the window; that must not run the
// leave again (it would show a second box, and so on).
TEST_F(EditTest, AnErrorBoxDoesNotReenterTheLeave) {
  auto* Field = Make<TQorFloatEdit>();
  Field->BoundsChecking().Active = true;
  Field->BoundsChecking().UseException = true;
  int Boxes = 0;
  const TFieldErrorHandler Old = SetFieldErrorHandler([&](const QString&) {
    ++Boxes;
    QDialog Box(Window.get());
    QTimer::singleShot(0, &Box, [&Box] {
      QApplication::setActiveWindow(&Box);
      Box.accept();
    });
    Box.exec();
  });
  QTest::keyClicks(Field, QStringLiteral("500"));
  Leave();
  SetFieldErrorHandler(Old);
  EXPECT_EQ(Boxes, 1);
  EXPECT_EQ(Field->AsFloat(), 0) << "the refused value changes nothing";
  EXPECT_EQ(Field->text(), "0.0000");
}

TEST_F(EditTest, EnterAndEscFollowTheInputSettings) {
  TQorUICtrl UI;
  auto* Field = Make<TQorFloatEdit>();
  Field->SetUICtrl(&UI);
  int Exits = 0;
  Field->OnExit = [&](TQorBaseEdit*) { ++Exits; };

  Retype(Field, QStringLiteral("3"));
  QTest::keyClick(Field, Qt::Key_Return);
  EXPECT_TRUE(Field->hasFocus()) << "by default Enter only ends the key";
  EXPECT_EQ(Field->text(), "3");

  UI.InputSettings().SetEnterDoesExit(true);
  QTest::keyClick(Field, Qt::Key_Return);
  EXPECT_EQ(Field->text(), "3.0000") << "converted in place";
  EXPECT_EQ(Field->selectedText(), "3.0000");
  EXPECT_EQ(Exits, 0);

  UI.InputSettings().SetEscAsUndo(true);
  QTest::keyClicks(Field, QStringLiteral("9"));
  QTest::keyClick(Field, Qt::Key_Escape);
  EXPECT_EQ(Field->text(), "3.0000");

  UI.InputSettings().SetEnterAsTab(true);
  QTest::keyClick(Field, Qt::Key_Return);
  EXPECT_TRUE(Other->hasFocus());
  EXPECT_EQ(Exits, 1);
}

TEST_F(EditTest, BackgroundColourFollowsTheStateInItsOrder) {
  const QColor Window_ = QApplication::palette().color(QPalette::Base);
  const QColor Focus(0xFF, 0xFF, 0xE0), ReadOnly(0xF0, 0xFF, 0xFF), Hot(0x7F, 0xFF, 0xD4);
  const QColor Disabled = QApplication::palette().color(QPalette::Active, QPalette::Button);
  const struct {
    const char* Name;
    bool Focused, IsReadOnly, Enabled, Mouse;
    std::function<void(TQorColorSection&)> Set;
    QColor Expected;
  } Cases[] = {
      {"normal", false, false, true, false, {}, Window_},
      {"focused", true, false, true, false, {}, Focus},
      {"read-only beats focus", true, true, true, false, {}, ReadOnly},
      {"read-only of no colour gives way to focus", true, true, true, false,
       [](TQorColorSection& C) { C.SetReadOnlyColor(clNone); }, Focus},
      {"disabled beats read-only", false, true, false, false, {}, Disabled},
      {"disabled of no colour gives way to read-only", false, true, false, false,
       [](TQorColorSection& C) { C.SetDisabledColor(clNone); }, ReadOnly},
      {"clDefault is the state's own default", true, false, true, false,
       [](TQorColorSection& C) { C.SetFocusColor(clDefault); }, Focus},
      {"hot only with hot tracking", false, false, true, true, {}, Window_},
      {"hot", false, false, true, true, [](TQorColorSection& C) { C.SetShowHotTracking(true); }, Hot},
      {"normal of no colour is the window colour", false, false, true, false,
       [](TQorColorSection& C) { C.SetNormalColor(clNone); }, Window_},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TQorUICtrl UI;
    if (Case.Set) Case.Set(UI.ColorSettings());
    auto* Field = Make<TQorFloatEdit>();
    Field->SetUICtrl(&UI);
    Field->SetFieldReadOnly(Case.IsReadOnly);
    Field->setEnabled(Case.Enabled);
    if (!Case.Focused) Leave();
    if (Case.Mouse) {
      QEnterEvent Enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(Field, &Enter);
    }
    EXPECT_EQ(Field->palette().color(QPalette::Base), Case.Expected);
    delete Field;
  }
}

TEST_F(EditTest, OwnColourWithoutLookAndFeelAndSignColoursWithIt) {
  auto* Field = Make<TQorFloatEdit>();
  Field->SetColor(RGBColor(1, 2, 3));
  EXPECT_EQ(Field->palette().color(QPalette::Base), QColor(1, 2, 3));

  TQorUICtrl UI;
  UI.ColorSettings().SetShowSignDifference(true);
  Field->SetUICtrl(&UI);
  const QColor Ink = QApplication::palette().color(QPalette::Text);
  const struct {
    Extended Value;
    QColor Expected;
  } Cases[] = {{-2, QColor(0xFF, 0, 0)}, {2, QColor(0, 0, 0x80)}, {0, Ink}};
  for (const auto& Case : Cases) {
    Field->SetAsFloat(Case.Value);
    EXPECT_EQ(Field->palette().color(QPalette::Text), Case.Expected) << static_cast<double>(Case.Value);
  }
  int SignChanges = 0;
  Field->OnSignChange = [&](TQorBaseEdit*) { ++SignChanges; };
  Field->SetAsFloat(-1);
  Field->SetAsFloat(-5);
  EXPECT_EQ(SignChanges, 1);
}

TEST_F(EditTest, ALookAndFeelChangeRefreshesLinkedFieldsAndItsDestructionUnlinksThem) {
  auto* Field = Make<TQorFloatEdit>();
  {
    TQorUICtrl UI;
    Field->SetUICtrl(&UI);
    UI.ColorSettings().SetFocusColor(RGBColor(9, 8, 7));
    EXPECT_EQ(Field->palette().color(QPalette::Base), QColor(9, 8, 7));
  }
  EXPECT_EQ(Field->UICtrl(), nullptr);
  TQorFormatter Formatter;
  Field->SetFormatter(&Formatter);
  Field->SetAsFloat(1.5L);
  Formatter.FloatSettings().SetDecimalPlaces(1);
  EXPECT_EQ(Field->text(), "1.5") << "a formatter change shows the value anew";
}

TEST_F(EditTest, TextFieldTrimsOnLeaving) {
  auto* Field = Make<TQorEdit>();
  QTest::keyClicks(Field, QStringLiteral("  a b  "));
  Leave();
  EXPECT_EQ(Field->FieldText(), "  a b");
  Field->TrimLeading = true;
  Enter(Field);
  Leave();
  EXPECT_EQ(Field->FieldText(), "a b");
}

}  // namespace
