/*
 * Exercises the fraction, degree, hexadecimal, rounding and expression tool dialogs through their
 * entry routines. Each entry routine runs a modal dialog and returns whether the user handed a
 * value back. run registers the test's actions with onNextModal, makes the dialog the active
 * window and returns the routine's result. The fixture pins number formatting to "." and "," and
 * installs a field error handler that collects messages into errors, then restores the previous
 * handler when the test ends. Keys go to the focused widget inside the dialog, so Enter, Esc, Tab
 * and Alt shortcuts behave as they do for a user.
 */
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
  // setFieldErrorHandler returns the handler it replaces; that handler is kept in oldHandler and
  // put back by the destructor. Members are initialised in declaration order, so errors exists
  // before the new handler can run.
  ToolDialogTest()
      : pinned(FormatSettings{}),
        oldHandler(setFieldErrorHandler([this](const QString& message) { errors << message; })) {}
  ~ToolDialogTest() override { setFieldErrorHandler(oldHandler); }

  // Runs Open (an entry routine) and, once its dialog is up, Act on it.
  bool run(const std::function<bool()>& open, const std::function<void(QDialog&)>& Act) {
    onNextModal([Act](QDialog& dialog) {
      // Activating the dialog lets keyboard focus and Alt shortcuts reach it while QTest sends
      // synthetic keys.
      QApplication::setActiveWindow(&dialog);
      Act(dialog);
    });
    // open() blocks inside the dialog's modal loop until Act closes the dialog, then returns the
    // dialog's verdict.
    return open();
  }

  template <typename t = BaseEdit>
  static t* field(QDialog& dialog, const char* name) {
    // Returns null when the dialog has no child of type t with that name.
    return dialog.findChild<t*>(QString::fromLatin1(name));
  }
  static QString shown(QDialog& dialog, const char* name) { return field(dialog, name)->text(); }
  // Types into a field as the user would, replacing its text.
  static void retype(QDialog& dialog, const char* name, const QString& text) {
    // The text is replaced through focus, select-all, Delete and typed keys rather than setText,
    // so the edit's own key and change handlers run.
    BaseEdit* edit = field(dialog, name);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static void key(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Keys go to the focused widget when it lies inside this dialog, and to the dialog itself
    // otherwise.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &dialog ? focus : &dialog, key, mods);
  }
  static void click(QDialog& dialog, const char* name) {
    dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
  }

  testsupport::PinnedFormatSettings pinned;
  PreferencesGuard guard;
  Formatter formatter;
  ToolLinks links{&formatter, nullptr};
  QStringList errors;
  FieldErrorHandler oldHandler;
};

