/*
 * Checks the functions in the rounded namespace in four ways: bit for bit against a reference
 * file, on cases with an exact mathematical result, on the floating-point flags raised where no
 * finite 80-bit result exists, and at the edges of the Extended range. Values are read and printed
 * as hex float text, so parsing and printing lose nothing. Each case clears the flags first, so
 * any flag tested comes from that case alone.
 */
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

// Any unit text other than "deg" or "grad", including a placeholder, means radians.
AngleUnit unitOf(const std::string& name) {
  if (name == "deg") return AngleUnit::Degrees;
  if (name == "grad") return AngleUnit::Grads;
  return AngleUnit::Radians;
}

// strtold reads hexadecimal floating-point text exactly, so no decimal rounding enters the
// expected values.
Extended fromHex(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

std::string show(Extended x) {
  char buffer[64];
  // Prints 21 significant digits, enough to tell any two values with a 64-bit mantissa apart,
  // beside the exact hex form.
  std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", x, x);
  return buffer;
}

// Values the same bit for bit (both naN counts as the same).
bool same(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // == alone would treat −0 and +0 as equal, so the sign bit is compared as well.
  return a == b && std::signbit(a) == std::signbit(b);
}

// Every function against values computed independently at 512 bits and rounded once to 64 bits
// (tests/math/data/make_rounded_reference.py): not one unit in the last place may differ.
TEST(RoundedFunctions, RandomArgumentsAgreeWithTheHighPrecisionReference) {
  const std::map<std::string, std::function<Extended(AngleUnit, Extended)>> angular = {
      {"sin", [](AngleUnit u, Extended x) { return rounded::sin(x, u); }},
      {"cos", [](AngleUnit u, Extended x) { return rounded::cos(x, u); }},
      {"tan", [](AngleUnit u, Extended x) { return rounded::tan(x, u); }},
      {"arcsin", [](AngleUnit u, Extended x) { return rounded::arcSin(x, u); }},
      {"arccos", [](AngleUnit u, Extended x) { return rounded::arcCos(x, u); }},
      {"arctan", [](AngleUnit u, Extended x) { return rounded::arcTan(x, u); }},
  };
  const std::map<std::string, Unary> plain = {
      {"sinh", rounded::sinh},     {"cosh", rounded::cosh},     {"tanh", rounded::tanh},
      {"arsinh", rounded::arSinh}, {"arcosh", rounded::arCosh}, {"artanh", rounded::arTanh},
      {"ln", rounded::ln},         {"log10", rounded::log10},   {"log2", rounded::log2},
      {"exp", rounded::exp},       {"exp10", rounded::exp10},   {"exp2", rounded::exp2},
      {"sqrt", rounded::sqrt},     {"gamma", rounded::gamma},   {"lngamma", rounded::lnGamma},
  };
  const std::map<std::string, Binary> two = {{"pow", rounded::pow}, {"root", rounded::root}};

  std::ifstream in(ABACON_MATH_DATA_DIR "/rounded_reference.txt");
  ASSERT_TRUE(in) << "reference data missing";
  std::map<std::string, int> checked;
  std::string Line;
  while (std::getline(in, Line)) {
    std::istringstream fields(Line);
    std::string name, unit, first;
    // Each line holds the name, a unit column, the first argument and then the remaining fields.
    // The last field is always the expected value, so a two-argument line carries its second
    // argument just before it.
    fields >> name >> unit >> first;
    std::vector<std::string> rest;
    for (std::string f; fields >> f;) rest.push_back(f);
    // An empty remainder means a malformed line, and ASSERT ends the test there.
    ASSERT_FALSE(rest.empty()) << Line;
    const Extended expected = fromHex(rest.back());
    Extended got = 0;
    if (auto a = angular.find(name); a != angular.end()) {
      got = a->second(unitOf(unit), fromHex(first));
    } else if (auto p = plain.find(name); p != plain.end()) {
      got = p->second(fromHex(first));
    } else if (auto t = two.find(name); t != two.end()) {
      // A two-argument line must hold exactly the second argument and the expected value after the
      // first argument.
      ASSERT_EQ(rest.size(), 2u) << Line;
      got = t->second(fromHex(first), fromHex(rest[0]));
    } else {
      FAIL() << "unknown function in the reference: " << name;
    }
    EXPECT_TRUE(same(got, expected)) << Line << "\n  got      " << show(got) << "\n  expected "
                                     << show(expected);
    ++checked[name];
  }
  // Every map entry must appear at least once in the file, so a function that has no reference
  // values fails here.
  EXPECT_EQ(checked.size(), angular.size() + plain.size() + two.size())
      << "every function has reference values";
}

struct ExactCase {
  const char* name;
  std::function<Extended()> compute;
  Extended expected;
};

// Where the mathematics gives an 80-bit value, that value exactly.
TEST(RoundedFunctions, ExactResultsAreExact) {
  using enum AngleUnit;
  // 3^40 = 12157665459056928801 is odd and below 2^64, so it needs all 64 mantissa bits exactly.
  // root(x, n) is x to the power 1/n: root(16, −2) = 16^−0.5 = 0.25, root(8, 1.5) = 8^(2/3) = 4,
  // and root(3, 0.5) = 3² = 9. 25! contains the factor 2^22, which leaves an odd part below 2^64.
  const ExactCase cases[] = {
      {"sin 180°", [] { return rounded::sin(180, Degrees); }, 0},
      {"sin 360°", [] { return rounded::sin(360, Degrees); }, 0},
      {"sin -180° is minus zero", [] { return rounded::sin(-180, Degrees); }, -0.0L},
      {"cos 90°", [] { return rounded::cos(90, Degrees); }, 0},
      {"cos 270°", [] { return rounded::cos(270, Degrees); }, 0},
      {"sin 30°", [] { return rounded::sin(30, Degrees); }, 0.5L},
      {"cos 60°", [] { return rounded::cos(60, Degrees); }, 0.5L},
      {"tan 45°", [] { return rounded::tan(45, Degrees); }, 1},
      {"tan 135°", [] { return rounded::tan(135, Degrees); }, -1},
      {"sin 100 grads", [] { return rounded::sin(100, Grads); }, 1},
      {"sin 200 grads", [] { return rounded::sin(200, Grads); }, 0},
      {"tan 50 grads", [] { return rounded::tan(50, Grads); }, 1},
      {"arccos 0.5 in degrees", [] { return rounded::arcCos(0.5L, Degrees); }, 60},
      {"arcsin 1 in degrees", [] { return rounded::arcSin(1, Degrees); }, 90},
      {"arctan 1 in grads", [] { return rounded::arcTan(1, Grads); }, 50},
      {"arccos -1 in degrees", [] { return rounded::arcCos(-1, Degrees); }, 180},
      {"3^40", [] { return rounded::pow(3, 40); }, 12157665459056928801.0L},
      {"10^25", [] { return rounded::pow(10, 25); }, 1e25L},
      {"10^25 by exp10", [] { return rounded::exp10(25); }, 1e25L},
      {"2^-1074", [] { return rounded::pow(2, -1074); }, std::ldexp(1.0L, -1074)},
      {"2^-16445, the smallest subnormal", [] { return rounded::exp2(-16445); }, std::ldexp(1.0L, -16445)},
      {"(-8)^3", [] { return rounded::pow(-8, 3); }, -512},
      {"cube root of -8", [] { return rounded::root(-8, 3); }, -2},
      {"square root of 2 squared", [] { return rounded::root(1024, 2); }, 32},
      {"root of degree -2", [] { return rounded::root(16, -2); }, 0.25L},
      {"8 to the power 1/1.5", [] { return rounded::root(8, 1.5L); }, 4},
      {"root of degree 0.5", [] { return rounded::root(3, 0.5L); }, 9},
      {"log10 1e20", [] { return rounded::log10(1e20L); }, 20},
      {"log2 2^-100", [] { return rounded::log2(std::ldexp(1.0L, -100)); }, -100},
      {"ln 1", [] { return rounded::ln(1); }, 0},
      {"gamma 4 = 3!", [] { return rounded::gamma(4); }, 6},
      {"gamma 21 = 20!", [] { return rounded::gamma(21); }, 2432902008176640000.0L},
      {"gamma 0.5 squared is pi", [] { return rounded::gamma(0.5L) * rounded::gamma(0.5L) / rounded::pi(); },
       1},
      {"20! by factorial", [] { return rounded::factorial(20); }, 2432902008176640000.0L},
      {"25! fits in 64 bits of mantissa", [] { return rounded::factorial(25); },
       15511210043330985984000000.0L},
      {"0.5! is half the root of pi",
       [] { return rounded::factorial(0.5L) * 2 / rounded::sqrt(rounded::pi()); }, 1},
      {"170! correctly rounded", [] { return rounded::factorial(170); },
       std::ldexp(11915331790139672465.0L, 956)},
      {"lngamma 1", [] { return rounded::lnGamma(1); }, 0},
      {"lngamma 2", [] { return rounded::lnGamma(2); }, 0},
      {"tanh 12000", [] { return rounded::tanh(12000); }, 1},
      {"sinh 1e-30 keeps its value", [] { return rounded::sinh(1e-30L); }, 1e-30L},
      {"arsinh of a subnormal", [] { return rounded::arSinh(LDBL_TRUE_MIN); }, LDBL_TRUE_MIN},
  };
  for (const ExactCase& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended got = c.compute();
    EXPECT_TRUE(same(got, c.expected)) << c.name << ": got " << show(got);
    // An exact result must raise none of the three error flags; inexact and underflow are not
    // checked.
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO)) << c.name;
  }
}

