#include "format/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

TFormatSettings PointSettings() { return TFormatSettings{}; }

TFormatSettings CommaSettings() {
  TFormatSettings S;
  S.DecimalSeparator = u',';
  S.ThousandSeparator = u'.';
  return S;
}

struct TFloatParseCase {
  const char* Name;
  const char* Text;
  bool Success;
  Extended Value;
};

const TFloatParseCase ExtendedParseCases[] = {
    {"thousand separators", "1,234.50", true, 1234.5L},
    {"brackets", "(1,234.50)", true, -1234.5L},
    {"trailing minus", "1,234.50-", true, -1234.5L},
    {"percent", "12%", true, 12.0L},
    {"dangling exponent mark", "1.5E", true, 1.5L},
    {"dangling exponent sign", "1.5e+", true, 1.5L},
    {"dangling separator", "3.", true, 3.0L},
    {"two minus signs", "--5", true, -5.0L},
    {"trailing plus", "5+", true, 5.0L},
    {"leading plus", "+7", true, 7.0L},
    {"minus separated by blanks", "  -  5 ", true, -5.0L},
    {"control characters trimmed", "\t12\n", true, 12.0L},
    {"fraction only", ".5", true, 0.5L},
    {"exponent", "1.5e3", true, 1500.0L},
    {"negative exponent", "-2.5E-3", true, -0.0025L},
    {"separators anywhere", "1,2,3,4", true, 1234.0L},
    {"extended precision", "0.1", true, 0.1L},
    {"largest extended", "1.18973149535723176502e4932", true, std::numeric_limits<Extended>::max()},
    {"underflow to zero is kept", "1e-99999", true, 0.0L},
    {"minus inside", "5-3", false, 0.0L},
    {"empty", "", false, 0.0L},
    {"blanks", "   ", false, 0.0L},
    {"minus only", "-", false, 0.0L},
    {"percent only", "%", false, 0.0L},
    {"brackets only", "()", false, 0.0L},
    {"separator only", ".", false, 0.0L},
    {"two separators", "1.2.3", false, 0.0L},
    {"inner blank", "1 2", false, 0.0L},
    {"fraction in the exponent", "1e5.5", false, 0.0L},
    {"letters", "abc", false, 0.0L},
    {"digits after a word", "12abc", false, 0.0L},
    {"overflow", "1.2e4932", false, 0.0L},
    {"huge exponent", "1e99999999999999999999", false, 0.0L},
    {"infinity text", "Infinity", false, 0.0L},
    {"negative infinity text", "-Infinity", false, 0.0L},
    {"NaN text", "NaN", false, 0.0L},
    {"C library infinity", "inf", false, 0.0L},
    {"C library hexadecimal", "0x1p3", false, 0.0L},
    {"sign after exponent mark only", "1e-+5", false, 0.0L},
};

TEST(TryParseExtended, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TFloatParseCase& Case : ExtendedParseCases) {
    Extended Value = 99;
    EXPECT_EQ(TryParseExtended(QString::fromLatin1(Case.Text), Settings, Value), Case.Success) << Case.Name;
    EXPECT_EQ(Value, Case.Value) << Case.Name;
    EXPECT_EQ(ParseExtended(QString::fromLatin1(Case.Text), Settings), Case.Value) << Case.Name;
  }
}

TEST(TryParseExtended, DenormalResultsAreKept) {
  Extended Value = 0;
  ASSERT_TRUE(TryParseExtended(QStringLiteral("4e-4951"), PointSettings(), Value));
  EXPECT_GT(Value, 0.0L);
  EXPECT_LT(Value, std::numeric_limits<Extended>::min());
}

TEST(TryParseExtended, LongDigitTextsRoundCorrectly) {
  // 0.1 followed by many digits still rounds to the nearest extended value.
  const QString Text = QStringLiteral("0.1") + QString(300, u'0') + QStringLiteral("1");
  Extended Value = 0;
  ASSERT_TRUE(TryParseExtended(Text, PointSettings(), Value));
  EXPECT_EQ(Value, 0.1L);
}