// Each value must appear as a four-place decimal, an improper fraction and a mixed fraction, for
// example 1.75 as 7/4 and 1 3/4; negatives keep the sign on the whole fraction.
TEST_F(ToolDialogTest, FractionsShowTheValueInThreeForms) {
  const struct {
    Extended value;
    const char* decimal;
    const char* improper;
    const char* mixed;
  } cases[] = {
      {0, "0.0000", "0", "0"},
      {0.75L, "0.7500", "3/4", "3/4"},
      {1.75L, "1.7500", "7/4", "1 3/4"},
      {-0.25L, "-0.2500", "-1/4", "-1/4"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(static_cast<double>(Case.value));
    Extended value = Case.value;
    QString text = QStringLiteral("old");
    EXPECT_FALSE(run([&] { return showFractionsDialog(value, text, links); },
                     [&](QDialog& d) {
                       EXPECT_EQ(shown(d, "DecimalValue"), Case.decimal);
                       EXPECT_EQ(shown(d, "ImproperFraction"), Case.improper);
                       EXPECT_EQ(shown(d, "MixedFraction"), Case.mixed);
                       key(d, Qt::Key_Escape);
                     }));
    // Cancelling returns false, empties the text that was passed in, and leaves the value as it
    // was.
    EXPECT_EQ(text, "") << "cancel clears the text";
    EXPECT_EQ(value, Case.value);
  }
}

TEST_F(ToolDialogTest, FractionsEditedThroughTheFieldsAndButtons) {
  const struct {
    const char* name;
    std::function<void(QDialog&)> Act;
    Extended value;
    const char* text;
    // Most rows expect the error handler to stay silent.
    QStringList errors = {};
  } cases[] = {
      {"a fraction typed, then Enter",
       [](QDialog& d) {
         retype(d, "ImproperFraction", QStringLiteral("7/4"));
         // Enter and the ExitBtn both hand the value back; "0.5" typed into the fraction field is
         // converted and returned as 1/2.
         key(d, Qt::Key_Return);
       },
       1.75L, "7/4"},
      {"a decimal typed into the fraction",
       [](QDialog& d) {
         retype(d, "ImproperFraction", QStringLiteral("0.5"));
         key(d, Qt::Key_Return);
       },
       0.5L, "1/2"},
      {"reduced with Alt+R",
       [](QDialog& d) {
         retype(d, "ImproperFraction", QStringLiteral("6/8"));
         click(d, "UpdateBtn");
         // UpdateBtn evaluates the fraction without reducing it, so 6/8 stays as typed until Alt+R
         // reduces it to 3/4.
         EXPECT_EQ(shown(d, "ImproperFraction"), "6/8");
         key(d, Qt::Key_R, Qt::AltModifier);
         key(d, Qt::Key_Return);
       },
       0.75L, "3/4"},
      {"a mixed fraction typed",
       [](QDialog& d) {
         retype(d, "MixedFraction", QStringLiteral("1 1/2"));
         key(d, Qt::Key_Tab);
         // Leaving the mixed field with Tab rewrites the improper field: 1 1/2 becomes 3/2.
         EXPECT_EQ(shown(d, "ImproperFraction"), "3/2");
         click(d, "ExitBtn");
       },
       1.5L, "3/2"},
      {"inverted with Alt+I",
       [](QDialog& d) {
         retype(d, "ImproperFraction", QStringLiteral("-2/3"));
         key(d, Qt::Key_I, Qt::AltModifier);
         click(d, "ExitBtn");
       },
       -1.5L, "-3/2"},
      {"a decimal value typed",
       [](QDialog& d) {
         retype(d, "DecimalValue", QStringLiteral("2.5"));
         key(d, Qt::Key_Return);
       },
       2.5L, "5/2"},
      // Clear sets 0/1: an inverted zero (1/0) used to keep its denominator 0 and become 0/0.
      {"clear after inverting zero",
       [](QDialog& d) {
         // The dialog opens on 0 here, so inverting gives 1/0 and raises the one "Division by
         // Zero" message expected in this row; Alt+L then clears the field.
         click(d, "InvertBtn");
         EXPECT_EQ(shown(d, "ImproperFraction"), "1/0");
         key(d, Qt::Key_L, Qt::AltModifier);
         click(d, "ExitBtn");
       },
       0,
       "0",
       {"Division by Zero"}},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    errors.clear();
    // Every row opens the dialog on 0 with an empty text.
    Extended value = 0;
    QString text;
    EXPECT_TRUE(run([&] { return showFractionsDialog(value, text, links); }, Case.Act));
    EXPECT_EQ(value, Case.value);
    EXPECT_EQ(text, Case.text);
    EXPECT_EQ(errors, Case.errors);
  }
}

// A zero denominator has no value to hand back: the dialog says why and stays open.
TEST_F(ToolDialogTest, AFractionWithAZeroDenominatorIsNotTransferred) {
  Extended value = 3;
  QString text;
  EXPECT_FALSE(run([&] { return showFractionsDialog(value, text, links); },
                   [&](QDialog& d) {
                     retype(d, "ImproperFraction", QStringLiteral("7/0"));
                     key(d, Qt::Key_Return);
                     EXPECT_TRUE(d.isVisible());
                     // Leaving the field reports the zero denominator once; the Exit press below
                     // then adds a second, more specific message while the dialog stays open.
                     EXPECT_EQ(errors, QStringList{"Division by Zero"}) << "the leave reports it once";
                     EXPECT_EQ(shown(d, "ImproperFraction"), "7/0");
                     click(d, "ExitBtn");
                     EXPECT_TRUE(d.isVisible());
                     EXPECT_EQ(errors.last(), "The fraction 7/0 has no value: its denominator is 0.");
                     click(d, "CancelBtn");
                   }));
  // Only Cancel closes the dialog, so the value handed in is untouched.
  EXPECT_EQ(value, 3);
}

TEST_F(ToolDialogTest, AValueBeyondAToolOpensItWithAMessage) {
  const struct {
    const char* name;
    std::function<bool(Extended&, QString&, const ToolLinks&)> open;
    const char* fieldName;
    const char* shown;
    const char* messageStart;
  } cases[] = {
      {"fraction", [](Extended& v, QString& t, const ToolLinks& l) { return showFractionsDialog(v, t, l); },
       "ImproperFraction", "0", "1.0000E+30 cannot be shown as a fraction"},
      {"angle", [](Extended& v, QString& t, const ToolLinks& l) { return showDMSDialog(v, t, l); }, "DMSEdit",
       "0° 0' 0.0000\"", "1.0000E+30 cannot be shown in degrees"},
      {"hexadecimal",
       [](Extended& v, QString& t, const ToolLinks& l) { return showHexadecimalDialog(v, t, l); }, "HexEdit",
       "00000000", "1.0000E+30 is outside the 32-bit patterns"},
  };
  // The scientific range is turned on for the formatter, and each expected message begins with the
  // value in the form 1.0000E+30.
  formatter.floatSettings().setSciRange(true);
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    errors.clear();
    Extended value = 1E30L;
    QString text;
    EXPECT_FALSE(run([&] { return Case.open(value, text, links); },
                     [&](QDialog& d) {
                       // Lets pending events run, so the field shows its fallback text before it
                       // is read.
                       QTest::qWait(1);
                       EXPECT_EQ(shown(d, Case.fieldName), QString::fromUtf8(Case.shown));
                       key(d, Qt::Key_Escape);
                     }));
    // Exactly one message per tool: the value is reported once on opening, and the dialog falls
    // back to zero.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QString::fromLatin1(Case.messageStart)))
        << errors.front().toStdString();
  }
}

