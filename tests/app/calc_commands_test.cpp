/*
 * Tests the equation-text helpers behind the calculator's keys: clearing the number being typed
 * under either separator convention, backspacing one digit, and writing values as fixed text with
 * given places and separator.
 */
#include <gtest/gtest.h>

#include "app/calc_commands.h"
#include "foundation/format_settings.h"

namespace {

struct ClearCase {
  const char* name;
  const char* eqn;
  QChar decimal;
  QChar thousand;
  const char* expected;
};

// Each row names the separators in force; the grouped and comma-decimal rows show that both marks
// belong to the number being cleared, while a function word like Sin ends it.
const ClearCase ClearCases[] = {
    {"NumberAfterOperator", "5+12.5", u'.', u',', "5+"},
    {"GroupedNumber", "5*1,234.5", u'.', u',', "5*"},
    {"CommaDecimalLocale", "5+1.012,5", u',', u'.', "5+"},
    {"StopsAtAFunctionWord", " Sin 45", u'.', u',', " Sin "},
    {"NothingTyped", "5+", u'.', u',', "5+"},
    {"OnlyANumber", "123", u'.', u',', ""},
    {"Empty", "", u'.', u',', ""},
};

class ClearText : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearText, DropsTheNumberBeingTyped) {
  const ClearCase& c = GetParam();
  EXPECT_EQ(eqnWithoutEntry(QString::fromLatin1(c.eqn), c.decimal, c.thousand),
            QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Eqn, ClearText, ::testing::ValuesIn(ClearCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// Only a trailing digit goes; a function word, a trailing decimal point or empty text comes back
// unchanged.
TEST(EqnText, BackspaceTakesOnlyADigit) {
  EXPECT_EQ(eqnWithoutLastDigit(QStringLiteral("12")), "1");
  EXPECT_EQ(eqnWithoutLastDigit(QStringLiteral(" Sin ")), " Sin ");
  EXPECT_EQ(eqnWithoutLastDigit(QStringLiteral("1.")), "1.");
  EXPECT_EQ(eqnWithoutLastDigit(QString()), "");
}

TEST(EqnText, ValuesAreFixedTextWithTheDecimalPlaces) {
  FormatSettings settings;
  EXPECT_EQ(eqnValueText(1E-27L, 4, settings), "0.0000");
  EXPECT_EQ(eqnValueText(-1234.5L, 2, settings), "-1234.50");
  settings.decimalSeparator = u',';
  EXPECT_EQ(eqnValueText(0.5L, 1, settings), "0,5");
}

}  // namespace
