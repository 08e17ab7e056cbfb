#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"

namespace {

// A calculator linked to a direct INI store in a temporary folder.
class CalculatorStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Store.SetStorageType(stIniFile);
    Store.SetIniFile(Dir.filePath(QStringLiteral("calc.ini")));
    Store.SetIniSection(QStringLiteral("Main"));
    Calc.SetStoreCtrl(&Store);
    Calc.SetStoreSection(QStringLiteral("Calc"));
  }

  QTemporaryDir Dir;
  TQorStoreCtrl Store;
  TQorCalculator Calc;
};

TEST(Calculator, FreshComponent) {
  TQorCalculator Calc;
  EXPECT_EQ(Calc.Value(), 0);
  EXPECT_EQ(Calc.ValueDisplayed(), "0.0000") << "without a formatter the engine writes its four places";
  EXPECT_TRUE(Calc.GetRadians());
  EXPECT_EQ(Calc.GetDecimalPlaces(), 4);
  EXPECT_EQ(Calc.Title(), "Calculator");
  EXPECT_EQ(Calc.ExitHint(), "Exit and Transfer Result");
  EXPECT_EQ(Calc.CalcEngine().GetHistoryLength(), 1) << "the starting operand 0 has its paper line";
  EXPECT_EQ(Calc.CalcEngine().OperandN(), 0);
}

TEST_F(CalculatorStore, AngleModeRoundTripsAsRadiansOrDegrees) {
  struct Case {
    const char* Name;
    TQorAngleMode Saved;
    TQorAngleMode Loaded;
  } Cases[] = {{"radians", amRadians, amRadians},
               {"degrees", amDegrees, amDegrees},
               {"grads", amGradiants, amDegrees}};
  for (const Case& C : Cases) {
    Calc.CalcEngine().SetAngleMode(C.Saved);
    Calc.SaveToStore();
    Store.SetIniSection(QStringLiteral("Calc"));
    EXPECT_EQ(Store.ReadBoolean(QStringLiteral("Radians"), false), C.Saved == amRadians) << C.Name;
    Store.SetIniSection(QStringLiteral("Main"));
    Calc.CalcEngine().SetAngleMode(amRadians);
    Calc.LoadFromStore();
    EXPECT_EQ(Calc.CalcEngine().AngleMode(), C.Loaded) << C.Name;
  }
}

TEST_F(CalculatorStore, SettingsRoundTripInTheirOwnSectionAndTheStoreIsRestored) {
  TQorCalcEngine& E = Calc.CalcEngine();
  E.SetDecimalPlaces(7);
  E.SetPrecedence(false);
  E.SetPrefixFunctions(false);
  E.SetOperatorSameLine(true);
  E.SetBinaryPercent(true);
  Calc.SetMemory(12.5L);
  Calc.SetDisplayFont(QStringLiteral("Courier"));
  Calc.SetStayOnTop(true);
  Calc.SaveToStore();
  EXPECT_EQ(Store.IniSection(), "Main") << "the store's section is given back";

  TQorCalculator Other;
  Other.SetStoreCtrl(&Store);
  Other.SetStoreSection(QStringLiteral("Calc"));
  Other.LoadFromStore();
  const TQorCalcEngine& O = Other.CalcEngine();
  EXPECT_EQ(O.DecimalPlaces(), 7);
  EXPECT_FALSE(O.Precedence());
  EXPECT_FALSE(O.PrefixFunctions());
  EXPECT_TRUE(O.OperatorSameLine());
  EXPECT_TRUE(O.BinaryPercent());
  EXPECT_EQ(O.Memory(), 12.5L);
  EXPECT_EQ(Other.DisplayFont(), "Courier");
  EXPECT_TRUE(Other.StayOnTop());

  QFile File(Dir.filePath(QStringLiteral("calc.ini")));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QString Text = QString::fromUtf8(File.readAll());
  EXPECT_TRUE(Text.contains("[Calc]"));
  EXPECT_TRUE(Text.contains("Memory=12.5\n"));
  EXPECT_TRUE(Text.contains("Radians=1\n"));
}

