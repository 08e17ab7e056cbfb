#include <gtest/gtest.h>

#include <limits>

#include "format/formatters.h"
#include "tools/hex_tool.h"
#include "tools/round_tool.h"

namespace {

struct HexValueCase {
  const char* Name;
  Extended Value;
  const char* Hex;
  uint32_t Unsigned;
  int32_t Signed;
};

const HexValueCase HexValueCases[] = {
    {"255", 255, "000000FF", 255, 255},
    {"minus one", -1, "FFFFFFFF", 4294967295u, -1},
    {"a fraction is truncated", 3.9L, "00000003", 3, 3},
    {"a negative fraction is truncated toward zero", -3.9L, "FFFFFFFD", 4294967293u, -3},
    {"the top bit", 2147483648.0L, "80000000", 2147483648u, std::numeric_limits<int32_t>::min()},
    {"the smallest signed value", -2147483648.0L, "80000000", 2147483648u,
     std::numeric_limits<int32_t>::min()},
    {"the largest unsigned value", 4294967295.0L, "FFFFFFFF", 4294967295u, -1},
    {"above the range", 5000000000.0L, "00000000", 0, 0},
    {"just above the range", 4294967295.5L, "00000000", 0, 0},
    {"below the range", -2147483648.5L, "00000000", 0, 0},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), "00000000", 0, 0},
};

TEST(HexTool, ReadingsOfAValue) {
  for (const HexValueCase& C : HexValueCases) {
    SCOPED_TRACE(C.Name);
    const uint32_t Pattern = HexPatternFromValue(C.Value);
    EXPECT_EQ(HexPatternText(Pattern), C.Hex);
    EXPECT_EQ(HexUnsignedReading(Pattern), C.Unsigned);
    EXPECT_EQ(HexSignedReading(Pattern), C.Signed);
  }
  EXPECT_TRUE(HexValueInRange(-2147483648.0L));
  EXPECT_FALSE(HexValueInRange(5E9L));
}

TEST(HexTool, PatternsFromTextAndFromTheOtherReadings) {
  EXPECT_EQ(HexPatternFromText("ff"), 255u);
  EXPECT_EQ(HexPatternFromText("0xFF"), 255u);
  EXPECT_EQ(HexPatternFromText("$80000000"), 2147483648u);
  EXPECT_EQ(HexPatternFromText("xyz"), 0u);
  EXPECT_EQ(HexPatternFromText("123456789"), 4294967295u);
  EXPECT_EQ(HexSignedReading(HexPatternFromText("80000000")), std::numeric_limits<int32_t>::min());

  EXPECT_EQ(HexPatternText(HexPatternFromSigned(-5)), "FFFFFFFB");
  EXPECT_EQ(HexUnsignedReading(HexPatternFromSigned(-5)), 4294967291u);
  EXPECT_EQ(HexPatternFromUnsigned(4294967296 + 7), 7u);

  TQorIntegerFormatter Formatter;
  EXPECT_EQ(HexPatternText(255, &Formatter), "000000FF");
  EXPECT_EQ(HexPatternFromText("ff", &Formatter), 255u);
}

struct RoundCase {
  const char* Name;
  Extended Value;
  int32_t Places;
  Extended Preview;
  uint8_t Decimals;
  const char* Text;
};

const RoundCase RoundCases[] = {
    {"two places", 123.456L, 2, 123.46L, 2, "123.46"},
    {"no places", 123.456L, 0, 123, 0, "123"},
    {"1.005 is a little below its decimal in binary", 1.005L, 2, 1, 2, "1.00"},
    {"2.675 is a little below its decimal in binary", 2.675L, 2, 2.67L, 2, "2.67"},
    {"an exact half in binary", 0.125L, 2, 0.13L, 2, "0.13"},
    {"a hair below one half", 0.49999999999999999L, 0, 0, 0, "0"},
    {"negative places give a whole number", 1234.5L, -2, 1200, 0, "1200"},
    {"to hundreds", 123.456L, -2, 100, 0, "100"},
    {"to thousands", 123.456L, -3, 0, 0, "0"},
    {"a negative value to tens", -123.456L, -1, -120, 0, "-120"},
    {"a half rounds away from zero", 150, -2, 200, 0, "200"},
    {"places above 18 stop at 18", 1.5L, 25, 1.5L, 18, "1.500000000000000000"},
    {"places below -18 stop at -18", 7.3E18L, -30, 7E18L, 0, "7.0E+18"},
};

TEST(RoundTool, Preview) {
  for (const RoundCase& C : RoundCases) {
    SCOPED_TRACE(C.Name);
    const TRoundPreview P = RoundPreview(C.Value, C.Places);
    EXPECT_EQ(P.Value, C.Preview);
    EXPECT_EQ(P.DecimalPlaces, C.Decimals);
    EXPECT_EQ(RoundPreviewText(C.Value, C.Places), C.Text);
  }
  TQorFloatFormatter Formatter;
  Formatter.SetShowThousands(true);
  EXPECT_EQ(RoundPreviewText(123456.789L, -2, &Formatter), "123,500");
  EXPECT_EQ(RoundPreviewText(123456.789L, 1, &Formatter), "123,456.8");
}

}  // namespace