TEST(TryParseExtended, ReadsTheSeparatorsOfTheSettings) {
  const TFormatSettings Comma = CommaSettings();
  Extended Value = 0;
  EXPECT_TRUE(TryParseExtended(QStringLiteral("1.234,5"), Comma, Value));
  EXPECT_EQ(Value, 1234.5L);
  EXPECT_TRUE(TryParseExtended(QStringLiteral("1,5e2"), Comma, Value));
  EXPECT_EQ(Value, 150.0L);
  EXPECT_TRUE(TryParseExtended(QStringLiteral("3,"), Comma, Value));
  EXPECT_EQ(Value, 3.0L);
  // The point is a thousand separator here.
  EXPECT_TRUE(TryParseExtended(QStringLiteral("1.5"), Comma, Value));
  EXPECT_EQ(Value, 15.0L);
  EXPECT_FALSE(TryParseExtended(QStringLiteral("1,2,3"), Comma, Value));
  EXPECT_EQ(Value, 0.0L);
}

TEST(TryParseExtended, DefaultOverloads) {
  Extended Value = 0;
  EXPECT_TRUE(TryParseExtended(QStringLiteral("-2.5"), Value));
  EXPECT_EQ(Value, -2.5L);
  EXPECT_EQ(ParseExtended(QStringLiteral("(3)")), -3.0L);
  EXPECT_EQ(ParseExtendedDef(QStringLiteral("abc"), 7.0L), 7.0L);
  EXPECT_EQ(ParseExtendedDef(QStringLiteral("8"), 7.0L), 8.0L);
}

TEST(TryParseDouble, RoundsToDoubleAndFailsOutsideItsRange) {
  const TFormatSettings S = PointSettings();
  double Value = 5;
  EXPECT_TRUE(TryParseDouble(QStringLiteral("0.1"), S, Value));
  EXPECT_EQ(Value, 0.1);
  EXPECT_TRUE(TryParseDouble(QStringLiteral("1,234.5-"), S, Value));
  EXPECT_EQ(Value, -1234.5);
  EXPECT_FALSE(TryParseDouble(QStringLiteral("1e400"), S, Value));
  EXPECT_EQ(Value, 0.0);
  EXPECT_FALSE(TryParseDouble(QStringLiteral("NaN"), S, Value));
  EXPECT_EQ(ParseDouble(QStringLiteral("x"), S), 0.0);
  EXPECT_EQ(ParseDouble(QStringLiteral("12%")), 12.0);
  EXPECT_TRUE(TryParseDouble(QStringLiteral("2"), Value));
  EXPECT_EQ(Value, 2.0);
}

TEST(StripNegativeMarks, Table) {
  const struct {
    const char* Text;
    const char* Expected;
    bool Negative;
  } Cases[] = {
      {"5", "5", false},   {"(5)", "5", true},   {" ( 5 ) ", "5", true},
      {"5-", "5", true},   {"--5--", "5", true}, {"1e-5", "1e-5", false},
      {"(-5)", "5", true}, {"", "", false},      {"-1-2-", "1-2", true},
  };
  for (const auto& Case : Cases) {
    bool Negative = !Case.Negative;
    EXPECT_EQ(StripNegativeMarks(QString::fromLatin1(Case.Text), Negative),
              QString::fromLatin1(Case.Expected))
        << Case.Text;
    EXPECT_EQ(Negative, Case.Negative) << Case.Text;
  }
}

TEST(StripThousandSeparators, RemovesThemAndTrims) {
  EXPECT_EQ(StripThousandSeparators(QStringLiteral(" 1,234,567 "), PointSettings()), "1234567");
  EXPECT_EQ(StripThousandSeparators(QStringLiteral("1.234,5"), CommaSettings()), "1234,5");
  EXPECT_EQ(StripThousandSeparators(QStringLiteral("\x01 12\x1f")), "12");
  EXPECT_EQ(RemoveChar(QStringLiteral("a%b%%"), u'%'), "ab");
}

struct TIntParseCase {
  const char* Name;
  const char* Text;
  bool Success;
  int64_t Value;
};

