#include "tools/dms_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "format/formatters.h"
#include "foundation/errors.h"

namespace {

static_assert(!std::is_convertible_v<double, TQorDMSAngle>, "decimal degrees must go through FromDegrees");

QString ErrorOf(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const EQorError& E) {
    return E.Message();
  }
  return QString();
}

void ExpectAngle(const TQorDMSAngle& A, int32_t D, int32_t M, double S) {
  ASSERT_FALSE(A.IsNull());
  EXPECT_EQ(A.Degrees(), D);
  EXPECT_EQ(A.Minutes(), M);
  EXPECT_NEAR(A.Seconds(), S, 1E-9);
}

TEST(DMSAngle, PlainTextInFourForms) {
  const TQorDMSAngle A = TQorDMSAngle::FromDegrees(12.5042L);
  ExpectAngle(A, 12, 30, 15.12);
  EXPECT_EQ(A.ToString(atDMS, wzDisplayZero), "12° 30' 15.1200\"");
  EXPECT_EQ(A.ToString(atDM, wzDisplayZero), "12° 30.2520'");
  EXPECT_EQ(A.ToString(atDegrees, wzDisplayZero), "12.5042°");
  EXPECT_EQ(A.ToString(atRadians, wzDisplayZero), "0.2182");
  EXPECT_EQ(A.ToString(nullptr, atDMS), "12° 30' 15.1200\"");
}

TEST(DMSAngle, MinusHalfADegreeCarriesItsSignOnTheMinutes) {
  const TQorDMSAngle A = TQorDMSAngle::FromDegrees(-0.5L);
  ExpectAngle(A, 0, -30, 0);
  EXPECT_EQ(A.Sign(), -1);
  EXPECT_EQ(A.AsDegrees(), -0.5L);
  EXPECT_EQ(A.AsMinutes(), -30);
  EXPECT_EQ(A.AsSeconds(), -1800);
  EXPECT_EQ(A.ToString(atDMS, wzDisplayZero), "-0° 30' 0.0000\"");

  ExpectAngle(TQorDMSAngle::FromDegrees(-12.5L), -12, 30, 0);
  ExpectAngle(TQorDMSAngle::FromDegrees(-1.0L / 7200), 0, 0, -0.5);
}

TEST(DMSAngle, WritingBackItsOwnValueKeepsTheComponents) {
  TQorDMSAngle A = TQorDMSAngle::Create(12, 30, 15.123456789);
  const double Seconds = A.Seconds();
  A.SetAsDegrees(A.AsDegrees());
  A.SetAsMinutes(A.AsMinutes());
  A.SetAsSeconds(A.AsSeconds());
  EXPECT_EQ(A.Degrees(), 12);
  EXPECT_EQ(A.Minutes(), 30);
  EXPECT_EQ(A.Seconds(), Seconds);
}

TEST(DMSAngle, SecondsThatRoundToSixtyShowTheNextMinute) {
  EXPECT_EQ(TQorDMSAngle::Create(12, 30, 59.99999).ToString(atDMS, wzDisplayZero), "12° 31' 0.0000\"");
  EXPECT_EQ(TQorDMSAngle::Create(12, 59, 59.99999).ToString(atDMS, wzDisplayZero), "13° 0' 0.0000\"");
}

struct BuildCase {
  const char* Name;
  int32_t D, M;
  double S;
  int32_t ExpectedD, ExpectedM;
  double ExpectedS;
};

const BuildCase BuildCases[] = {
    {"plain", 12, 30, 15, 12, 30, 15},
    {"minutes carry", 1, 75, 0, 2, 15, 0},
    {"seconds carry", 0, 0, 3725, 1, 2, 5},
    {"negative degrees subtract the rest", -12, 30, 15, -12, 30, 15},
    {"negative minutes", 0, -30, 15, 0, -30, 15},
    {"negative seconds", 0, 0, -15, 0, 0, -15},
    {"zero", 0, 0, 0, 0, 0, 0},
};

TEST(DMSAngle, CreateNormalises) {
  for (const BuildCase& C : BuildCases) {
    SCOPED_TRACE(C.Name);
    ExpectAngle(TQorDMSAngle::Create(C.D, C.M, C.S), C.ExpectedD, C.ExpectedM, C.ExpectedS);
  }
  ExpectAngle(TQorDMSAngle(7), 7, 0, 0);
}

TEST(DMSAngle, ComponentSettersRebuild) {
  TQorDMSAngle A = TQorDMSAngle::Create(12, 30, 15);
  A.SetDegrees(-5);
  ExpectAngle(A, -5, 30, 15);
  A.SetMinutes(90);
  ExpectAngle(A, -6, 30, 15);
  A.SetSeconds(75);
  ExpectAngle(A, -6, 31, 15);

  TQorDMSAngle Null;
  Null.SetSeconds(0);
  ExpectAngle(Null, 0, 0, 0);
  EXPECT_TRUE(Null.IsZero());
}

