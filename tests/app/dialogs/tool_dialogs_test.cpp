#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "app/dialogs/dms_dlg.h"
#include "app/dialogs/expression_dlg.h"
#include "app/dialogs/fractions_dlg.h"
#include "app/dialogs/hexadecimal_dlg.h"
#include "app/dialogs/round_dlg.h"
#include "controls/field_errors.h"
#include "dialogs_test_support.h"
#include "format/formatter_component.h"
#include "test_support.h"

namespace {

// The shared objects of the dialogs, the regional settings pinned to "." and ",", and the
// messages of the error path.
class ToolDialogTest : public ::testing::Test {
 protected:
  ToolDialogTest()
      : Pinned(TFormatSettings{}),
        OldHandler(SetFieldErrorHandler([this](const QString& Message) { Errors << Message; })) {}
  ~ToolDialogTest() override { SetFieldErrorHandler(OldHandler); }

  // Runs Open (an entry routine) and, once its dialog is up, Act on it.
  bool Run(const std::function<bool()>& Open, const std::function<void(QDialog&)>& Act) {
    OnNextModal([Act](QDialog& Dialog) {
      QApplication::setActiveWindow(&Dialog);
      Act(Dialog);
    });
    return Open();
  }

  template <typename T = TQorBaseEdit>
  static T* Field(QDialog& Dialog, const char* Name) {
    return Dialog.findChild<T*>(QString::fromLatin1(Name));
  }
  static QString Shown(QDialog& Dialog, const char* Name) { return Field(Dialog, Name)->text(); }
  // Types into a field as the user would, replacing its text.
  static void Retype(QDialog& Dialog, const char* Name, const QString& Text) {
    TQorBaseEdit* Edit = Field(Dialog, Name);
    Edit->setFocus(Qt::TabFocusReason);
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
  }
  static void Key(QDialog& Dialog, Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QWidget* Focus = QApplication::focusWidget();
    QTest::keyClick(Focus && Focus->window() == &Dialog ? Focus : &Dialog, Key, Mods);
  }
  static void Click(QDialog& Dialog, const char* Name) {
    Dialog.findChild<QAbstractButton*>(QString::fromLatin1(Name))->click();
  }

