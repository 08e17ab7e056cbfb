#include "math/rounded_functions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Unary = std::function<Extended(Extended)>;
using Binary = std::function<Extended(Extended, Extended)>;

TAngleUnit UnitOf(const std::string& Name) {
  if (Name == "deg") return TAngleUnit::Degrees;
  if (Name == "grad") return TAngleUnit::Grads;
  return TAngleUnit::Radians;
}

Extended FromHex(const std::string& Text) { return std::strtold(Text.c_str(), nullptr); }

std::string Show(Extended X) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.21Lg (%La)", X, X);
  return Buffer;
}

// Values the same bit for bit (both NaN counts as the same).
bool Same(Extended A, Extended B) {
  if (std::isnan(A) || std::isnan(B)) return std::isnan(A) && std::isnan(B);
  return A == B && std::signbit(A) == std::signbit(B);
}

// Every function against values computed independently at 512 bits and rounded once to 64 bits
// (tests/math/data/make_rounded_reference.py): not one unit in the last place may differ.
TEST(RoundedFunctions, RandomArgumentsAgreeWithTheHighPrecisionReference) {
  const std::map<std::string, std::function<Extended(TAngleUnit, Extended)>> Angular = {
      {"sin", [](TAngleUnit U, Extended X) { return Rounded::Sin(X, U); }},
      {"cos", [](TAngleUnit U, Extended X) { return Rounded::Cos(X, U); }},
      {"tan", [](TAngleUnit U, Extended X) { return Rounded::Tan(X, U); }},
      {"arcsin", [](TAngleUnit U, Extended X) { return Rounded::ArcSin(X, U); }},
      {"arccos", [](TAngleUnit U, Extended X) { return Rounded::ArcCos(X, U); }},
      {"arctan", [](TAngleUnit U, Extended X) { return Rounded::ArcTan(X, U); }},
  };
  const std::map<std::string, Unary> Plain = {
      {"sinh", Rounded::Sinh},     {"cosh", Rounded::Cosh},     {"tanh", Rounded::Tanh},
      {"arsinh", Rounded::ArSinh}, {"arcosh", Rounded::ArCosh}, {"artanh", Rounded::ArTanh},
      {"ln", Rounded::Ln},         {"log10", Rounded::Log10},   {"log2", Rounded::Log2},
      {"exp", Rounded::Exp},       {"exp10", Rounded::Exp10},   {"exp2", Rounded::Exp2},
      {"sqrt", Rounded::Sqrt},     {"gamma", Rounded::Gamma},   {"lngamma", Rounded::LnGamma},
  };
  const std::map<std::string, Binary> Two = {{"pow", Rounded::Pow}, {"root", Rounded::Root}};

  std::ifstream In(ABACON_MATH_DATA_DIR "/rounded_reference.txt");
  ASSERT_TRUE(In) << "reference data missing";
  std::map<std::string, int> Checked;
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream Fields(Line);
    std::string Name, Unit, First;
    Fields >> Name >> Unit >> First;
    std::vector<std::string> Rest;
    for (std::string F; Fields >> F;) Rest.push_back(F);
    ASSERT_FALSE(Rest.empty()) << Line;
    const Extended Expected = FromHex(Rest.back());
    Extended Got = 0;
    if (auto A = Angular.find(Name); A != Angular.end()) {
      Got = A->second(UnitOf(Unit), FromHex(First));
    } else if (auto P = Plain.find(Name); P != Plain.end()) {
      Got = P->second(FromHex(First));
    } else if (auto T = Two.find(Name); T != Two.end()) {
      ASSERT_EQ(Rest.size(), 2u) << Line;
      Got = T->second(FromHex(First), FromHex(Rest[0]));
    } else {
      FAIL() << "unknown function in the reference: " << Name;
    }
    EXPECT_TRUE(Same(Got, Expected)) << Line << "\n  got      " << Show(Got) << "\n  expected "
                                     << Show(Expected);
    ++Checked[Name];
  }
  EXPECT_EQ(Checked.size(), Angular.size() + Plain.size() + Two.size())
      << "every function has reference values";
}

struct ExactCase {
  const char* Name;
  std::function<Extended()> Compute;
  Extended Expected;
};