TEST(DMSAngle, Radians) {
  TQorDMSAngle A;
  A.SetAsRadians(1);
  EXPECT_NEAR(static_cast<double>(A.AsDegrees()), 57.29577951308232, 1E-12);
  EXPECT_NEAR(static_cast<double>(A.AsRadians()), 1.0, 1E-15);
  ExpectAngle(TQorDMSAngle::FromDegrees(180), 180, 0, 0);
  EXPECT_NEAR(static_cast<double>(TQorDMSAngle::FromDegrees(180).AsRadians()), M_PI, 1E-15);
}

TEST(DMSAngle, NullAndErrors) {
  TQorDMSAngle A;
  EXPECT_TRUE(A.IsNull());
  EXPECT_FALSE(A.IsZero());
  EXPECT_EQ(A.Sign(), 0);
  EXPECT_EQ(ErrorOf([&] { (void)A.Degrees(); }), "Field is Null");
  EXPECT_EQ(ErrorOf([&] { (void)A.AsDegrees(); }), "Field is Null");
  EXPECT_EQ(ErrorOf([&] { (void)(A < TQorDMSAngle(1)); }), "Field is Null");
  EXPECT_EQ(A.ToString(atDMS, wzDisplayZero), "<empty>");
  int Something = 0;
  EXPECT_EQ(ErrorOf([&] { TQorDMSAngle::FromPointer(&Something); }), "Pointer must be nil");
  EXPECT_TRUE(TQorDMSAngle(nullptr).IsNull());

  EXPECT_EQ(ErrorOf([] { TQorDMSAngle::FromDegrees(1E12L); }), "Angle Magnitude Too Large");
  EXPECT_EQ(ErrorOf([] { TQorDMSAngle::FromDegrees(std::numeric_limits<Extended>::infinity()); }),
            "Angle Magnitude Too Large");
  EXPECT_EQ(ErrorOf([] { TQorDMSAngle::FromDegrees(std::numeric_limits<Extended>::quiet_NaN()); }),
            "Invalid Angle");
  // A failed write leaves the angle as it was.
  TQorDMSAngle B = TQorDMSAngle::Create(1, 2, 3);
  EXPECT_FALSE(ErrorOf([&] { B.SetAsSeconds(1E20L); }).isEmpty());
  ExpectAngle(B, 1, 2, 3);
}

TEST(DMSAngle, BlankWhenZero) {
  const TQorDMSAngle Zero = 0;
  EXPECT_EQ(Zero.ToString(atDMS, wzDisplayBlank), "");
  EXPECT_EQ(Zero.ToString(atDMS, wzDisplayZero), "0° 0' 0.0000\"");
  EXPECT_EQ(TQorDMSAngle(1).ToString(atDegrees, wzDisplayBlank), "1.0000°");
}

TEST(DMSAngle, FormatterText) {
  TQorFloatFormatter Formatter;
  Formatter.SetDecimalPlaces(2);
  Formatter.SetLeadingZeroes(true);
  const TQorDMSAngle A = TQorDMSAngle::Create(12, 5, 3);
  EXPECT_EQ(A.ToString(&Formatter, atDMS), "12° 05' 03.00\"");
  EXPECT_EQ(A.ToString(&Formatter, atDM), "12° 05.05'");
  EXPECT_EQ(A.ToString(&Formatter, atDegrees), "12.08°");
  Formatter.SetTrimTrailingZeroes(true);
  Formatter.SetLeadingZeroes(false);
  EXPECT_EQ(TQorDMSAngle::Create(12, 30, 0).ToString(&Formatter, atDMS), "12° 30' 0\"");
  Formatter.SetBlankWhenZero(true);
  EXPECT_EQ(TQorDMSAngle(0).ToString(&Formatter, atDMS), "");
}

TEST(DMSAngle, Symbols) {
  TQorDMSAngle A = TQorDMSAngle::Create(12, 30, 15);
  A.SetSymbolDegree("d");
  A.SetSymbolMinute("m");
  A.SetSymbolSecond("s");
  EXPECT_EQ(A.ToString(atDMS, wzDisplayZero), "12d 30m 15.0000s");
  A.SetSymbolDegree("D");
  EXPECT_EQ(A.SymbolDegree(), "d");
  A.SetSymbolDegree("");
  EXPECT_EQ(A.SymbolDegree(), "°");

  TQorDMSAngle B;
  B.SetSymbolDegree("grd");
  B.Parse("12grd 30' 15\"", atDMS);
  ExpectAngle(B, 12, 30, 15);
}