TEST_F(ToolDialogTest, DegreesMinutesAndSecondsFollowEachOther) {
  Extended value = 12.5L;
  QString text;
  EXPECT_TRUE(run([&] { return showDMSDialog(value, text, links); },
                  [&](QDialog& d) {
                    // 12.5 degrees reads as 12° 30' 0", as 12° 30.0000', and as 12.5 × π / 180 ≈
                    // 0.2182 radians.
                    EXPECT_EQ(shown(d, "DMSEdit"), "12° 30' 0.0000\"");
                    EXPECT_EQ(shown(d, "DMEdit"), "12° 30.0000'");
                    EXPECT_EQ(shown(d, "Degrees"), "12.5000°");
                    EXPECT_EQ(shown(d, "Radians"), "0.2182");
                    // The degree field accepts words: 12 + 30/60 + 15/3600 = 12.5041666…, which is
                    // the value checked after Enter.
                    retype(d, "Degrees", QStringLiteral("12 deg 30 min 15 sec"));
                    key(d, Qt::Key_Tab);
                    EXPECT_EQ(shown(d, "DMSEdit"), "12° 30' 15.0000\"");
                    key(d, Qt::Key_Return);
                  }));
  EXPECT_EQ(text, "12° 30' 15.0000\"");
  EXPECT_NEAR(static_cast<double>(value), 12.504166666666667, 1E-15);

  EXPECT_TRUE(run([&] { return showDMSDialog(value, text, links); },
                  [&](QDialog& d) {
                    // "90" is typed as degrees; with RadiansItem chosen, π/2 ≈ 1.5708 is handed
                    // back and the text gets an "(R)" suffix.
                    retype(d, "DMSEdit", QStringLiteral("90"));
                    click(d, "RadiansItem");
                    click(d, "ExitBtn");
                  }));
  EXPECT_EQ(text, "90° 0' 0.0000\"(R)");
  EXPECT_NEAR(static_cast<double>(value), 1.5707963267948966, 1E-15);
}

TEST_F(ToolDialogTest, HexadecimalReadsThePatternBothWays) {
  const struct {
    Extended value;
    const char* hex;
    const char* lWord;
    const char* intField;
  } cases[] = {
      {255, "000000FF", "255", "255"}, {-1, "FFFFFFFF", "4294967295", "-1"}, {3.9L, "00000003", "3", "3"}};
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.hex);
    Extended value = Case.value;
    QString text;
    run([&] { return showHexadecimalDialog(value, text, links); },
        [&](QDialog& d) {
          EXPECT_EQ(shown(d, "HexEdit"), Case.hex);
          EXPECT_EQ(shown(d, "LWordEdit"), Case.lWord);
          EXPECT_EQ(shown(d, "IntEdit"), Case.intField);
          key(d, Qt::Key_Escape);
        });
  }

  Extended value = 0;
  QString text;
  EXPECT_TRUE(run([&] { return showHexadecimalDialog(value, text, links); },
                  [&](QDialog& d) {
                    // -5 is FFFFFFFB in 32 bits, which is 4294967291 unsigned.
                    retype(d, "IntEdit", QStringLiteral("-5"));
                    key(d, Qt::Key_Tab);
                    EXPECT_EQ(shown(d, "HexEdit"), "FFFFFFFB");
                    EXPECT_EQ(shown(d, "LWordEdit"), "4294967291");
                    retype(d, "HexEdit", QStringLiteral("80000000"));
                    // With IntegerItem chosen, the pattern 80000000 is read as signed and handed
                    // back as -2147483648.
                    click(d, "IntegerItem");
                    key(d, Qt::Key_Return);
                  }));
  EXPECT_EQ(text, "80000000");
  EXPECT_EQ(value, -2147483648.0L);
}

