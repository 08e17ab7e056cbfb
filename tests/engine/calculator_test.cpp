#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "format/formatter_component.h"

namespace {

TEST(Calculator, FreshComponent) {
  TQorCalculator Calc;
  EXPECT_EQ(Calc.CalcEngine().GetAsFloat(), 0);
  EXPECT_EQ(Calc.CalcEngine().GetDisplayStr(), "0.0000")
      << "without a formatter the engine writes its four places";
  EXPECT_TRUE(Calc.GetRadians());
  EXPECT_EQ(Calc.GetDecimalPlaces(), 4);
  EXPECT_EQ(Calc.CalcEngine().GetHistoryLength(), 1) << "the starting operand 0 has its paper line";
  EXPECT_EQ(Calc.CalcEngine().OperandN(), 0);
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
    EXPECT_EQ(Calc.CalcEngine().GetDisplayStr(), "1,234,567.0000");
  }
  EXPECT_EQ(Calc.Formatter(), nullptr) << "a destroyed formatter is let go";
  EXPECT_EQ(Calc.CalcEngine().Formatter(), nullptr);
  Calc.SetValue(1234567);
  EXPECT_EQ(Calc.CalcEngine().GetDisplayStr(), "1234567.0000") << "still working without a formatter";
}

// The display formatter holds the decimal places: the engine shows what the formatter holds,
// whoever changes it, and setting the engine's places sets the formatter's.
TEST(Calculator, DecimalPlacesLiveInTheDisplayFormatter) {
  TQorCalculator Calc;
  TQorFormatter Formatter;
  Calc.SetFormatter(&Formatter);
  int Changes = 0;
  Calc.CalcEngine().OnDecimalPlacesChange = [&Changes](TQorCalcEngine*) { ++Changes; };
  Calc.SetValue(2.5L);
  Formatter.FloatSettings().SetDecimalPlaces(2);
  EXPECT_EQ(Calc.GetDecimalPlaces(), 2);
  EXPECT_EQ(Calc.CalcEngine().GetDisplayStr(), "2.50");
  EXPECT_EQ(Changes, 1);
  Calc.SetDecimalPlaces(6);
  EXPECT_EQ(Formatter.FloatSettings().DecimalPlaces(), 6);
  Calc.SetDecimalPlaces(6);
  Formatter.FloatSettings().SetTrimTrailingZeroes(true);
  EXPECT_EQ(Changes, 2) << "only a change of places is one";
  Calc.SetFormatter(nullptr);
  EXPECT_EQ(Calc.GetDecimalPlaces(), 6) << "the last places stay when the formatter goes";
}

TEST(Calculator, ForwardsSettings) {
  TQorCalculator Calc;
  Calc.SetRadians(false);
  EXPECT_EQ(Calc.CalcEngine().AngleMode(), amDegrees);
  EXPECT_EQ(Calc.EvaluateStr(QStringLiteral("sin 30")), 0.5L);
  Calc.SetMemory(9);
  EXPECT_EQ(Calc.CalcEngine().Memory(), 9);
}

}  // namespace