const TIntParseCase IntParseCases[] = {
    {"thousand separators", "1,234", true, 1234},
    {"blanks around", " 42 ", true, 42},
    {"plus sign", "+42", true, 42},
    {"largest", "2147483647", true, 2147483647},
    {"smallest", "-2147483648", true, -2147483648LL},
    {"above the range", "3000000000", false, 2147483647},
    {"below the range", "-3000000000", false, -2147483648LL},
    {"just above the range", "2147483648", false, 2147483647},
    {"beyond 64 bits", "99999999999999999999", false, 2147483647},
    {"trailing letters", "12abc", false, 12},
    {"inner blank", "4 2", false, 4},
    {"dollar hexadecimal", "$1F", true, 31},
    {"0x hexadecimal", "0x1F", true, 31},
    {"0X hexadecimal", "0X1f", true, 31},
    {"x hexadecimal", "x1F", true, 31},
    {"negative hexadecimal", "-$1F", true, -31},
    {"prefix without digits", "$", false, 0},
    {"sign without digits", "-", false, 0},
    {"empty", "", false, 0},
    {"blanks", "  ", false, 0},
    {"decimal point", "1.5", false, 1},
};

TEST(TryParseInt, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TIntParseCase& Case : IntParseCases) {
    int32_t Value = 99;
    EXPECT_EQ(TryParseInt(QString::fromLatin1(Case.Text), Settings, Value), Case.Success) << Case.Name;
    EXPECT_EQ(Value, Case.Value) << Case.Name;
    EXPECT_EQ(ParseInt(QString::fromLatin1(Case.Text), Settings), Case.Value) << Case.Name;
  }
  EXPECT_EQ(ParseInt(QStringLiteral("12abc")), 12);
}

const TIntParseCase Int64ParseCases[] = {
    {"grouped", "1,234,567,890,123", true, 1234567890123LL},
    {"largest", "9223372036854775807", true, std::numeric_limits<int64_t>::max()},
    {"smallest", "-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
    {"stops before overflowing", "9223372036854775808", false, 922337203685477580LL},
    {"hexadecimal fills the pattern", "$FFFFFFFFFFFFFFFF", true, -1},
    {"hexadecimal stops before overflowing", "$10000000000000000", false, 0x1000000000000000LL},
    {"trailing letters", "7x", false, 7},
    {"empty", "", false, 0},
};

TEST(TryParseInt64, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TIntParseCase& Case : Int64ParseCases) {
    int64_t Value = 99;
    EXPECT_EQ(TryParseInt64(QString::fromLatin1(Case.Text), Settings, Value), Case.Success) << Case.Name;
    EXPECT_EQ(Value, Case.Value) << Case.Name;
    EXPECT_EQ(ParseInt64(QString::fromLatin1(Case.Text), Settings), Case.Value) << Case.Name;
  }
  int64_t Value = 0;
  EXPECT_TRUE(TryParseInt64(QStringLiteral("-12"), Value));
  EXPECT_EQ(Value, -12);
  EXPECT_EQ(ParseInt64(QStringLiteral("1,000")), 1000);
}

TEST(TryParseHex, Table) {
  const struct {
    const char* Name;
    const char* Text;
    bool Success;
    uint32_t Value;
  } Cases[] = {
      {"0x prefix", "0x1F", true, 31},
      {"bare digits", "1F", true, 31},
      {"dollar prefix", "$1F", true, 31},
      {"lower case", "ff", true, 255},
      {"all bits", "FFFFFFFF", true, 4294967295u},
      {"upper-case X is not removed", "0X1F", false, 0},
      {"above 32 bits", "1FFFFFFFF", false, 4294967295u},
      {"negative pattern", "$FFFFFFFFFFFFFFFF", false, 0},
      {"minus sign", "-1", false, 0},
      {"trailing garbage", "1G", false, 1},
      {"prefix only", "0x", false, 0},
      {"empty", "", false, 0},
      {"grouped", "1,F", true, 31},
  };
  const TFormatSettings Settings = PointSettings();
  for (const auto& Case : Cases) {
    uint32_t Value = 99;
    EXPECT_EQ(TryParseHex(QString::fromLatin1(Case.Text), Settings, Value), Case.Success) << Case.Name;
    EXPECT_EQ(Value, Case.Value) << Case.Name;
    EXPECT_EQ(ParseHex(QString::fromLatin1(Case.Text), Settings), Case.Value) << Case.Name;
  }
  uint32_t Value = 0;
  EXPECT_TRUE(TryParseHex(QStringLiteral("a"), Value));
  EXPECT_EQ(Value, 10u);
  EXPECT_EQ(ParseHex(QStringLiteral("$10")), 16u);
}