TEST_F(ToolDialogTest, RoundingPreviewsAndHandsBackThePlacesAndTheValue) {
  const struct {
    Extended value;
    int places;
    const char* preview;
  } cases[] = {{123.456L, 2, "123.46"},
               {123.456L, 0, "123"},
               {123.456L, -2, "100"},
               {123.456L, -3, "0"},
               {-123.456L, -1, "-120"}};
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.places);
    Extended value = Case.value;
    int places = 99;
    EXPECT_TRUE(run([&] { return showRoundDialog(value, places, links); },
                    [&](QDialog& d) {
                      retype(d, "RoundSE", QString::number(Case.places));
                      key(d, Qt::Key_Return);
                    }));
    // The dialog returns the chosen places and leaves the value for the caller to round.
    EXPECT_EQ(places, Case.places);
    EXPECT_EQ(value, Case.value);
  }

  Extended value = 123.456L;
  int places = 5;
  EXPECT_FALSE(run([&] { return showRoundDialog(value, places, links); },
                   [&](QDialog& d) {
                     // The spin field opens on the display's four places, not the 5 passed in.
                     EXPECT_EQ(field<SpinEdit>(d, "RoundSE")->asInteger(), 4) << "the display's places";
                     EXPECT_EQ(shown(d, "RoundEdit"), "123.4560");
                     auto* spin = field<SpinEdit>(d, "RoundSE");
                     for (int i = 0; i < 30; ++i) spin->stepDown();
                     // Thirty steps down stop at -18, the spin field's lower bound; one step up to
                     // -17 still rounds 123.456 to 0.
                     EXPECT_EQ(spin->asInteger(), -18);
                     spin->stepUp();
                     EXPECT_EQ(shown(d, "RoundEdit"), "0");
                     // The value to round can be edited; the preview follows it.
                     spin->setAsInteger(1);
                     retype(d, "FloatEdit", QStringLiteral("2.25"));
                     click(d, "UpdateBtn");
                     // At one place, 2.25 previews as 2.3.
                     EXPECT_EQ(shown(d, "RoundEdit"), "2.3");
                     key(d, Qt::Key_Escape);
                   }));
  // Cancelling sets the places to 0.
  EXPECT_EQ(places, 0) << "cancel hands back no places";

  EXPECT_TRUE(run([&] { return showRoundDialog(value, places, links); },
                  [&](QDialog& d) {
                    retype(d, "FloatEdit", QStringLiteral("2.25"));
                    key(d, Qt::Key_Return);
                  }));
  // The dialog opens here with places 0 after the cancel, and Enter returns the edited 2.25 rather
  // than the 123.456 passed in.
  EXPECT_EQ(value, 2.25L) << "the edited value is the one to round";
}

TEST_F(ToolDialogTest, ExpressionIsEditedOrLeftAlone) {
  QString text = QStringLiteral("2+3");
  // The expression field has focus on opening; text typed before Esc is thrown away, so the
  // caller's text stays "2+3".
  EXPECT_FALSE(run([&] { return showExpressionDialog(text, links); },
                   [&](QDialog& d) {
                     EXPECT_EQ(shown(d, "Expression"), "2+3");
                     EXPECT_TRUE(field(d, "Expression")->hasFocus());
                     QTest::keyClicks(field(d, "Expression"), QStringLiteral("*4"));
                     key(d, Qt::Key_Escape);
                   }));
  EXPECT_EQ(text, "2+3");
  EXPECT_TRUE(run([&] { return showExpressionDialog(text, links); },
                  [&](QDialog& d) {
                    // End moves the cursor past the existing text, so the typed "*4" is appended,
                    // giving "2+3*4".
                    QTest::keyClick(field(d, "Expression"), Qt::Key_End);
                    QTest::keyClicks(field(d, "Expression"), QStringLiteral("*4"));
                    key(d, Qt::Key_Return);
                  }));
  EXPECT_EQ(text, "2+3*4");
  EXPECT_TRUE(run([&] { return showExpressionDialog(text, links); },
                  [&](QDialog& d) {
                    // Alt+L clears the field, and the ExitBtn then hands back the empty expression
                    // with a true result.
                    key(d, Qt::Key_L, Qt::AltModifier);
                    click(d, "ExitBtn");
                  }));
  EXPECT_EQ(text, "");
}

}  // namespace
