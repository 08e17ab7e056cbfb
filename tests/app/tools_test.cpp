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
    OldHandler = SetFieldErrorHandler([this](const QString& Message) { Errors << Message; });
    Start();
  }
  void TearDown() override {
    SetFieldErrorHandler(OldHandler);
    MainFormTest::TearDown();
  }

  // Arms Act for the dialog that Open brings up, then runs Open.
  static void WithDialog(const std::function<void()>& Open, const std::function<void(QDialog&)>& Act) {
    OnNextModal([Act](QDialog& Dialog) {
      QApplication::setActiveWindow(&Dialog);
      Act(Dialog);
    });
    Open();
  }
  static void Retype(QDialog& Dialog, const char* Name, const QString& Text) {
    auto* Field = Dialog.findChild<TQorBaseEdit*>(QString::fromLatin1(Name));
    ASSERT_NE(Field, nullptr) << Name;
    Field->setFocus(Qt::TabFocusReason);
    Field->selectAll();
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Text);
  }
  static void Enter(QDialog& Dialog) {
    QWidget* Focus = QApplication::focusWidget();
    QTest::keyClick(Focus ? Focus : &Dialog, Qt::Key_Return);
  }
  QAction* MenuItem(const char* Name) const {
    return Form->FunctionsMenu().findChild<QAction*>(QString::fromLatin1(Name));
  }
  bool PaperHas(const QString& Line) const { return Lines().contains(Line); }

  QStringList Errors;
  TFieldErrorHandler OldHandler;
};

TEST_F(ToolsTest, TheFunctionsMenuOffersTheToolsAfterASeparator) {
  const QList<QAction*> Items = Form->FunctionsMenu().actions();
  const qsizetype Sign = Items.indexOf(MenuItem("SignItem"));
  ASSERT_GE(Sign, 0);
  ASSERT_GT(Items.size(), Sign + 4);
  EXPECT_TRUE(Items[Sign + 1]->isSeparator());
  EXPECT_EQ(Items[Sign + 2]->text(), "Fract&ions");
  EXPECT_EQ(Items[Sign + 3]->text(), "&Hexadecimal");
  EXPECT_EQ(Items[Sign + 4]->text(), "&Round to N Places...");
}

// Every key keeps its design size: the functions key used to stretch over the empty place of
// the angle key.
TEST_F(ToolsTest, TheToolKeysSitInTheirPlacesAndNoKeyStretches) {
  EXPECT_EQ(Button("DMSBtn")->geometry(), QRect(Button("EBtn")->x(), Button("ZeroBtn")->y(), 35, 30));
  EXPECT_EQ(Button("FunctionBtn")->geometry(),
            QRect(Button("DMSBtn")->x() + 35, Button("ZeroBtn")->y(), 45, 30));
  EXPECT_EQ(Button("ExpressionBtn")->geometry(), QRect(4 + 7 * 35, Button("SinBtn")->y(), 35, 30));
}

TEST_F(ToolsTest, FractionsTransferWritesTheFractionAndEntersItsValue) {
  Type("1.75=");
  WithDialog([&] { MenuItem("FractionsItem")->trigger(); },
             [](QDialog& D) {
               EXPECT_EQ(D.findChild<TQorBaseEdit*>("MixedFraction")->text(), "1 3/4");
               Retype(D, "ImproperFraction", QStringLiteral("7/2"));
               Enter(D);
             });
  EXPECT_EQ(Engine().AsFloat(), 3.5L);
  EXPECT_EQ(Value(), "3.5 ");
  EXPECT_TRUE(PaperHas(QStringLiteral("Fraction: 7/2"))) << Lines().join(u'|').toStdString();
}

TEST_F(ToolsTest, AltDOpensTheAngleTool) {
  WithDialog([&] { Press(Qt::Key_D, Qt::AltModifier); },
             [](QDialog& D) {
               Retype(D, "DMSEdit", QStringLiteral("12 30"));
               Enter(D);
             });
  EXPECT_EQ(Engine().AsFloat(), 12.5L);
  EXPECT_TRUE(Lines().filter(QStringLiteral("DMS: 12° 30'")).size() == 1) << Lines().join(u'|').toStdString();
}

