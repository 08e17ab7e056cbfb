/*
 * Tests the Calculator component through the CalcEngine it owns. It checks the defaults of a fresh
 * component and how linking a Formatter hands the engine that formatter's float formatter. It
 * checks that the link is dropped when the formatter is destroyed. Decimal places are kept in the
 * display formatter, with the engine's change callback firing only on a real change. Angle mode
 * and memory are forwarded to the engine.
 */
#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "format/formatter_component.h"

namespace {

TEST(Calculator, FreshComponent) {
  Calculator calc;
  EXPECT_EQ(calc.calcEngine().getAsFloat(), 0);
  EXPECT_EQ(calc.calcEngine().getDisplayStr(), "0.0000")
      << "without a formatter the engine writes its four places";
  EXPECT_TRUE(calc.getRadians());
  EXPECT_EQ(calc.getDecimalPlaces(), 4);
  EXPECT_EQ(calc.calcEngine().getHistoryLength(), 1) << "the starting operand 0 has its paper line";
  EXPECT_EQ(calc.calcEngine().operandN(), 0);
}

TEST(Calculator, FormatterLinkFollowsTheComponent) {
  Calculator calc;
  {
    Formatter formatter;
    formatter.floatSettings().setShowThousands(true);
    calc.setFormatter(&formatter);
    // Setting the same formatter a second time is allowed, and the link must stay as the first
    // call made it.
    calc.setFormatter(&formatter);
    EXPECT_EQ(calc.calcEngine().formatter(), &formatter.getFloatFormatter());
    calc.setValue(1234567);
    EXPECT_EQ(calc.calcEngine().getDisplayStr(), "1,234,567.0000");
  }
  EXPECT_EQ(calc.formatter(), nullptr) << "a destroyed formatter is let go";
  EXPECT_EQ(calc.calcEngine().formatter(), nullptr);
  calc.setValue(1234567);
  EXPECT_EQ(calc.calcEngine().getDisplayStr(), "1234567.0000") << "still working without a formatter";
}

// The display formatter holds the decimal places: the engine shows what the formatter holds,
// whoever changes it, and setting the engine's places sets the formatter's.
TEST(Calculator, DecimalPlacesLiveInTheDisplayFormatter) {
  Calculator calc;
  Formatter formatter;
  calc.setFormatter(&formatter);
  int changes = 0;
  // Counts engine notifications, which must come from a change made on either side: through the
  // formatter or through the calculator.
  calc.calcEngine().onDecimalPlacesChange = [&changes](CalcEngine*) { ++changes; };
  calc.setValue(2.5L);
  formatter.floatSettings().setDecimalPlaces(2);
  EXPECT_EQ(calc.getDecimalPlaces(), 2);
  EXPECT_EQ(calc.calcEngine().getDisplayStr(), "2.50");
  EXPECT_EQ(changes, 1);
  calc.setDecimalPlaces(6);
  EXPECT_EQ(formatter.floatSettings().decimalPlaces(), 6);
  // Repeating the same places and then changing only trimming must fire no notification, so the
  // count stays at 2.
  calc.setDecimalPlaces(6);
  formatter.floatSettings().setTrimTrailingZeroes(true);
  EXPECT_EQ(changes, 2) << "only a change of places is one";
  calc.setFormatter(nullptr);
  EXPECT_EQ(calc.getDecimalPlaces(), 6) << "the last places stay when the formatter goes";
}

TEST(Calculator, ForwardsSettings) {
  Calculator calc;
  calc.setRadians(false);
  EXPECT_EQ(calc.calcEngine().angleMode(), amDegrees);
  // In degrees, sin 30 must give exactly 0.5L, not just a close value.
  EXPECT_EQ(calc.evaluateStr(QStringLiteral("sin 30")), 0.5L);
  calc.setMemory(9);
  EXPECT_EQ(calc.calcEngine().memory(), 9);
}

}  // namespace