// Where the mathematics gives an 80-bit value, that value exactly.
TEST(RoundedFunctions, ExactResultsAreExact) {
  using enum TAngleUnit;
  const ExactCase Cases[] = {
      {"sin 180°", [] { return Rounded::Sin(180, Degrees); }, 0},
      {"sin 360°", [] { return Rounded::Sin(360, Degrees); }, 0},
      {"sin -180° is minus zero", [] { return Rounded::Sin(-180, Degrees); }, -0.0L},
      {"cos 90°", [] { return Rounded::Cos(90, Degrees); }, 0},
      {"cos 270°", [] { return Rounded::Cos(270, Degrees); }, 0},
      {"sin 30°", [] { return Rounded::Sin(30, Degrees); }, 0.5L},
      {"cos 60°", [] { return Rounded::Cos(60, Degrees); }, 0.5L},
      {"tan 45°", [] { return Rounded::Tan(45, Degrees); }, 1},
      {"tan 135°", [] { return Rounded::Tan(135, Degrees); }, -1},
      {"sin 100 grads", [] { return Rounded::Sin(100, Grads); }, 1},
      {"sin 200 grads", [] { return Rounded::Sin(200, Grads); }, 0},
      {"tan 50 grads", [] { return Rounded::Tan(50, Grads); }, 1},
      {"arccos 0.5 in degrees", [] { return Rounded::ArcCos(0.5L, Degrees); }, 60},
      {"arcsin 1 in degrees", [] { return Rounded::ArcSin(1, Degrees); }, 90},
      {"arctan 1 in grads", [] { return Rounded::ArcTan(1, Grads); }, 50},
      {"arccos -1 in degrees", [] { return Rounded::ArcCos(-1, Degrees); }, 180},
      {"3^40", [] { return Rounded::Pow(3, 40); }, 12157665459056928801.0L},
      {"10^25", [] { return Rounded::Pow(10, 25); }, 1e25L},
      {"10^25 by exp10", [] { return Rounded::Exp10(25); }, 1e25L},
      {"2^-1074", [] { return Rounded::Pow(2, -1074); }, std::ldexp(1.0L, -1074)},
      {"2^-16445, the smallest subnormal", [] { return Rounded::Exp2(-16445); }, std::ldexp(1.0L, -16445)},
      {"(-8)^3", [] { return Rounded::Pow(-8, 3); }, -512},
      {"cube root of -8", [] { return Rounded::Root(-8, 3); }, -2},
      {"square root of 2 squared", [] { return Rounded::Root(1024, 2); }, 32},
      {"root of degree -2", [] { return Rounded::Root(16, -2); }, 0.25L},
      {"8 to the power 1/1.5", [] { return Rounded::Root(8, 1.5L); }, 4},
      {"root of degree 0.5", [] { return Rounded::Root(3, 0.5L); }, 9},
      {"log10 1e20", [] { return Rounded::Log10(1e20L); }, 20},
      {"log2 2^-100", [] { return Rounded::Log2(std::ldexp(1.0L, -100)); }, -100},
      {"ln 1", [] { return Rounded::Ln(1); }, 0},
      {"gamma 4 = 3!", [] { return Rounded::Gamma(4); }, 6},
      {"gamma 21 = 20!", [] { return Rounded::Gamma(21); }, 2432902008176640000.0L},
      {"gamma 0.5 squared is pi", [] { return Rounded::Gamma(0.5L) * Rounded::Gamma(0.5L) / Rounded::Pi(); },
       1},
      {"20! by factorial", [] { return Rounded::Factorial(20); }, 2432902008176640000.0L},
      {"25! fits in 64 bits of mantissa", [] { return Rounded::Factorial(25); },
       15511210043330985984000000.0L},
      {"0.5! is half the root of pi",
       [] { return Rounded::Factorial(0.5L) * 2 / Rounded::Sqrt(Rounded::Pi()); }, 1},
      {"170! correctly rounded", [] { return Rounded::Factorial(170); },
       std::ldexp(11915331790139672465.0L, 956)},
      {"lngamma 1", [] { return Rounded::LnGamma(1); }, 0},
      {"lngamma 2", [] { return Rounded::LnGamma(2); }, 0},
      {"tanh 12000", [] { return Rounded::Tanh(12000); }, 1},
      {"sinh 1e-30 keeps its value", [] { return Rounded::Sinh(1e-30L); }, 1e-30L},
      {"arsinh of a subnormal", [] { return Rounded::ArSinh(LDBL_TRUE_MIN); }, LDBL_TRUE_MIN},
  };
  for (const ExactCase& C : Cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended Got = C.Compute();
    EXPECT_TRUE(Same(Got, C.Expected)) << C.Name << ": got " << Show(Got);
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO)) << C.Name;
  }
}