TEST(IntegerWriters, FormattedAndGrouped) {
  const TFormatSettings S = PointSettings();
  EXPECT_EQ(IntToFormattedStr(0, S, true, false), "");
  EXPECT_EQ(IntToFormattedStr(0, S, false, true), "0");
  EXPECT_EQ(IntToFormattedStr(5, S, false, true), "+5");
  EXPECT_EQ(IntToFormattedStr(-5, false, true), "-5");
  EXPECT_EQ(IntToFormattedStr(std::numeric_limits<int32_t>::min(), S, false, false), "-2147483648");
  EXPECT_EQ(Int64ToFormattedStr(std::numeric_limits<int64_t>::min(), S, false, false),
            "-9223372036854775808");
  EXPECT_EQ(Int64ToFormattedStr(0, true, false), "");

  EXPECT_EQ(IntToGroupedStr(-1234567, S, false, false, false), "-1,234,567");
  EXPECT_EQ(IntToGroupedStr(-1234567, S, false, true, false), "-12,34,567");
  EXPECT_EQ(IntToGroupedStr(1234, S, false, false, true), "+1,234");
  EXPECT_EQ(IntToGroupedStr(0, S, true, false, true), "");
  EXPECT_EQ(IntToGroupedStr(0, S, false, false, true), "0");
  EXPECT_EQ(IntToGroupedStr(std::numeric_limits<int32_t>::min(), S, false, false, false), "-2,147,483,648");
  EXPECT_EQ(Int64ToGroupedStr(std::numeric_limits<int64_t>::min(), CommaSettings(), false, true, false),
            "-92.23.37.20.36.85.47.75.808");
}

TEST(IntegerWriters, ZeroPadded) {
  EXPECT_EQ(IntToZeroPaddedStr(7, 3, false), "007");
  EXPECT_EQ(IntToZeroPaddedStr(-5, 3, false), "-05");
  EXPECT_EQ(IntToZeroPaddedStr(5, 3, true), "+05");
  EXPECT_EQ(IntToZeroPaddedStr(12345, 3, false), "123");
  EXPECT_EQ(IntToZeroPaddedStr(-12345, 3, false), "-123");
  EXPECT_EQ(IntToZeroPaddedStr(12, 0, false), "");
  EXPECT_EQ(IntToZeroPaddedStr(12, -4, false), "");
}

TEST(IntegerWriters, Hexadecimal) {
  const TFormatSettings S = PointSettings();
  EXPECT_EQ(IntToHexStr(255, S, false), "FF");
  EXPECT_EQ(IntToHexStr(-1), "FFFFFFFF");
  EXPECT_EQ(IntToHexStr(0, S, true), "");
  EXPECT_EQ(IntToHexStr(0), "0");
  EXPECT_EQ(IntToZeroPaddedHexStr(255, 4, S, false), "00FF");
  EXPECT_EQ(IntToZeroPaddedHexStr(0, 4, S, true), "    ");
  EXPECT_EQ(IntToZeroPaddedHexStr(0, 4), "0000");
  EXPECT_EQ(IntToZeroPaddedHexStr(0x12345, 3), "123");
  EXPECT_EQ(IntToZeroPaddedHexStr(1, -1, true), "");
}