struct ParseCase {
  const char* Name;
  const char* Text;
  int32_t D, M;
  double S;
};

const ParseCase ParseCases[] = {
    {"blank-separated", "12 30 15", 12, 30, 15},
    {"letters", "12d30m15s", 12, 30, 15},
    {"letters with blanks", "12d 30m 15s", 12, 30, 15},
    {"words", "12 deg 30 min 15 sec", 12, 30, 15},
    {"long words", "12 degrees 30 minutes 15 seconds", 12, 30, 15},
    {"upper-case words", "12 DEGS 30 MINS 15 SECS", 12, 30, 15},
    {"symbols", "12°30'15\"", 12, 30, 15},
    {"symbols with blanks", "12 ° 30 ' 15 \"", 12, 30, 15},
    {"typographic primes", "12°30′15″", 12, 30, 15},
    {"the display text", "12° 30' 15.1200\"", 12, 30, 15.12},
    {"negative", "-12 30 15", -12, 30, 15},
    {"negative with symbols", "-12° 30' 15\"", -12, 30, 15},
    {"a negative zero degrees keeps the sign", "-0° 30' 0.0000\"", 0, -30, 0},
    {"decimal degrees", "12.5", 12, 30, 0},
    {"decimal degrees with symbol", "12.5°", 12, 30, 0},
    {"decimal minutes", "12 30.25", 12, 30, 15},
    {"degrees and decimal minutes", "12° 30.25'", 12, 30, 15},
    {"two blanks count as one", "12  30", 12, 30, 0},
    {"a number after the degrees is minutes", "12°30", 12, 30, 0},
    {"a number after the minutes is seconds", "12°30'15", 12, 30, 15},
    {"minutes only", "30'", 0, 30, 0},
    {"seconds only", "45\"", 0, 0, 45},
    {"a symbol with no number", "°30'", 0, 30, 0},
    {"thousands separators", "1,000°", 1000, 0, 0},
    {"exponent", "1.25e1°", 12, 30, 0},
    {"empty", "", 0, 0, 0},
    {"not a number", "abc", 0, 0, 0},
};

TEST(DMSAngle, Parse) {
  for (const ParseCase& C : ParseCases) {
    SCOPED_TRACE(C.Name);
    TQorDMSAngle A;
    A.Parse(QString::fromUtf8(C.Text), atDMS);
    ExpectAngle(A, C.D, C.M, C.S);
  }
}

TEST(DMSAngle, ParseRadians) {
  TQorDMSAngle A;
  A.Parse("3.14159265358979", atRadians);
  EXPECT_NEAR(static_cast<double>(A.AsDegrees()), 180.0, 1E-9);
  A.Parse("", atRadians);
  EXPECT_TRUE(A.IsZero());
}

TEST(DMSAngle, EveryFormReadsBackWhatItWrites) {
  const Extended Values[] = {12.5042L, -0.5L, -12.25L, 0.0001L, 359.999L, -1.0L / 3600};
  const TQorDMSAngleType Types[] = {atDMS, atDM, atDegrees, atRadians};
  for (const Extended V : Values) {
    for (const TQorDMSAngleType T : Types) {
      SCOPED_TRACE(QString("%1 type %2").arg(static_cast<double>(V)).arg(T).toStdString());
      const TQorDMSAngle A = TQorDMSAngle::FromDegrees(V);
      TQorDMSAngle B;
      B.Parse(A.ToString(T, wzDisplayZero), T);
      // Four decimals on the last unit.
      const double Tolerance = T == atDMS       ? 0.00005 / 3600
                               : T == atDM      ? 0.00005 / 60
                               : T == atDegrees ? 0.00005
                                                : 0.003;
      EXPECT_NEAR(static_cast<double>(B.AsDegrees()), static_cast<double>(V), Tolerance);
    }
  }
}

TEST(DMSAngle, ParseWithFormatter) {
  TQorFloatFormatter Formatter;
  TFormatSettings Settings;
  Settings.DecimalSeparator = u',';
  Settings.ThousandSeparator = u'.';
  Formatter.FormatSettingsObject().SetFormatSettings(Settings);
  TQorDMSAngle A;
  A.Parse("12° 30,25'", &Formatter, atDM);
  ExpectAngle(A, 12, 30, 15);
  A.Parse("1.000,5", &Formatter, atDegrees);
  ExpectAngle(A, 1000, 30, 0);
  EXPECT_EQ(A.ToString(&Formatter, atDegrees), "1000,5000°");
}

TEST(DMSAngle, Order) {
  EXPECT_TRUE(TQorDMSAngle::FromDegrees(-0.5L) < TQorDMSAngle(0));
  EXPECT_FALSE(TQorDMSAngle(1) < TQorDMSAngle::Create(0, 60, 0));
}

}  // namespace