struct FaultCase {
  const char* Name;
  std::function<Extended()> Compute;
  int Flag;  // the floating-point exception the result raises
};

// No 80-bit answer: the flag the hardware would raise, so that the caller's check reports it.
TEST(RoundedFunctions, PolesDomainErrorsAndOverflowRaiseTheirFlags) {
  using enum TAngleUnit;
  const FaultCase Cases[] = {
      {"tan 90°", [] { return Rounded::Tan(90, Degrees); }, FE_DIVBYZERO},
      {"tan 270°", [] { return Rounded::Tan(270, Degrees); }, FE_DIVBYZERO},
      {"tan 100 grads", [] { return Rounded::Tan(100, Grads); }, FE_DIVBYZERO},
      {"ln 0", [] { return Rounded::Ln(0); }, FE_DIVBYZERO},
      {"ln -1", [] { return Rounded::Ln(-1); }, FE_INVALID},
      {"log10 -1", [] { return Rounded::Log10(-1); }, FE_INVALID},
      {"arcsin 1.0000001", [] { return Rounded::ArcSin(1.0000001L); }, FE_INVALID},
      {"arcosh 0.5", [] { return Rounded::ArCosh(0.5L); }, FE_INVALID},
      {"artanh 1", [] { return Rounded::ArTanh(1); }, FE_DIVBYZERO},
      {"sqrt -4", [] { return Rounded::Sqrt(-4); }, FE_INVALID},
      {"0^-1", [] { return Rounded::Pow(0, -1); }, FE_DIVBYZERO},
      {"(-8)^0.5", [] { return Rounded::Pow(-8, 0.5L); }, FE_INVALID},
      {"root of degree 2 of -4", [] { return Rounded::Root(-4, 2); }, FE_INVALID},
      {"root of degree 1.5 of -8", [] { return Rounded::Root(-8, 1.5L); }, FE_INVALID},
      {"gamma 0", [] { return Rounded::Gamma(0); }, FE_DIVBYZERO},
      {"gamma -3", [] { return Rounded::Gamma(-3); }, FE_INVALID},
      {"gamma 1756 = 1755!", [] { return Rounded::Gamma(1756); }, FE_OVERFLOW},
      {"exp 11357", [] { return Rounded::Exp(11357); }, FE_OVERFLOW},
      {"sinh 11357.3", [] { return Rounded::Sinh(11357.3L); }, FE_OVERFLOW},
      {"10^4933", [] { return Rounded::Exp10(4933); }, FE_OVERFLOW},
  };
  for (const FaultCase& C : Cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended Got = C.Compute();
    EXPECT_TRUE(std::fetestexcept(C.Flag)) << C.Name << ": got " << Show(Got);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// The ends of the 80-bit range: the largest values are reached, subnormals are not flushed.
TEST(RoundedFunctions, RangeEdgesAreThoseOfTheExtendedType) {
  const ExactCase Cases[] = {
      {"1754! is the largest factorial", [] { return std::isfinite(Rounded::Gamma(1755)) ? 1.0L : 0.0L; }, 1},
      {"1754! by factorial", [] { return std::isfinite(Rounded::Factorial(1754)) ? 1.0L : 0.0L; }, 1},
      {"sinh 11356", [] { return std::isfinite(Rounded::Sinh(11356)) ? 1.0L : 0.0L; }, 1},
      {"10^4932", [] { return std::isfinite(Rounded::Exp10(4932)) ? 1.0L : 0.0L; }, 1},
      {"half the smallest subnormal ties to 0", [] { return Rounded::Exp2(-16446); }, 0},
      {"2^-16444.5 rounds to the smallest subnormal", [] { return Rounded::Exp2(-16444.5L); }, LDBL_TRUE_MIN},
      {"exp of -11390 is subnormal", [] { return Rounded::Exp(-11390) > 0 ? 1.0L : 0.0L; }, 1},
  };
  for (const ExactCase& C : Cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(Same(C.Compute(), C.Expected)) << C.Name;
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO)) << C.Name;
  }
}

}  // namespace