TEST(InsertThousandSeparators, Table) {
  const struct {
    const char* Name;
    const char* Text;
    bool Lakh;
    const char* Expected;
  } Cases[] = {
      {"integer", "1234567", false, "1,234,567"},
      {"short", "123", false, "123"},
      {"negative with fraction", "-1234567.5", false, "-1,234,567.5"},
      {"lakh", "-1234567.5", true, "-12,34,567.5"},
      {"fraction stays ungrouped", "1234.56789", false, "1,234.56789"},
      {"already grouped", "1,234,567", false, "1,234,567"},
      {"regrouped lakh", "1,234,567", true, "12,34,567"},
      {"each run on its own", "1234E5678", false, "1,234E5,678"},
      {"separator first", ".12345", false, ".12345"},
      {"empty", "", false, ""},
      {"blank", "  ", false, ""},
  };
  const TFormatSettings S = PointSettings();
  for (const auto& Case : Cases)
    EXPECT_EQ(InsertThousandSeparators(QString::fromLatin1(Case.Text), S, Case.Lakh),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  EXPECT_EQ(InsertThousandSeparators(QStringLiteral("1234567,5"), CommaSettings(), false), "1.234.567,5");
  EXPECT_EQ(InsertThousandSeparators(QStringLiteral("1234"), false), "1,234");
}

TEST(ScrambleStr, RoundTripAndLowBytes) {
  const QString Key = QStringLiteral("k3y!");
  const QString Text = QStringLiteral("proxy p\u00e4ssword 123");
  const QString Scrambled = ScrambleStr(Text, Key);
  EXPECT_NE(Scrambled, Text);
  EXPECT_EQ(Scrambled.size(), Text.size());
  EXPECT_EQ(ScrambleStr(Scrambled, Key), Text);
  EXPECT_EQ(ScrambleStr(Text, QString()), Text);
  EXPECT_EQ(ScrambleStr(QString(), Key), QString());

  // Only the low byte of a character above 255 takes part; its high byte is lost.
  const QString Wide(QChar(0x0141));
  EXPECT_EQ(ScrambleStr(Wide, QStringLiteral("A")), QString(QChar(0x41 ^ 0x41)));
  EXPECT_EQ(ScrambleStr(ScrambleStr(Wide, QStringLiteral("A")), QStringLiteral("A")), QStringLiteral("A"));
  // The key's high bytes are dropped too, and the key repeats.
  EXPECT_EQ(ScrambleStr(QStringLiteral("aaa"), QString(QChar(0x0101))), QStringLiteral("```"));
}

TEST(SmallTextRoutines, Table) {
  const QString Text = QStringLiteral("abcdef");
  EXPECT_EQ(LeftStr(Text, 2), "ab");
  EXPECT_EQ(LeftStr(Text, 10), Text);
  EXPECT_EQ(LeftStr(Text, -1), "");
  EXPECT_EQ(RightStr(Text, 2), "ef");
  EXPECT_EQ(RightStr(Text, 10), Text);
  EXPECT_EQ(RightStr(Text, 0), "");
  EXPECT_EQ(StrAfter(Text, 2), "cdef");
  EXPECT_EQ(StrAfter(Text, 0), Text);
  EXPECT_EQ(StrAfter(Text, 6), "");
  EXPECT_EQ(StrAfter(Text, 60), "");
  EXPECT_TRUE(CharInStr(u'c', Text));
  EXPECT_FALSE(CharInStr(u'C', Text));
  EXPECT_FALSE(CharInStr(u'a', QString()));
}

}  // namespace

namespace {

// Short decimals take a fast exact path; it must agree with the C library to the last bit,
// for extended and double values alike.
TEST(ParseFastPath, AgreesWithTheCLibraryOnShortDecimals) {
  std::mt19937_64 Random(20261212);
  TFormatSettings Settings = DefaultFormatSettings();
  Settings.DecimalSeparator = u'.';
  Settings.ThousandSeparator = u',';
  for (int i = 0; i < 200000; ++i) {
    const int Digits = 1 + static_cast<int>(Random() % 21);
    std::string Text;
    for (int d = 0; d < Digits; ++d) Text += static_cast<char>('0' + Random() % 10);
    const size_t Point = Random() % (Text.size() + 1);
    if (Point < Text.size() && Random() % 2) Text.insert(Point, 1, '.');
    if (Random() % 3 == 0) Text += "e" + std::to_string(static_cast<int>(Random() % 70) - 35);
    if (Random() % 4 == 0) Text.insert(0, 1, '-');

    Extended Ours = 0;
    ASSERT_TRUE(TryParseExtended(QString::fromStdString(Text), Settings, Ours)) << Text;
    const Extended Theirs = std::strtold(Text.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&Ours, &Theirs, 10), 0) << Text;

    double OursDouble = 0;
    ASSERT_TRUE(TryParseDouble(QString::fromStdString(Text), Settings, OursDouble)) << Text;
    ASSERT_EQ(OursDouble, std::strtod(Text.c_str(), nullptr)) << Text;
  }
}