TEST_F(ToolsTest, HexadecimalTransferAndCancel) {
  Type("255=");
  WithDialog([&] { MenuItem("HexadecimalItem")->trigger(); }, [](QDialog& D) { Enter(D); });
  EXPECT_TRUE(PaperHas(QStringLiteral("Hex: 000000FF")));
  EXPECT_EQ(Engine().AsFloat(), 255);

  const QStringList Before = Lines();
  const QString Eqn = Form->Eqn();
  WithDialog([&] { MenuItem("HexadecimalItem")->trigger(); },
             [](QDialog& D) {
               Retype(D, "HexEdit", QStringLiteral("1"));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
  EXPECT_EQ(Lines(), Before) << "a cancelled tool changes nothing";
  EXPECT_EQ(Form->Eqn(), Eqn);
}

TEST_F(ToolsTest, RoundingRoundsTheValueItShows) {
  Type("123.456=");
  const QString Eqn = Form->Eqn();
  WithDialog([&] { MenuItem("RoundItem")->trigger(); },
             [](QDialog& D) {
               Retype(D, "RoundSE", QStringLiteral("-2"));
               Enter(D);
             });
  EXPECT_EQ(Engine().AsFloat(), 100);
  EXPECT_EQ(Form->RndDP(), -2);
  EXPECT_EQ(Form->Eqn(), Eqn) << "rounding adds nothing to the running text";

  // An original value edited in the tool is what gets rounded.
  WithDialog([&] { MenuItem("RoundItem")->trigger(); },
             [](QDialog& D) {
               Retype(D, "FloatEdit", QStringLiteral("2.25"));
               Retype(D, "RoundSE", QStringLiteral("1"));
               Enter(D);
             });
  EXPECT_EQ(Engine().AsFloat(), 2.3L);

  WithDialog([&] { MenuItem("RoundItem")->trigger(); },
             [](QDialog& D) { QTest::keyClick(&D, Qt::Key_Escape); });
  EXPECT_EQ(Form->RndDP(), 0);
  EXPECT_EQ(Engine().AsFloat(), 2.3L);
}

TEST_F(ToolsTest, QEditsTheRunningTextAndEvaluatesIt) {
  Type("2+3*");
  WithDialog([&] { Type("q"); },
             [](QDialog& D) {
               auto* Field = D.findChild<TQorBaseEdit*>("Expression");
               EXPECT_EQ(Field->text(), "2+3") << "without the operator left hanging";
               QTest::keyClick(Field, Qt::Key_End);
               QTest::keyClicks(Field, QStringLiteral("*4"));
               Enter(D);
             });
  EXPECT_EQ(Engine().AsFloat(), 14);
  EXPECT_EQ(Value(), "14 ");
  EXPECT_EQ(Form->Eqn(), "2+3*4");
  EXPECT_TRUE(PaperHas(QStringLiteral("2+3*4")));
}

// An expression that cannot be evaluated leaves its error on the display and the paper; it
// used to enter a silent 0.
TEST_F(ToolsTest, AnExpressionThatFailsLeavesItsError) {
  WithDialog([&] { Type("q"); },
             [](QDialog& D) {
               QTest::keyClicks(D.findChild<TQorBaseEdit*>("Expression"), QStringLiteral("2+nonsense"));
               Enter(D);
             });
  EXPECT_TRUE(Value().startsWith(QStringLiteral("Error"))) << Value().toStdString();
  const QStringList All = Lines();
  ASSERT_GE(All.size(), 2);
  EXPECT_EQ(All[All.size() - 2], "2+nonsense");
  EXPECT_EQ(All.last(), Engine().GetName(ectPaperErrLine));
}

}  // namespace