  testsupport::PinnedFormatSettings Pinned;
  PreferencesGuard Guard;
  TQorFormatter Formatter;
  TToolLinks Links{&Formatter, nullptr};
  QStringList Errors;
  TFieldErrorHandler OldHandler;
};

TEST_F(ToolDialogTest, FractionsShowTheValueInThreeForms) {
  const struct {
    Extended Value;
    const char* Decimal;
    const char* Improper;
    const char* Mixed;
  } Cases[] = {
      {0, "0.0000", "0", "0"},
      {0.75L, "0.7500", "3/4", "3/4"},
      {1.75L, "1.7500", "7/4", "1 3/4"},
      {-0.25L, "-0.2500", "-1/4", "-1/4"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(static_cast<double>(Case.Value));
    Extended Value = Case.Value;
    QString Text = QStringLiteral("old");
    EXPECT_FALSE(Run([&] { return ShowFractionsDialog(Value, Text, Links); },
                     [&](QDialog& D) {
                       EXPECT_EQ(Shown(D, "DecimalValue"), Case.Decimal);
                       EXPECT_EQ(Shown(D, "ImproperFraction"), Case.Improper);
                       EXPECT_EQ(Shown(D, "MixedFraction"), Case.Mixed);
                       Key(D, Qt::Key_Escape);
                     }));
    EXPECT_EQ(Text, "") << "cancel clears the text";
    EXPECT_EQ(Value, Case.Value);
  }
}

TEST_F(ToolDialogTest, FractionsEditedThroughTheFieldsAndButtons) {
  const struct {
    const char* Name;
    std::function<void(QDialog&)> Act;
    Extended Value;
    const char* Text;
    QStringList Errors = {};
  } Cases[] = {
      {"a fraction typed, then Enter",
       [](QDialog& D) {
         Retype(D, "ImproperFraction", QStringLiteral("7/4"));
         Key(D, Qt::Key_Return);
       },
       1.75L, "7/4"},
      {"a decimal typed into the fraction",
       [](QDialog& D) {
         Retype(D, "ImproperFraction", QStringLiteral("0.5"));
         Key(D, Qt::Key_Return);
       },
       0.5L, "1/2"},
      {"reduced with Alt+R",
       [](QDialog& D) {
         Retype(D, "ImproperFraction", QStringLiteral("6/8"));
         Click(D, "UpdateBtn");
         EXPECT_EQ(Shown(D, "ImproperFraction"), "6/8");
         Key(D, Qt::Key_R, Qt::AltModifier);
         Key(D, Qt::Key_Return);
       },
       0.75L, "3/4"},
      {"a mixed fraction typed",
       [](QDialog& D) {
         Retype(D, "MixedFraction", QStringLiteral("1 1/2"));
         Key(D, Qt::Key_Tab);
         EXPECT_EQ(Shown(D, "ImproperFraction"), "3/2");
         Click(D, "ExitBtn");
       },
       1.5L, "3/2"},
      {"inverted with Alt+I",
       [](QDialog& D) {
         Retype(D, "ImproperFraction", QStringLiteral("-2/3"));
         Key(D, Qt::Key_I, Qt::AltModifier);
         Click(D, "ExitBtn");
       },
       -1.5L, "-3/2"},
      {"a decimal value typed",
       [](QDialog& D) {
         Retype(D, "DecimalValue", QStringLiteral("2.5"));
         Key(D, Qt::Key_Return);
       },
       2.5L, "5/2"},
      // Clear sets 0/1: an inverted zero (1/0) used to keep its denominator 0 and become 0/0.
      {"clear after inverting zero",
       [](QDialog& D) {
         Click(D, "InvertBtn");
         EXPECT_EQ(Shown(D, "ImproperFraction"), "1/0");
         Key(D, Qt::Key_L, Qt::AltModifier);
         Click(D, "ExitBtn");
       },
       0,
       "0",
       {"Division by Zero"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Errors.clear();
    Extended Value = 0;
    QString Text;
    EXPECT_TRUE(Run([&] { return ShowFractionsDialog(Value, Text, Links); }, Case.Act));
    EXPECT_EQ(Value, Case.Value);
    EXPECT_EQ(Text, Case.Text);
    EXPECT_EQ(Errors, Case.Errors);
  }
}

// A zero denominator has no value to hand back: the dialog says why and stays open.
TEST_F(ToolDialogTest, AFractionWithAZeroDenominatorIsNotTransferred) {
  Extended Value = 3;
  QString Text;
  EXPECT_FALSE(Run([&] { return ShowFractionsDialog(Value, Text, Links); },
                   [&](QDialog& D) {
                     Retype(D, "ImproperFraction", QStringLiteral("7/0"));
                     Key(D, Qt::Key_Return);
                     EXPECT_TRUE(D.isVisible());
                     EXPECT_EQ(Errors, QStringList{"Division by Zero"}) << "the leave reports it once";
                     EXPECT_EQ(Shown(D, "ImproperFraction"), "7/0");
                     Click(D, "ExitBtn");
                     EXPECT_TRUE(D.isVisible());
                     EXPECT_EQ(Errors.last(), "The fraction 7/0 has no value: its denominator is 0.");
                     Click(D, "CancelBtn");
                   }));
  EXPECT_EQ(Value, 3);
}

TEST_F(ToolDialogTest, AValueBeyondAToolOpensItWithAMessage) {
  const struct {
    const char* Name;
    std::function<bool(Extended&, QString&, const TToolLinks&)> Open;
    const char* FieldName;
    const char* Shown;
    const char* MessageStart;
  } Cases[] = {
      {"fraction", [](Extended& V, QString& T, const TToolLinks& L) { return ShowFractionsDialog(V, T, L); },
       "ImproperFraction", "0", "1.0000E+30 cannot be shown as a fraction"},
      {"angle", [](Extended& V, QString& T, const TToolLinks& L) { return ShowDMSDialog(V, T, L); },
       "DMSEdit", "0° 0' 0.0000\"", "1.0000E+30 cannot be shown in degrees"},
      {"hexadecimal",
       [](Extended& V, QString& T, const TToolLinks& L) { return ShowHexadecimalDialog(V, T, L); }, "HexEdit",
       "00000000", "1.0000E+30 is outside the 32-bit patterns"},
  };
  Formatter.FloatSettings().SetSciRange(true);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Errors.clear();
    Extended Value = 1E30L;
    QString Text;
    EXPECT_FALSE(Run([&] { return Case.Open(Value, Text, Links); },
                     [&](QDialog& D) {
                       QTest::qWait(1);
                       EXPECT_EQ(Shown(D, Case.FieldName), QString::fromUtf8(Case.Shown));
                       Key(D, Qt::Key_Escape);
                     }));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.front().startsWith(QString::fromLatin1(Case.MessageStart)))
        << Errors.front().toStdString();
  }
}

TEST_F(ToolDialogTest, DegreesMinutesAndSecondsFollowEachOther) {
  Extended Value = 12.5L;
  QString Text;
  EXPECT_TRUE(Run([&] { return ShowDMSDialog(Value, Text, Links); },
                  [&](QDialog& D) {
                    EXPECT_EQ(Shown(D, "DMSEdit"), "12° 30' 0.0000\"");
                    EXPECT_EQ(Shown(D, "DMEdit"), "12° 30.0000'");
                    EXPECT_EQ(Shown(D, "Degrees"), "12.5000°");
                    EXPECT_EQ(Shown(D, "Radians"), "0.2182");
                    Retype(D, "Degrees", QStringLiteral("12 deg 30 min 15 sec"));
                    Key(D, Qt::Key_Tab);
                    EXPECT_EQ(Shown(D, "DMSEdit"), "12° 30' 15.0000\"");
                    Key(D, Qt::Key_Return);
                  }));
  EXPECT_EQ(Text, "12° 30' 15.0000\"");
  EXPECT_NEAR(static_cast<double>(Value), 12.504166666666667, 1E-15);

  EXPECT_TRUE(Run([&] { return ShowDMSDialog(Value, Text, Links); },
                  [&](QDialog& D) {
                    Retype(D, "DMSEdit", QStringLiteral("90"));
                    Click(D, "RadiansItem");
                    Click(D, "ExitBtn");
                  }));
  EXPECT_EQ(Text, "90° 0' 0.0000\"(R)");
  EXPECT_NEAR(static_cast<double>(Value), 1.5707963267948966, 1E-15);
}

TEST_F(ToolDialogTest, HexadecimalReadsThePatternBothWays) {
  const struct {
    Extended Value;
    const char* Hex;
    const char* LWord;
    const char* Int;
  } Cases[] = {
      {255, "000000FF", "255", "255"}, {-1, "FFFFFFFF", "4294967295", "-1"}, {3.9L, "00000003", "3", "3"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Hex);
    Extended Value = Case.Value;
    QString Text;
    Run([&] { return ShowHexadecimalDialog(Value, Text, Links); },
        [&](QDialog& D) {
          EXPECT_EQ(Shown(D, "HexEdit"), Case.Hex);
          EXPECT_EQ(Shown(D, "LWordEdit"), Case.LWord);
          EXPECT_EQ(Shown(D, "IntEdit"), Case.Int);
          Key(D, Qt::Key_Escape);
        });
  }

  Extended Value = 0;
  QString Text;
  EXPECT_TRUE(Run([&] { return ShowHexadecimalDialog(Value, Text, Links); },
                  [&](QDialog& D) {
                    Retype(D, "IntEdit", QStringLiteral("-5"));
                    Key(D, Qt::Key_Tab);
                    EXPECT_EQ(Shown(D, "HexEdit"), "FFFFFFFB");
                    EXPECT_EQ(Shown(D, "LWordEdit"), "4294967291");
                    Retype(D, "HexEdit", QStringLiteral("80000000"));
                    Click(D, "IntegerItem");
                    Key(D, Qt::Key_Return);
                  }));
  EXPECT_EQ(Text, "80000000");
  EXPECT_EQ(Value, -2147483648.0L);
}

TEST_F(ToolDialogTest, RoundingPreviewsAndHandsBackThePlacesAndTheValue) {
  const struct {
    Extended Value;
    int Places;
    const char* Preview;
  } Cases[] = {{123.456L, 2, "123.46"},
               {123.456L, 0, "123"},
               {123.456L, -2, "100"},
               {123.456L, -3, "0"},
               {-123.456L, -1, "-120"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Places);
    Extended Value = Case.Value;
    int Places = 99;
    EXPECT_TRUE(Run([&] { return ShowRoundDialog(Value, Places, Links); },
                    [&](QDialog& D) {
                      Retype(D, "RoundSE", QString::number(Case.Places));
                      Key(D, Qt::Key_Return);
                    }));
    EXPECT_EQ(Places, Case.Places);
    EXPECT_EQ(Value, Case.Value);
  }

  Extended Value = 123.456L;
  int Places = 5;
  EXPECT_FALSE(Run([&] { return ShowRoundDialog(Value, Places, Links); },
                   [&](QDialog& D) {
                     EXPECT_EQ(Field<TQorSpinEdit>(D, "RoundSE")->AsInteger(), 4) << "the display's places";
                     EXPECT_EQ(Shown(D, "RoundEdit"), "123.4560");
                     auto* Spin = Field<TQorSpinEdit>(D, "RoundSE");
                     for (int i = 0; i < 30; ++i) Spin->StepDown();
                     EXPECT_EQ(Spin->AsInteger(), -18);
                     Spin->StepUp();
                     EXPECT_EQ(Shown(D, "RoundEdit"), "0");
                     // The value to round can be edited; the preview follows it.
                     Spin->SetAsInteger(1);
                     Retype(D, "FloatEdit", QStringLiteral("2.25"));
                     Click(D, "UpdateBtn");
                     EXPECT_EQ(Shown(D, "RoundEdit"), "2.3");
                     Key(D, Qt::Key_Escape);
                   }));
  EXPECT_EQ(Places, 0) << "cancel hands back no places";

  EXPECT_TRUE(Run([&] { return ShowRoundDialog(Value, Places, Links); },
                  [&](QDialog& D) {
                    Retype(D, "FloatEdit", QStringLiteral("2.25"));
                    Key(D, Qt::Key_Return);
                  }));
  EXPECT_EQ(Value, 2.25L) << "the edited value is the one to round";
}

TEST_F(ToolDialogTest, ExpressionIsEditedOrLeftAlone) {
  QString Text = QStringLiteral("2+3");
  EXPECT_FALSE(Run([&] { return ShowExpressionDialog(Text, Links); },
                   [&](QDialog& D) {
                     EXPECT_EQ(Shown(D, "Expression"), "2+3");
                     EXPECT_TRUE(Field(D, "Expression")->hasFocus());
                     QTest::keyClicks(Field(D, "Expression"), QStringLiteral("*4"));
                     Key(D, Qt::Key_Escape);
                   }));
  EXPECT_EQ(Text, "2+3");
  EXPECT_TRUE(Run([&] { return ShowExpressionDialog(Text, Links); },
                  [&](QDialog& D) {
                    QTest::keyClick(Field(D, "Expression"), Qt::Key_End);
                    QTest::keyClicks(Field(D, "Expression"), QStringLiteral("*4"));
                    Key(D, Qt::Key_Return);
                  }));
  EXPECT_EQ(Text, "2+3*4");
  EXPECT_TRUE(Run([&] { return ShowExpressionDialog(Text, Links); },
                  [&](QDialog& D) {
                    Key(D, Qt::Key_L, Qt::AltModifier);
                    Click(D, "ExitBtn");
                  }));
  EXPECT_EQ(Text, "");
}

}  // namespace