// Plain digits with a separator take a shorter way through the reader; blanks around the same
// text take the whole way, and both must read alike under any pair of separators.
TEST(ParseFastPath, PlainNumbersReadAsTheWholeReaderReadsThem) {
  std::mt19937_64 Random(20261213);
  const std::pair<char16_t, char16_t> Pairs[] = {{u'.', u','}, {u',', u'.'}, {u',', u' '}, {u'.', u'.'},
                                                 {u'.', u'5'}, {u'%', u','}, {u'e', u','}};
  const char* Fixed[] = {"5.",
                         ".5",
                         ".",
                         "",
                         "1.2.3",
                         "007",
                         "0",
                         "18446744073709551615",
                         "18446744073709551616",
                         "1.000000000000000000000000001",
                         "123456789012345678901234567890"};
  for (const auto& [Decimal, Thousand] : Pairs) {
    TFormatSettings Settings = DefaultFormatSettings();
    Settings.DecimalSeparator = Decimal;
    Settings.ThousandSeparator = Thousand;
    std::vector<QString> Texts;
    for (const char* F : Fixed) Texts.push_back(QString::fromLatin1(F).replace(u'.', QChar(Decimal)));
    for (int i = 0; i < 20000; ++i) {
      QString Text;
      const int Digits = 1 + static_cast<int>(Random() % 24);
      for (int d = 0; d < Digits; ++d) Text += QChar(u'0' + static_cast<char16_t>(Random() % 10));
      if (Random() % 3 != 0)
        Text.insert(static_cast<qsizetype>(Random() % (Text.size() + 1)), QChar(Decimal));
      Texts.push_back(Text);
    }
    for (const QString& Text : Texts) {
      Extended Plain = -1, Whole = -1;
      const bool PlainRead = TryParseExtended(Text, Settings, Plain);
      ASSERT_EQ(PlainRead, TryParseExtended(u' ' + Text + u' ', Settings, Whole)) << Text.toStdString();
      ASSERT_EQ(std::memcmp(&Plain, &Whole, 10), 0) << Text.toStdString();
      double PlainDouble = -1, WholeDouble = -1;
      ASSERT_EQ(TryParseDouble(Text, Settings, PlainDouble),
                TryParseDouble(u' ' + Text + u' ', Settings, WholeDouble))
          << Text.toStdString();
      ASSERT_EQ(PlainDouble, WholeDouble) << Text.toStdString();
    }
  }
}

}  // namespace

// The plain-decimal step that the statistics loaders call on raw bytes: it takes only a bare
// number, and what it takes reads to the same bits as the whole reader.
TEST(ReadPlainDecimal, TakesBareNumbersAsTheWholeReaderDoes) {
  struct Case {
    const char* Text;
    char Decimal;
    bool Taken;
  };
  const Case Cases[] = {
      {"1234.5", '.', true},
      {"-0.000125", '.', true},
      {"+7", '.', true},
      {"3,25", ',', true},
      {"6.02E23", '.', true},
      {"1e-27", '.', true},
      {".5", '.', true},
      {"5.", '.', true},
      {"18446744073709551615", '.', true},
      {"1 000", '.', false},
      {"1,5", '.', false},
      {"1.2.3", '.', false},
      {"1e", '.', false},
      {"e5", '.', false},
      {"-", '.', false},
      {"", '.', false},
      {"12abc", '.', false},
      {"1e28", '.', false},
      {"18446744073709551616", '.', false},
  };
  for (const Case& C : Cases) {
    const size_t Size = std::strlen(C.Text);
    Extended Value = -1;
    ASSERT_EQ(ReadPlainDecimal(C.Text, C.Text + Size, C.Decimal, Value), C.Taken) << C.Text;
    if (!C.Taken) continue;
    TFormatSettings Settings = DefaultFormatSettings();
    Settings.DecimalSeparator = QChar(C.Decimal);
    Settings.ThousandSeparator = C.Decimal == '.' ? u',' : u'.';
    Extended Whole = 0;
    ASSERT_TRUE(TryParseExtended(QString::fromLatin1(C.Text), Settings, Whole)) << C.Text;
    EXPECT_EQ(std::memcmp(&Value, &Whole, 10), 0) << C.Text;
  }
}
