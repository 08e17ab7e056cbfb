#include <gtest/gtest.h>

#include "app/calc_commands.h"
#include "foundation/format_settings.h"

namespace {

struct TClearCase {
  const char* Name;
  const char* Eqn;
  QChar Decimal;
  QChar Thousand;
  const char* Expected;
};

const TClearCase ClearCases[] = {
    {"NumberAfterOperator", "5+12.5", u'.', u',', "5+"},
    {"GroupedNumber", "5*1,234.5", u'.', u',', "5*"},
    {"CommaDecimalLocale", "5+1.012,5", u',', u'.', "5+"},
    {"StopsAtAFunctionWord", " Sin 45", u'.', u',', " Sin "},
    {"NothingTyped", "5+", u'.', u',', "5+"},
    {"OnlyANumber", "123", u'.', u',', ""},
    {"Empty", "", u'.', u',', ""},
};

class ClearText : public ::testing::TestWithParam<TClearCase> {};

TEST_P(ClearText, DropsTheNumberBeingTyped) {
  const TClearCase& C = GetParam();
  EXPECT_EQ(EqnWithoutEntry(QString::fromLatin1(C.Eqn), C.Decimal, C.Thousand),
            QString::fromLatin1(C.Expected));
}

INSTANTIATE_TEST_SUITE_P(Eqn, ClearText, ::testing::ValuesIn(ClearCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EqnText, BackspaceTakesOnlyADigit) {
  EXPECT_EQ(EqnWithoutLastDigit(QStringLiteral("12")), "1");
  EXPECT_EQ(EqnWithoutLastDigit(QStringLiteral(" Sin ")), " Sin ");
  EXPECT_EQ(EqnWithoutLastDigit(QStringLiteral("1.")), "1.");
  EXPECT_EQ(EqnWithoutLastDigit(QString()), "");
}

TEST(EqnText, ValuesAreFixedTextWithTheDecimalPlaces) {
  TFormatSettings Settings;
  EXPECT_EQ(EqnValueText(1E-27L, 4, Settings), "0.0000");
  EXPECT_EQ(EqnValueText(-1234.5L, 2, Settings), "-1234.50");
  Settings.DecimalSeparator = u',';
  EXPECT_EQ(EqnValueText(0.5L, 1, Settings), "0,5");
}

}  // namespace
