/*
 * Checks two helpers. The hex tool maps a value to a 32-bit pattern and reads it back as hex text
 * or as unsigned and signed integers. The round tool previews a value rounded to a number of
 * places, where negative places round to tens, hundreds and so on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "format/formatters.h"
#include "tools/hex_tool.h"
#include "tools/round_tool.h"

namespace {

struct HexValueCase {
  const char* name;
  Extended value;
  const char* hex;
  uint32_t unsignedValue;
  int32_t signedValue;
};

// Values are truncated toward zero and must lie between the smallest int32 and the largest uint32.
// Anything outside that range, even by a half, gives the pattern 0, and so does NaN. Negative
// values use two's complement, so -3 is FFFFFFFD.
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
  for (const HexValueCase& c : HexValueCases) {
    SCOPED_TRACE(c.name);
    const uint32_t pattern = hexPatternFromValue(c.value);
    EXPECT_EQ(hexPatternText(pattern), c.hex);
    EXPECT_EQ(hexUnsignedReading(pattern), c.unsignedValue);
    EXPECT_EQ(hexSignedReading(pattern), c.signedValue);
  }
  EXPECT_TRUE(hexValueInRange(-2147483648.0L));
  EXPECT_FALSE(hexValueInRange(5E9L));
}

TEST(HexTool, PatternsFromTextAndFromTheOtherReadings) {
  EXPECT_EQ(hexPatternFromText("ff"), 255u);
  EXPECT_EQ(hexPatternFromText("0xFF"), 255u);
  EXPECT_EQ(hexPatternFromText("$80000000"), 2147483648u);
  EXPECT_EQ(hexPatternFromText("xyz"), 0u);
  // Nine hex digits exceed 32 bits, so the pattern saturates at FFFFFFFF.
  EXPECT_EQ(hexPatternFromText("123456789"), 4294967295u);
  EXPECT_EQ(hexSignedReading(hexPatternFromText("80000000")), std::numeric_limits<int32_t>::min());

  EXPECT_EQ(hexPatternText(hexPatternFromSigned(-5)), "FFFFFFFB");
  EXPECT_EQ(hexUnsignedReading(hexPatternFromSigned(-5)), 4294967291u);
  // An unsigned value beyond 32 bits keeps only its low 32 bits: 2^32 + 7 gives 7.
  EXPECT_EQ(hexPatternFromUnsigned(4294967296 + 7), 7u);

  IntegerFormatter formatter;
  EXPECT_EQ(hexPatternText(255, &formatter), "000000FF");
  EXPECT_EQ(hexPatternFromText("ff", &formatter), 255u);
}

struct RoundCase {
  const char* name;
  Extended value;
  int32_t places;
  Extended preview;
  uint8_t decimals;
  const char* text;
};

// Rounding works on the stored binary value, so 1.005 and 2.675, held a little low, round down. An
// exact half, such as 0.125 or 150 at -2 places, rounds away from zero. Places are clamped to the
// range -18 to 18, and any negative count shows no decimals.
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
  for (const RoundCase& c : RoundCases) {
    SCOPED_TRACE(c.name);
    const RoundPreview p = roundPreview(c.value, c.places);
    EXPECT_EQ(p.value, c.preview);
    EXPECT_EQ(p.decimalPlaces, c.decimals);
    EXPECT_EQ(roundPreviewText(c.value, c.places), c.text);
  }
  FloatFormatter formatter;
  formatter.setShowThousands(true);
  // The formatter adds thousands separators to the preview text.
  EXPECT_EQ(roundPreviewText(123456.789L, -2, &formatter), "123,500");
  EXPECT_EQ(roundPreviewText(123456.789L, 1, &formatter), "123,456.8");
}

}  // namespace