TEST_F(CalculatorStore, UseMemoryOffLoadsZeroWhateverTheFileHolds) {
  Calc.SetMemory(42);
  Calc.SetLoadMemoryAtStart(false);
  Calc.SaveToStore();
  Calc.SetMemory(7);
  Calc.LoadFromStore();
  EXPECT_EQ(Calc.Memory(), 0);
}

TEST_F(CalculatorStore, DamagedDecimalPlacesKeepTheCurrentValue) {
  Store.SetIniSection(QStringLiteral("Calc"));
  Store.WriteInteger(QStringLiteral("Decimal Places"), 200);
  Store.SetIniSection(QStringLiteral("Main"));
  Calc.LoadFromStore();
  EXPECT_EQ(Calc.GetDecimalPlaces(), 4);
}

TEST(Calculator, NoStoreOrStoreOfNothingDoesNothing) {
  TQorCalculator Calc;
  Calc.SaveToStore();
  Calc.LoadFromStore();
  TQorStoreCtrl Store;
  Store.SetStorageType(stNone);
  Calc.SetStoreCtrl(&Store);
  Calc.CalcEngine().SetDecimalPlaces(2);
  Calc.LoadFromStore();
  EXPECT_EQ(Calc.GetDecimalPlaces(), 2);
}

TEST(Calculator, FormatterLinkFollowsTheComponent) {
  TQorCalculator Calc;
  {
    TQorFormatter Formatter;
    Formatter.FloatSettings().SetShowThousands(true);
    Calc.SetFormatter(&Formatter);
    Calc.SetFormatter(&Formatter);
    EXPECT_EQ(Calc.CalcEngine().Formatter(), &Formatter.GetFloatFormatter());
    Calc.SetValue(1234567);
    EXPECT_EQ(Calc.ValueDisplayed(), "1,234,567.0000");
  }
  EXPECT_EQ(Calc.Formatter(), nullptr) << "a destroyed formatter is let go";
  EXPECT_EQ(Calc.CalcEngine().Formatter(), nullptr);
  Calc.SetValue(1234567);
  EXPECT_EQ(Calc.ValueDisplayed(), "1234567.0000") << "still working without a formatter";
}

// The display formatter holds the decimal places: the engine shows what the formatter holds,
// whoever changes it, and setting the engine's places sets the formatter's.
TEST(Calculator, DecimalPlacesLiveInTheDisplayFormatter) {
  TQorCalculator Calc;
  TQorFormatter Formatter;
  Calc.SetFormatter(&Formatter);
  int Changes = 0;
  Calc.SetOnDecimalPlacesChange([&Changes](TQorCalcEngine*) { ++Changes; });
  Calc.SetValue(2.5L);
  Formatter.FloatSettings().SetDecimalPlaces(2);
  EXPECT_EQ(Calc.GetDecimalPlaces(), 2);
  EXPECT_EQ(Calc.ValueDisplayed(), "2.50");
  EXPECT_EQ(Changes, 1);
  Calc.SetDecimalPlaces(6);
  EXPECT_EQ(Formatter.FloatSettings().DecimalPlaces(), 6);
  Calc.SetDecimalPlaces(6);
  Formatter.FloatSettings().SetTrimTrailingZeroes(true);
  EXPECT_EQ(Changes, 2) << "only a change of places is one";
  Calc.SetFormatter(nullptr);
  EXPECT_EQ(Calc.GetDecimalPlaces(), 6) << "the last places stay when the formatter goes";
}

TEST(Calculator, ForwardsSettingsAndEvents) {
  TQorCalculator Calc;
  int Displays = 0;
  Calc.SetOnDisplayChange([&](TQorCalcEngine*) { ++Displays; });
  Calc.SetRadians(false);
  EXPECT_EQ(Calc.CalcEngine().AngleMode(), amDegrees);
  Calc.SetIgnoreError(true);
  EXPECT_TRUE(Calc.CalcEngine().IgnoreError());
  EXPECT_EQ(Calc.EvaluateStr(QStringLiteral("sin 30")), 0.5L);
  EXPECT_GT(Displays, 0);
  Calc.SetVariable(3, 2.5L);
  EXPECT_EQ(Calc.GetVariable(3), 2.5L);
  Calc.SetMemory(9);
  EXPECT_EQ(Calc.PopupMemory(), 9);
}

}  // namespace