struct FaultCase {
  const char* name;
  std::function<Extended()> compute;
  int flag;  // the floating-point exception the result raises
};

// No 80-bit answer: the flag the hardware would raise, so that the caller's check reports it.
TEST(RoundedFunctions, PolesDomainErrorsAndOverflowRaiseTheirFlags) {
  using enum AngleUnit;
  // Poles raise division by zero and arguments outside the domain raise invalid operation. 1755!
  // and exp(11357) exceed the extended maximum, whose natural log is about 11356.5, and 10^4933
  // exceeds its value of about 1.19E4932.
  const FaultCase cases[] = {
      {"tan 90°", [] { return rounded::tan(90, Degrees); }, FE_DIVBYZERO},
      {"tan 270°", [] { return rounded::tan(270, Degrees); }, FE_DIVBYZERO},
      {"tan 100 grads", [] { return rounded::tan(100, Grads); }, FE_DIVBYZERO},
      {"ln 0", [] { return rounded::ln(0); }, FE_DIVBYZERO},
      {"ln -1", [] { return rounded::ln(-1); }, FE_INVALID},
      {"log10 -1", [] { return rounded::log10(-1); }, FE_INVALID},
      {"arcsin 1.0000001", [] { return rounded::arcSin(1.0000001L); }, FE_INVALID},
      {"arcosh 0.5", [] { return rounded::arCosh(0.5L); }, FE_INVALID},
      {"artanh 1", [] { return rounded::arTanh(1); }, FE_DIVBYZERO},
      {"sqrt -4", [] { return rounded::sqrt(-4); }, FE_INVALID},
      {"0^-1", [] { return rounded::pow(0, -1); }, FE_DIVBYZERO},
      {"(-8)^0.5", [] { return rounded::pow(-8, 0.5L); }, FE_INVALID},
      {"root of degree 2 of -4", [] { return rounded::root(-4, 2); }, FE_INVALID},
      {"root of degree 1.5 of -8", [] { return rounded::root(-8, 1.5L); }, FE_INVALID},
      {"gamma 0", [] { return rounded::gamma(0); }, FE_DIVBYZERO},
      {"gamma -3", [] { return rounded::gamma(-3); }, FE_INVALID},
      {"gamma 1756 = 1755!", [] { return rounded::gamma(1756); }, FE_OVERFLOW},
      {"exp 11357", [] { return rounded::exp(11357); }, FE_OVERFLOW},
      {"sinh 11357.3", [] { return rounded::sinh(11357.3L); }, FE_OVERFLOW},
      {"10^4933", [] { return rounded::exp10(4933); }, FE_OVERFLOW},
  };
  for (const FaultCase& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended got = c.compute();
    // Only the listed flag is required; other flags may be set as well.
    EXPECT_TRUE(std::fetestexcept(c.flag)) << c.name << ": got " << show(got);
  }
  // Clears the flags this test left set, so they do not carry over into later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

// The ends of the 80-bit range: the largest values are reached, subnormals are not flushed.
TEST(RoundedFunctions, RangeEdgesAreThoseOfTheExtendedType) {
  // isfinite is turned into 1 or 0 so these checks fit the ExactCase rows. exp2(−16446) is exactly
  // half of 2^−16445, the smallest subnormal, and the tie rounds to the even value 0. 2^−16444.5
  // is about 1.414 times that subnormal and rounds to it. exp(−11390) lies below the smallest
  // normal value, about e^−11355, and must stay above zero.
  const ExactCase cases[] = {
      {"1754! is the largest factorial", [] { return std::isfinite(rounded::gamma(1755)) ? 1.0L : 0.0L; }, 1},
      {"1754! by factorial", [] { return std::isfinite(rounded::factorial(1754)) ? 1.0L : 0.0L; }, 1},
      {"sinh 11356", [] { return std::isfinite(rounded::sinh(11356)) ? 1.0L : 0.0L; }, 1},
      {"10^4932", [] { return std::isfinite(rounded::exp10(4932)) ? 1.0L : 0.0L; }, 1},
      {"half the smallest subnormal ties to 0", [] { return rounded::exp2(-16446); }, 0},
      {"2^-16444.5 rounds to the smallest subnormal", [] { return rounded::exp2(-16444.5L); }, LDBL_TRUE_MIN},
      {"exp of -11390 is subnormal", [] { return rounded::exp(-11390) > 0 ? 1.0L : 0.0L; }, 1},
  };
  for (const ExactCase& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(same(c.compute(), c.expected)) << c.name;
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO)) << c.name;
  }
}

}  // namespace
