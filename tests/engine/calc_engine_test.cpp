#include "engine/calc_engine.h"
#include "engine/engine_keys.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "format/formatters.h"
#include "format/number_text.h"
#include "math/float_faults.h"
#include "math/rounded_functions.h"
#include "test_support.h"

namespace {

// The settings a table row may change; the defaults are the engine's.
struct TSetup {
  bool Precedence = true;
  bool Prefix = true;
  bool BinaryPercent = false;
  bool SameLine = false;
  bool MemoryHistory = false;
  bool IgnoreError = false;
  TQorAngleMode Angle = amRadians;
  Extended Memory = 0;
};

void Apply(TQorCalcEngine& E, const TSetup& S) {
  E.SetPrecedence(S.Precedence);
  E.SetPrefixFunctions(S.Prefix);
  E.SetBinaryPercent(S.BinaryPercent);
  E.SetOperatorSameLine(S.SameLine);
  E.SetMemoryHistory(S.MemoryHistory);
  E.SetIgnoreError(S.IgnoreError);
  E.SetAngleMode(S.Angle);
  E.SetMemory(S.Memory);
}

// The engine's own paper lines, oldest first.
QStringList EngineLines(const TQorCalcEngine& E) {
  QStringList Lines;
  for (int i = 0; i < E.GetHistoryLength(); ++i) Lines << E.GetHistoryEntry(i);
  return Lines;
}

// What a host sees of the engine: every paper line as it is announced, and the events.
struct THost {
  QStringList Paper;
  int Errors = 0;
  int DisplayChanges = 0;
  int MemoryChanges = 0;
  int SetToggles = 0;
  int ClearedToggles = 0;

  void Attach(TQorCalcEngine& E) {
    E.OnHistoryChange = [this](TQorCalcEngine* Sender) { Paper << Sender->GetLastHistoryEntry(); };
    E.OnError = [this](TQorCalcEngine*) { ++Errors; };
    E.OnDisplayChange = [this](TQorCalcEngine*) { ++DisplayChanges; };
    E.OnMemoryChange = [this](TQorCalcEngine*) { ++MemoryChanges; };
    E.OnSetToggles = [this](TQorCalcEngine*) { ++SetToggles; };
    E.OnClearToggles = [this](TQorCalcEngine*) { ++ClearedToggles; };
  }
};

// Presses the keys of a script of blank-separated tokens. A token of digits, '.', ',' and 'E'
// types those characters one key each; "round:N" rounds to N places; the other tokens name
// one key each.
void Press(TQorCalcEngine& E, const QString& Script) {
  for (const QString& Token : Script.split(u' ', Qt::SkipEmptyParts)) {
    if (Token.startsWith(QStringLiteral("round:"))) {
      E.DoRound(Token.mid(6).toInt());
      continue;
    }
    if (const TQorEngineKey* Key = EngineKeyByName(Token)) {
      Key->Press(E);
      continue;
    }
    for (const QChar C : Token) {
      if (C.isDigit())
        E.InputDigit(static_cast<TQorZeroToNine>(C.digitValue()));
      else if (C == u'.')
        E.InputDecimalSeparator();
      else if (C == u',')
        E.InputThousandsSeparator();
      else if (C == u'E')
        E.DoExp();
      else
        FAIL() << "unknown token " << Token.toStdString();
    }
  }
}

const QString ErrLine = QStringLiteral("- - - - ERROR - - - -");

struct TKeyCase {
  const char* Name;
  TSetup Setup;
  const char* Script;
  const char* Display;
  QStringList Paper;  // the engine's paper lines at the end; not checked when empty
  const char* LastError = "";
};

void PrintTo(const TKeyCase& C, std::ostream* Os) { *Os << C.Name; }

class KeyTable : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeyTable, DisplayPaperAndError) {
  const TKeyCase& C = GetParam();
  TQorCalcEngine E;
  THost Host;
  Apply(E, C.Setup);
  Host.Attach(E);
  Press(E, QString::fromUtf8(C.Script));
  EXPECT_EQ(E.GetDisplayStr(), QString::fromUtf8(C.Display));
  const QStringList Lines = EngineLines(E);
  if (!C.Paper.isEmpty()) {
    EXPECT_EQ(Lines, C.Paper);
  }
  // Every line the engine keeps was announced, in order.
  EXPECT_EQ(Host.Paper.mid(Host.Paper.size() - Lines.size()), Lines);
  EXPECT_EQ(E.GetLastError(), QString::fromUtf8(C.LastError));
  EXPECT_EQ(Host.Errors, *C.LastError ? 1 : 0);
}

constexpr TSetup Defaults{};
constexpr TSetup NoPrecedence{.Precedence = false};
constexpr TSetup Postfix{.Prefix = false};
constexpr TSetup PostfixDegrees{.Prefix = false, .Angle = amDegrees};
constexpr TSetup PostfixGrads{.Prefix = false, .Angle = amGradiants};
constexpr TSetup PostfixIgnore{.Prefix = false, .IgnoreError = true};
constexpr TSetup Degrees{.Angle = amDegrees};
constexpr TSetup SameLine{.SameLine = true};
constexpr TSetup Ignore{.IgnoreError = true};
constexpr TSetup Percent{.BinaryPercent = true};
constexpr TSetup MemHistory{.MemoryHistory = true};

// ---- number entry and display ----
const TKeyCase EntryCases[] = {
    {"LeadingZerosAreDropped", Defaults, "0 0 5", "5", {}},
    {"TwoZerosStayOne", Defaults, "0 0", "0", {}},
    {"DecimalSeparatorStartsWithZero", Defaults, ".", "0.", {}},
    {"OnlyOneDecimalSeparator", Defaults, "1.2.3", "1.23", {}},
    {"ChangeSignOfTypedNumber", Defaults, "12 +/-", "-12", {}},
    {"ChangeSignTwiceRestores", Defaults, "12 +/- +/-", "12", {}},
    {"ChangeSignOfZeroGivesLoneMinus", Defaults, "0. +/- 5", "-5", {}},
    {"ExponentSignFlips", Defaults, "2 exp +/- +/- 3", "2E-3", {}},
    {"ExponentNegated", Defaults, "1 exp 5 +/-", "1E-5", {}},
    {"NegativeExponentRestored", Defaults, "1 exp 5 +/- +/-", "1E5", {}},
    {"ExponentMarkOnlyOnce", Defaults, "2 exp exp", "2E", {}},
    {"ExponentValueEntered", Defaults, "2 exp +/- 3 =", "0.0020", {"0.0020", "=", "0.0020"}},
    {"ChangeSignOfResultPushesNegation", Defaults, "7 = +/-", "-7.0000", {"7.0000", "=", "7.0000", "+/-"}},
    {"NegationKeepsOldTopBeneath", Defaults, "7 = +/- + =", "0.0000", {}},
    {"ChangeSignOnEmptyEngine", Defaults, "+/-", "0.0000", {"+/-"}},
    {"ThousandsSeparatorOnEmptyEntry", Defaults, ",", "", {}},
    {"ThousandsSeparatorsAreIgnoredInValue", Defaults, "1,234 + 1 =", "1235.0000", {}},
    {"BackspaceRemovesLastCharacter", Defaults, "123 bs", "12", {}},
    {"BackspaceToEmpty", Defaults, "1 bs", "", {}},
    {"BackspaceNeverTouchesTheStack", Defaults, "5 + 3 = bs", "8.0000", {}},
    {"DigitAfterEqualsStartsAfresh",
     Defaults,
     "2 + 3 = 4 + =",
     "Error!",
     {ErrLine, "=", "Error!"},
     "Invalid Equation"},
    {"OperatorAfterEqualsContinues", Defaults, "2 + 3 = * 2 =", "10.0000", {}},
    {"ClearDisplayKeepsPendingOperator", Defaults, "2 + 3 c 4 =", "6.0000", {}},
    {"AllClearEmptiesEverything", Defaults, "2 + 3 ac 4 =", "4.0000", {"4.0000", "=", "4.0000"}},
    {"ConstantDropsTypedNumber", Defaults, "2 pi =", "3.1416", {"3.1416", "=", "3.1416"}},
};
INSTANTIATE_TEST_SUITE_P(Entry, KeyTable, testing::ValuesIn(EntryCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- operators, precedence, brackets, equals, percent ----
const TKeyCase OperatorCases[] = {
    {"PrecedenceOn",
     Defaults,
     "2 + 3 * 4 =",
     "14.0000",
     {"2.0000", "+", "3.0000", "*", "4.0000", "=", "14.0000"}},
    {"PrecedenceOff", NoPrecedence, "2 + 3 * 4 =", "20.0000", {}},
    {"PowerIsLeftAssociative",
     Defaults,
     "2 ^ 3 ^ 2 =",
     "64.0000",
     {"2.0000", "x ^ y", "3.0000", "x ^ y", "2.0000", "=", "64.0000"}},
    {"PowerLeftAssociativeWithoutPrecedence", NoPrecedence, "2 ^ 3 ^ 2 =", "64.0000", {}},
    {"PowerBeforeProduct", Defaults, "2 * 3 ^ 2 =", "18.0000", {}},
    {"BracketsWithPrecedence",
     Defaults,
     "2 * ( 3 + 4 ) =",
     "14.0000",
     {"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}},
    {"BracketsWithoutPrecedence", NoPrecedence, "2 * ( 3 + 4 ) =", "14.0000", {}},
    {"LeadingMinusIsSign", Defaults, "- 5 + 2 =", "-3.0000", {"-5.0000", "+", "2.0000", "=", "-3.0000"}},
    {"MinusAfterOperatorIsSign", Defaults, "3 * - 2 =", "-6.0000", {}},
    {"TwoMinusSignsCancel", Defaults, "3 * - -", "", {}},
    {"MinusPlusSignsGiveMinus", Defaults, "3 * - + 2 =", "-6.0000", {}},
    {"PlusMinusSignsCancel", Defaults, "3 * + - 2 =", "6.0000", {}},
    {"MinusAfterBracketIsSign", Defaults, "( - 2 ) =", "-2.0000", {}},
    {"MinusAfterExponentMark", Defaults, "1 exp - 2 =", "0.0100", {}},
    {"MinusAfterBracketCloseSubtracts", Defaults, "( 5 ) - 2 =", "3.0000", {}},
    {"DivisionByZero", Defaults, "7 / 0 =", "Error!", {ErrLine, "=", "Error!"}, "Division by Zero"},
    {"DivisionByZeroSameLine", SameLine, "7 / 0 =", "Error!", {ErrLine, "= Error!"}, "Division by Zero"},
    {"DivisionByZeroDespiteIgnoreError", Ignore, "7 / 0 =", "Error!", {}, "Division by Zero"},
    {"ErrorAtOperatorStillWritesIt", Defaults, "7 / 0 +", "Error!", {ErrLine, "+"}, "Division by Zero"},
    {"ErrorAtOperatorDoesNotPushIt",
     Defaults,
     "1 / 0 + 5 =",
     "5.0000",
     {ErrLine, "+", "5.0000", "=", "5.0000"},
     "Division by Zero"},
    {"ErrorInsideBracketsStaysShown", Defaults, "( 1 / 0 )", "Error!", {ErrLine, ")"}, "Division by Zero"},
    {"MissingOperand", Defaults, "5 + =", "Error!", {ErrLine, "=", "Error!"}, "Invalid Equation"},
    {"MissingOperandIgnored", Ignore, "5 + =", "5.0000", {"5.0000", "+", "=", "5.0000"}},
    {"MissingOperandOfProductIgnored", Ignore, "* 5 =", "5.0000", {}},
    {"RootWithoutDegreeIsDropped", Defaults, "5 inv ^ =", "5.0000", {"5.0000", "x ^ 1/y", "=", "5.0000"}},
    {"CubeRoot", Defaults, "27 inv ^ 3 =", "3.0000", {"27.0000", "x ^ 1/y", "3.0000", "=", "3.0000"}},
    {"RootOfDegreeZero", Defaults, "8 inv ^ 0 =", "Error!", {}, "Division by Zero"},
    {"ZeroToNegativePower", Defaults, "0 ^ - 1 =", "Error!", {}, "Cannot Raise 0 to a Negative Power"},
    {"NegativeBaseFractionalPower", Defaults, "- 8 ^ 0.5 =", "Error!", {}, "Invalid XtoY"},
    {"NegativeBaseIntegralPower", Defaults, "- 2 ^ 3 =", "-8.0000", {}},
    {"PowerBeyondTheDoubleRange", Defaults, "10 ^ 400 =", "1.0000E+400", {}},
    {"PowerOverflow", Defaults, "10 ^ 5000 =", "Error!", {}, "Floating point overflow"},
    {"ProductOverflow", Defaults, "1E4000 * 1E4000 =", "Error!", {}, "Floating point overflow"},
    {"NumberBeyondTheRange", Defaults, "1E5000 =", "Error!", {}, "Floating point overflow"},
    {"NumberBeyondTheRangeAsOperand", Defaults, "2 + 1E5000 =", "Error!", {}, "Floating point overflow"},
    {"UnaryPercentOfProduct", Defaults, "50 * 20 %", "10.0000", {"50.0000", "*", "20", "%"}},
    {"UnaryPercentThenEquals", Defaults, "50 * 20 % =", "500.0000", {}},
    {"UnaryPercentOfSum", Defaults, "200 + 10 % =", "220.0000", {}},
    {"UnaryPercentAfterBracket", Defaults, "200 + ( 10 ) % =", "220.0000", {}},
    {"UnaryPercentAfterConstant", Defaults, "200 + pi % =", "206.2832", {}},
    {"UnaryPercentAfterRecall", {.Memory = 10}, "200 + mr % =", "220.0000", {}},
    {"UnaryPercentSameLine", SameLine, "200 + 10 %", "20.0000", {"200.0000", "+ 10%"}},
    {"UnaryPercentOfStack", Defaults, "200 + 10 = 5 %", "0.0000", {}},
    {"UnaryPercentWithoutEntry", Defaults, "200 + ( 10 ) %", "20.0000", {}},
    {"BinaryPercent", Percent, "200 % 10 =", "20.0000", {"200.0000", "%", "10.0000", "=", "20.0000"}},
    {"BinaryPercentBindsTighter", Percent, "5 + 200 % 10 =", "25.0000", {}},
    {"UnbalancedOpenBrackets", Defaults, "( ( 2 + 3 =", "5.0000", {}},
    {"UnmatchedCloseBracket", Defaults, "2 + 3 ) =", "5.0000", {}},
    {"NumberBeforeBracketDropped", Defaults, "2 ( 3 ) =", "3.0000", {}},
    {"LoneMinusNegatesBracket",
     Defaults,
     "- ( 2 + 3 ) =",
     "-5.0000",
     {"-1.0000", "*", "(", "2.0000", "+", "3.0000", ")", "=", "-5.0000"}},
    {"EqualsTwice", Defaults, "2 + 3 = =", "5.0000", {"2.0000", "+", "3.0000", "=", "5.0000", "=", "5.0000"}},
    {"ResultWritesNoPaper", Defaults, "2 + 3 result", "5.0000", {"2.0000", "+", "3.0000"}},
    {"EqualsOnFreshEngine", Defaults, "=", "0", {"=", "0"}},
    {"NestedPrecedence", Defaults, "1 + 2 * 3 ^ 2 - 4 / 2 =", "17.0000", {}},
};
INSTANTIATE_TEST_SUITE_P(Operators, KeyTable, testing::ValuesIn(OperatorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- functions, toggles and angle modes ----
const TKeyCase FunctionCases[] = {
    {"PostfixSineRadians", Postfix, "1 sin", "0.8415", {"1.0000", "sin"}},
    {"PostfixSineDegrees", PostfixDegrees, "30 sin", "0.5000", {}},
    {"PostfixSineGrads", PostfixGrads, "50 sin", "0.7071", {}},
    {"PostfixArcSineDegrees", PostfixDegrees, "0.5 inv sin", "30.0000", {"0.5000", "arcsin"}},
    {"PostfixArcTangentGrads", PostfixGrads, "1 inv tan", "50.0000", {}},
    {"PostfixHyperbolicSine", Postfix, "1 hyp sin", "1.1752", {"1.0000", "sinh"}},
    {"PostfixInverseHyperbolicCosine", Postfix, "1 inv hyp cos", "0.0000", {"1.0000", "arcosh"}},
    {"PostfixTangentOfRightAngle", PostfixDegrees, "90 tan", "Error!", {ErrLine}, "Division by Zero"},
    {"PostfixSineOnNothing", Postfix, "sin", "0.0000", {"sin"}},
    {"PostfixCosineOfTop", Postfix, "2 = cos", "-0.4161", {"2.0000", "=", "2.0000", "cos"}},
    {"PostfixLogOnNothing", Postfix, "log", "0.0000", {"log"}},
    {"PostfixLogOfZero", Postfix, "0 log", "Error!", {ErrLine}, "Value must be > 0"},
    {"PostfixTenToThePower", Postfix, "3 inv log", "1000.0000", {"3.0000", "10^x"}},
    {"PostfixBinaryLog", Postfix, "8 lg2", "3.0000", {"8.0000", "log2"}},
    {"PostfixTwoToThePower", Postfix, "10 inv lg2", "1024.0000", {"10.0000", "2^x"}},
    {"PostfixNaturalLogOfZero", Postfix, "0 ln", "Error!", {}, "Floating point division by zero"},
    {"PostfixNaturalLogOfNegative", Postfix, "- 1 ln", "Error!", {}, "Invalid floating point operation"},
    {"PostfixExponential", Postfix, "1 inv ln", "2.7183", {"1.0000", "e^x"}},
    {"PostfixArcSineOutOfRange", Postfix, "2 inv sin", "Error!", {}, "Invalid Value"},
    {"PostfixArCoshBelowOne", Postfix, "0.5 inv hyp cos", "Error!", {}, "Not Defined for that Value"},
    {"PostfixAbsOfEntry", Postfix, "- 3 abs", "3.0000", {"-3.0000", "abs"}},
    {"PostfixAbsOnNothing", Postfix, "abs", "0.0000", {"abs"}},
    {"PostfixGammaOfZero", Postfix, "0 gamma", "Error!", {ErrLine, "gamma"}, "Not Defined for that Value"},
    {"PostfixGamma", Postfix, "5 gamma", "24.0000", {"5.0000", "gamma"}},
    {"PostfixLnGamma", Postfix, "10 lngamma", "12.8018", {"10.0000", "ln gamma"}},
    {"PostfixFloorOfNegativeHalf", Postfix, "- 0.5 floor", "-1.0000", {"-0.5000", "floor"}},
    {"PostfixCeilingOfTenth", Postfix, "0.1 ceil", "1.0000", {"0.1000", "ceiling"}},
    {"PostfixFloorOutOfRange",
     Postfix,
     "1E30 floor",
     "Error!",
     {ErrLine, "floor"},
     "Invalid floating point operation"},
    {"PostfixSign", Postfix, "- 7 sign", "-1.0000", {"-7.0000", "sign"}},
    {"PrefixSineDegrees", Degrees, "sin 30 =", "0.5000", {"sin", "30.0000", "=", "0.5000"}},
    {"PrefixSineSameLine",
     {.SameLine = true, .Angle = amDegrees},
     "sin 30 =",
     "0.5000",
     {"sin", "30.0000", "= 0.5000"}},
    {"PrefixArcCosineDegrees", Degrees, "inv cos 0.5 =", "60.0000", {"arccos", "0.5000", "=", "60.0000"}},
    {"PrefixSineOfBracket", Degrees, "sin ( 3 0 ) =", "0.5000", {}},
    {"PrefixFunctionBindsTighterThanPower", Defaults, "sqrt 16 ^ 2 =", "16.0000", {}},
    {"PrefixFunctionAppliedByOperator", Defaults, "sqrt 16 + 1 =", "5.0000", {}},
    {"PrefixFunctionWithoutPrecedence", NoPrecedence, "2 + sqrt 9 =", "5.0000", {}},
    {"PrefixFunctionDropsTypedNumber", Defaults, "7 sqrt 16 =", "4.0000", {}},
    {"PrefixFunctionOnEmptyStack", Defaults, "sin =", "Error!", {ErrLine, "=", "Error!"}, "Invalid Equation"},
    {"PrefixFunctionOnEmptyStackIgnored", Ignore, "sin =", "0", {"sin", "=", "0"}},
    {"PrefixErrorReportedByEquals",
     Defaults,
     "ln 0 =",
     "Error!",
     {ErrLine, "=", "Error!"},
     "Floating point division by zero"},
    {"PrefixHyperbolicTangent", Defaults, "hyp tan 0 =", "0.0000", {"tanh", "0.0000", "=", "0.0000"}},
    {"PrefixInverseHyperbolicSine",
     Defaults,
     "inv hyp sin 0 =",
     "0.0000",
     {"arsinh", "0.0000", "=", "0.0000"}},
    {"PrefixPlainKey", Defaults, "abs - 3 =", "3.0000", {"abs", "-3.0000", "=", "3.0000"}},
    {"PrefixSquareRoot", Defaults, "sqrt 16 =", "4.0000", {"sqrt", "16.0000", "=", "4.0000"}},
    {"PrefixInverseSquareRootSquares", Defaults, "inv sqrt 3 =", "9.0000", {"x^2", "3.0000", "=", "9.0000"}},
    {"PrefixSquareRootOfNegative", Defaults, "sqrt - 4 =", "Error!", {}, "Square Root of Negative"},
    {"PrefixSquareRootOfNegativeIgnoreError", Ignore, "sqrt - 4 =", "Error!", {}, "Square Root of Negative"},
    {"PostfixSquareRootOfNegative",
     Postfix,
     "- 4 sqrt",
     "Error!",
     {"sqrt", ErrLine},
     "Square Root of Negative"},
    {"PostfixSquareRootOfNegativeIgnoreError",
     PostfixIgnore,
     "- 4 sqrt",
     "Error!",
     {"sqrt", ErrLine},
     "Square Root of Negative"},
    {"PostfixSquareRootOfNegativeTop",
     PostfixIgnore,
     "- 4 = sqrt",
     "Error!",
     {"sqrt", ErrLine},
     "Square Root of Negative"},
    {"PostfixSquareRoot", Postfix, "16 sqrt", "4.0000", {"16.0000", "sqrt"}},
    {"SquareAlwaysAtOnce", Defaults, "3 sqr", "9.0000", {"3.0000", "x^2"}},
    {"InverseSquareIsRootPostfix", Postfix, "16 inv sqr", "4.0000", {"16.0000", "sqrt"}},
    {"SquareOverflow", Defaults, "1E3000 sqr", "Error!", {ErrLine, "x^2"}, "Floating point overflow"},
    {"ReciprocalOfZero", Defaults, "0 1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"ReciprocalOfZeroIgnoreError", Ignore, "0 1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"ReciprocalOfNothing", Defaults, "1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"Reciprocal", Defaults, "4 1/x", "0.2500", {"4.0000", "1/x"}},
    {"RoundToTwoPlaces", Defaults, "2.346 round:2", "2.3500", {"2.3460", "round 2"}},
    {"RoundHalfAwayFromZero", Defaults, "- 2.5 round:0", "-3.0000", {"-2.5000", "round"}},
    {"RoundNothing", Defaults, "round:3", "0.0000", {"round 3"}},
    {"RoundWholeNumberKeepsIt",
     Defaults,
     "1E4000 round:1000",
     "1.0000E+4000",
     {"1.0000E+4000", "round 1000"}},
    {"RoundOverflow",
     Defaults,
     "1.18E4932 round:-4931",
     "Error!",
     {ErrLine, "round -4931"},
     "Floating point overflow"},
    {"PostfixExponentialOverflow", Postfix, "12000 inv ln", "Error!", {ErrLine}, "Floating point overflow"},
    {"PostfixHyperbolicCosineOverflow",
     Postfix,
     "20000 hyp cos",
     "Error!",
     {ErrLine},
     "Floating point overflow"},
    {"PostfixBinaryLogOfNegative", Postfix, "- 2 lg2", "Error!", {ErrLine}, "Value must be > 0"},
    {"PostfixArTanhAtOne", Postfix, "1 inv hyp tan", "Error!", {ErrLine}, "Not Defined for that Value"},
    {"TogglesClearedByDigit", Defaults, "inv 5", "5", {}},
    {"InverseRootOperator", Defaults, "8 inv ^ 3 =", "2.0000", {}},
};
INSTANTIATE_TEST_SUITE_P(Functions, KeyTable, testing::ValuesIn(FunctionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- memory and paper lines ----
const TKeyCase MemoryCases[] = {
    {"PaperOneLineEach", Defaults, "5 + 3 =", "8.0000", {"5.0000", "+", "3.0000", "=", "8.0000"}},
    {"PaperOperatorSameLine", SameLine, "5 + 3 =", "8.0000", {"5.0000", "+ 3.0000", "= 8.0000"}},
    {"SeparatorLineTakesHeldOperator", SameLine, "5 + line", "5.0000", {"5.0000", "+ - - - - - - - - - - -"}},
    {"SecondOperatorLeavesFirstPending",
     SameLine,
     "5 + * 3 =",
     "Error!",
     {ErrLine, "= Error!"},
     "Invalid Equation"},
    {"BracketReplacesHeldOperator",
     SameLine,
     "2 * ( 3 + 4 ) =",
     "14.0000",
     {"2.0000", "( 3.0000", "+ 4.0000", ")", "= 14.0000"}},
    {"HeldOperatorSurvivesAllClear", SameLine, "5 + ac 3 =", "3.0000", {"+ 3.0000", "= 3.0000"}},
    {"MemoryAddEvaluatesPending", Defaults, "2 + 3 m+ mr", "5.0000", {"2.0000", "+", "3.0000", "M+", "MR"}},
    {"MemoryAddWithHistory", MemHistory, "4 m+", "4.0000", {"4.0000", "M+", "[M: 4.0000 ]"}},
    {"MemorySubtractWithHistory",
     {.MemoryHistory = true, .Memory = 10},
     "4 m-",
     "4.0000",
     {"4.0000", "M-", "[M: 6.0000 ]"}},
    {"MemoryAddOnEmptyStack", MemHistory, "m+", "0", {"M+", "[M: 0.0000 ]"}},
    {"MemoryClearWithHistory", {.MemoryHistory = true, .Memory = 3}, "mc", "0", {"MC", "[M: 0.0000 ]"}},
    {"MemoryRecallDropsTypedNumber", {.Memory = 2}, "7 mr =", "2.0000", {"MR", "=", "2.0000"}},
    {"MemoryRecallWithHistory", {.MemoryHistory = true, .Memory = 2}, "mr", "2.0000", {"MR", "[M: 2.0000 ]"}},
    {"MemoryRecallIsOperand", {.Memory = 2.5}, "2 + mr =", "4.5000", {}},
    {"MemoryAddAfterError", Defaults, "1 / 0 m+ mr", "0.0000", {ErrLine, "M+", "MR"}, "Division by Zero"},
    {"ToggleAngleModeWithoutGrads", Degrees, "mode mode", "0", {"rad", "deg"}},
};
INSTANTIATE_TEST_SUITE_P(Memory, KeyTable, testing::ValuesIn(MemoryCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- engine state seen through its accessors ----

TEST(CalcEngine, StartsEmpty) {
  TQorCalcEngine E;
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("0"));
  EXPECT_EQ(E.GetAsFloat(), 0);
  EXPECT_EQ(E.GetHistoryLength(), 0);
  EXPECT_EQ(E.GetLastHistoryEntry(), QString());
  EXPECT_EQ(E.OperandN(), -1);
  EXPECT_EQ(E.OperatorN(), -1);
  EXPECT_EQ(E.Memory(), 0);
  EXPECT_EQ(E.DecimalPlaces(), 4);
  EXPECT_EQ(E.AngleMode(), amRadians);
  EXPECT_TRUE(E.Precedence());
  EXPECT_TRUE(E.PrefixFunctions());
  EXPECT_FALSE(E.BinaryPercent());
  EXPECT_FALSE(E.OperatorSameLine());
  EXPECT_FALSE(E.MemoryHistory());
  EXPECT_FALSE(E.GradMode());
  EXPECT_FALSE(E.IgnoreError());
  EXPECT_EQ(E.GetLanguage(), DefaultLanguage);
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(E.GetVariable(i), 0);
}

// Typed digits are judged without reading the entry again; the judgement must agree with the
// reader everywhere, also at the edge of the extended range (4933 digits), where a number too
// large for the type reads as 0 and the entry starts again from "0".
TEST(CalcEngine, TypedDigitsAgreeWithTheReader) {
  for (const char16_t Digit : {u'1', u'9'}) {
    for (const bool Negative : {false, true}) {
      TQorCalcEngine E;
      QString Expected;
      if (Negative) {
        E.DoSubtract();
        Expected = QStringLiteral("-");
      }
      for (int i = 0; i < 5000; ++i) {
        const int d = i % 7 == 3 ? 0 : Digit - u'0';
        E.InputDigit(static_cast<TQorZeroToNine>(d));
        if (Expected == u"0") Expected.clear();
        Expected += QChar(u'0' + d);
        // Any digit other than 0 makes the entry non-zero, also beyond the range, where it is
        // an overflow when used and never a quiet 0.
        const bool Zero = !Expected.contains(QChar(Digit));
        if (Zero) Expected = Expected.startsWith(u'-') ? QStringLiteral("-0") : QStringLiteral("0");
        ASSERT_EQ(E.EntryText(), Expected) << "after " << i + 1 << " digits";
      }
    }
  }
}

TEST(CalcEngine, NegationKeepsTheOldTopBeneath) {
  TQorCalcEngine E;
  Press(E, QStringLiteral("7 = +/-"));
  ASSERT_EQ(E.OperandN(), 1);
  EXPECT_EQ(E.Operand(0), 7);
  EXPECT_EQ(E.Operand(1), -7);
}

TEST(CalcEngine, PostfixFunctionsKeepTheirOperand) {
  TQorCalcEngine E;
  E.SetPrefixFunctions(false);
  Press(E, QStringLiteral("2 = cos"));
  ASSERT_EQ(E.OperandN(), 1);
  EXPECT_EQ(E.Operand(0), 2);
  EXPECT_EQ(E.Operand(1), std::cos(2.0L));

  // The value typed is written to the paper but never pushed itself.
  TQorCalcEngine F;
  F.SetPrefixFunctions(false);
  Press(F, QStringLiteral("- 3 abs"));
  ASSERT_EQ(F.OperandN(), 0);
  EXPECT_EQ(F.Operand(0), 3);
}

TEST(CalcEngine, UnmatchedCloseBracketLeavesNothingPending) {
  TQorCalcEngine E;
  Press(E, QStringLiteral("2 + 3 )"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("5.0000"));
  EXPECT_EQ(E.OperatorN(), -1);
  EXPECT_EQ(E.OperandN(), 0);
}

TEST(CalcEngine, DecimalPlacesReformatTheDisplayOnly) {
  TQorCalcEngine E;
  int Changes = 0;
  E.OnDecimalPlacesChange = [&](TQorCalcEngine*) { ++Changes; };
  Press(E, QStringLiteral("3.14159"));
  E.SetDecimalPlaces(2);
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("3.14"));
  EXPECT_EQ(E.EntryText(), QStringLiteral("3.14159"));
  E.SetDecimalPlaces(2);
  EXPECT_EQ(Changes, 1);
  Press(E, QStringLiteral("* 2 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("6.28"));
}

TEST(CalcEngine, StacksGrowWithoutLoss) {
  TQorCalcEngine E;
  QString Script;
  for (int i = 1; i <= 30; ++i) Script += QStringLiteral("%1 + ( ").arg(i);
  Press(E, Script + QStringLiteral("100"));
  EXPECT_EQ(E.OperandN(), 29);
  EXPECT_EQ(E.OperatorN(), 59);
  for (int i = 0; i < 30; ++i) Press(E, QStringLiteral(")"));
  Press(E, QStringLiteral("="));
  EXPECT_EQ(E.GetAsFloat(), 100 + 30 * 31 / 2);
}

TEST(CalcEngine, SecondOperatorReplacesTheHeldOne) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.SetOperatorSameLine(true);
  Press(E, QStringLiteral("5 + * 3 ="));
  EXPECT_EQ(Host.Paper, (QStringList{"5.0000", "* 3.0000", ErrLine, "= Error!"}));
  EXPECT_EQ(E.GetLastError(), QStringLiteral("Invalid Equation"));
}

TEST(CalcEngine, BinaryPercentSwitchedOffWhilePending) {
  // The waiting '%' becomes "x percent of y" in place, so the '+' below it adds 200 and 20.
  TQorCalcEngine E;
  E.SetBinaryPercent(true);
  Press(E, QStringLiteral("5 + 200 % 10"));
  E.SetBinaryPercent(false);
  Press(E, QStringLiteral("="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("220.0000"));
}

TEST(CalcEngine, UnaryPercentOverflowReachesTheCaller) {
  TQorCalcEngine E;
  Press(E, QStringLiteral("1E4900 * 1E4900"));
  EXPECT_THROW(E.DoPercent(), EQorMathError);
  EXPECT_EQ(E.GetLastError(), QString());
}

TEST(CalcEngine, RandomValuesAreInTheUnitInterval) {
  TQorCalcEngine E;
  for (int i = 0; i < 50; ++i) {
    E.InputRandom();
    const Extended X = E.GetAsFloat();
    EXPECT_GE(X, 0);
    EXPECT_LT(X, 1);
  }
  EXPECT_EQ(E.GetHistoryLength(), 50);
}

TEST(CalcEngine, ConstantsEnterTheirValues) {
  const std::pair<void (TQorCalcEngine::*)(), Extended> Constants[] = {
      {&TQorCalcEngine::InputPi, 3.14159265358979323846L},
      {&TQorCalcEngine::InputNaturalConstant, 2.71828182845904523536L},
      {&TQorCalcEngine::InputGamma, 0.57721566490153286061L},
      {&TQorCalcEngine::InputGoldenRatio, 1.61803398874989484820L},
      {&TQorCalcEngine::InputCatalansConstant, 0.91596559417721901505L},
      {&TQorCalcEngine::InputSpeedOfLight, 299792458.0L},
      {&TQorCalcEngine::InputGravity, 9.80665L},
  };
  for (const auto& [Key, Value] : Constants) {
    TQorCalcEngine E;
    THost Host;
    Host.Attach(E);
    (E.*Key)();
    EXPECT_EQ(E.GetAsFloat(), Value);
    EXPECT_EQ(Host.Paper, QStringList{E.GetDisplayStr()});
  }
}

TEST(CalcEngine, InputValueAndInputString) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.InputValue(12.5L);
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("12.5000"));
  E.InputString(QStringLiteral("abc"));
  EXPECT_EQ(E.GetAsFloat(), 0);
  E.InputString(QStringLiteral("2.25"));
  EXPECT_EQ(E.GetAsFloat(), 2.25L);
  EXPECT_EQ(E.OperandN(), 2);
  EXPECT_EQ(Host.Paper, QStringList{QStringLiteral("12.5000")});
}

// The keys give the correctly rounded 80-bit value of the exact function, exact where the
// mathematics is: no stray digits from a double-precision step or from converting degrees.
TEST(CalcEngine, FunctionKeysGiveCorrectlyRoundedValues) {
  constexpr TSetup Grads{.Angle = amGradiants};
  const struct {
    const char* Name;
    TSetup Setup;
    const char* Script;
    Extended Expected;
  } Cases[] = {
      {"sin 180 degrees", Degrees, "sin 180 =", 0},
      {"sin 360 degrees", Degrees, "sin 360 =", 0},
      {"cos 90 degrees", Degrees, "cos 90 =", 0},
      {"sin 30 degrees", Degrees, "sin 30 =", 0.5L},
      {"tan 45 degrees", Degrees, "tan 45 =", 1},
      {"cos 200 grads", Grads, "cos 200 =", -1},
      {"arccos 0.5 in degrees", Degrees, "inv cos 0.5 =", 60},
      {"arctan 1 in grads", Grads, "inv tan 1 =", 50},
      {"3^40", Defaults, "3 ^ 40 =", 12157665459056928801.0L},
      {"10^25", Defaults, "10 ^ 25 =", 1e25L},
      {"2^-1074", Defaults, "2 ^ - 1074 =", std::ldexp(1.0L, -1074)},
      {"10^400", Defaults, "10 ^ 400 =", Rounded::Exp10(400)},
      {"odd root of a negative base", Defaults, "- 8 inv ^ 3 =", -2},
      {"3!", Defaults, "gamma 4 =", 6},
      {"20!", Defaults, "gamma 21 =", 2432902008176640000.0L},
      {"171! beyond the double range", Defaults, "gamma 172 =", Rounded::Gamma(172)},
      {"tanh 12000", Defaults, "hyp tan 12000 =", 1},
      {"tan 1E18 radians", Defaults, "tan 1E18 =", Rounded::Tan(1e18L)},
      {"arsinh -1E10", Defaults, "inv hyp sin - 1E10 =", Rounded::ArSinh(-1e10L)},
      {"sinh 11357", Defaults, "hyp sin 11357 =", Rounded::Sinh(11357)},
      {"sinh of a tiny value keeps it", Defaults, "hyp sin 0.000000000000000000000000000001 =", 1e-30L},
      {"arccos just below 1", Defaults,
       "inv cos 0.999999999999999999 =", Rounded::ArcCos(0.999999999999999999L)},
      {"10^x", Defaults, "inv log 3 =", 1000},
      {"log of a power of ten", Defaults, "log 0.00000000000000000001 =", -20},
  };
  for (const auto& C : Cases) {
    TQorCalcEngine E;
    Apply(E, C.Setup);
    Press(E, QString::fromUtf8(C.Script));
    EXPECT_EQ(E.GetLastError(), QString()) << C.Name;
    EXPECT_EQ(E.GetAsFloat(), C.Expected) << C.Name;
  }
}

// A number typed in one step leaves exactly what its keys would: every run of 0, 5 and the
// separator up to six long, after a fresh start, a result and a lone minus.
TEST(CalcEngine, NumberTextAgreesWithItsKeys) {
  const std::function<void(TQorCalcEngine&)> Starts[] = {
      [](TQorCalcEngine&) {},
      [](TQorCalcEngine& E) { Press(E, QStringLiteral("2 + 3 =")); },
      [](TQorCalcEngine& E) { Press(E, QStringLiteral("7 * -")); },
      [](TQorCalcEngine& E) { Press(E, QStringLiteral("4 +")); },
      [](TQorCalcEngine& E) { Press(E, QStringLiteral("4 * (")); },
  };
  QStringList Runs = {QString()};
  for (int Length = 1; Length <= 6; ++Length) {
    QStringList Longer;
    for (const QString& Run : Runs)
      if (Run.size() == Length - 1)
        for (const QChar C : {u'0', u'5', u'.'}) Longer << Run + C;
    Runs << Longer;
  }
  // What follows sees the same state: more of the number, or a minus that subtracts.
  const QString Follows[] = {QStringLiteral(". 5 + 1 ="), QStringLiteral("- 1 =")};
  for (const auto& Start : Starts) {
    for (const QString& Run : Runs) {
      if (Run.size() < 2) continue;
      for (const QString& Follow : Follows) {
        TQorCalcEngine InOneStep, ByKeys;
        Start(InOneStep);
        Start(ByKeys);
        InOneStep.InputNumberText(Run);
        for (const QChar C : Run) {
          if (C == u'.')
            ByKeys.InputDecimalSeparator();
          else
            ByKeys.InputDigit(static_cast<TQorZeroToNine>(C.digitValue()));
        }
        ASSERT_EQ(InOneStep.EntryText(), ByKeys.EntryText()) << Run.toStdString();
        ASSERT_EQ(InOneStep.GetDisplayStr(), ByKeys.GetDisplayStr()) << Run.toStdString();
        ASSERT_EQ(InOneStep.LastCh(), ByKeys.LastCh()) << Run.toStdString();
        Press(InOneStep, Follow);
        Press(ByKeys, Follow);
        ASSERT_EQ(InOneStep.GetDisplayStr(), ByKeys.GetDisplayStr()) << Run.toStdString();
      }
    }
  }
}

TEST(CalcEngine, FloorForgivesRoundingNoise) {
  TQorCalcEngine E;
  E.SetPrefixFunctions(false);
  E.InputValue(std::nextafter(3.0L, 0.0L));
  E.DoFloor();
  EXPECT_EQ(E.GetAsFloat(), 3);
}

TEST(CalcEngine, TogglesAndTheirEvents) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.DoInv();
  E.DoHyp();
  EXPECT_TRUE(E.IsInv());
  EXPECT_TRUE(E.IsHyp());
  EXPECT_EQ(Host.SetToggles, 2);
  E.DoInv();
  EXPECT_FALSE(E.IsInv());
  EXPECT_EQ(Host.ClearedToggles, 1);
  // A digit clears what is left, with one event.
  E.InputDigit(1);
  EXPECT_FALSE(E.IsHyp());
  EXPECT_EQ(Host.ClearedToggles, 2);
  E.InputDigit(2);
  EXPECT_EQ(Host.ClearedToggles, 2);
}

TEST(CalcEngine, PrefixToggleStaysUntilApplied) {
  TQorCalcEngine E;
  E.SetAngleMode(amDegrees);
  Press(E, QStringLiteral("inv cos"));
  EXPECT_TRUE(E.IsInv());
  EXPECT_EQ(E.OperatorCode(E.OperatorN()), QChar(u'c'));
  Press(E, QStringLiteral("0.5"));
  EXPECT_FALSE(E.IsInv());
  Press(E, QStringLiteral("="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("60.0000"));
}

TEST(CalcEngine, AngleModes) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  int Changes = 0;
  E.OnAngleModeChange = [&](TQorCalcEngine*) { ++Changes; };
  E.SetAngleMode(amDegrees);
  E.SetAngleMode(amDegrees);
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Host.Paper.isEmpty());
  E.ToggleAngleMode();
  E.ToggleAngleMode();
  EXPECT_EQ(E.AngleMode(), amDegrees);
  E.SetGradMode(true);
  E.ToggleAngleMode();
  E.ToggleAngleMode();
  EXPECT_EQ(E.AngleMode(), amGradiants);
  EXPECT_EQ(E.GetAngleModeStr(), QStringLiteral("gra"));
  // Turning grads off leaves the current mode until the next toggle.
  E.SetGradMode(false);
  EXPECT_EQ(E.AngleMode(), amGradiants);
  E.ToggleAngleMode();
  EXPECT_EQ(Host.Paper, (QStringList{"rad", "deg", "rad", "gra", "deg"}));
  EXPECT_EQ(Changes, 6);
}

TEST(CalcEngine, MemoryEvents) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.SetMemory(2);
  Press(E, QStringLiteral("3 m+"));
  EXPECT_EQ(E.Memory(), 5);
  Press(E, QStringLiteral("1 m-"));
  EXPECT_EQ(E.Memory(), 4);
  EXPECT_EQ(E.GetMemoryContents(), QStringLiteral("4.0000"));
  Press(E, QStringLiteral("mr"));
  EXPECT_EQ(Host.MemoryChanges, 3);
  Press(E, QStringLiteral("mc"));
  EXPECT_EQ(E.Memory(), 0);
  EXPECT_EQ(Host.MemoryChanges, 4);
}

TEST(CalcEngine, MemoryOverflowReachesTheCaller) {
  TQorCalcEngine E;
  E.SetMemory(std::numeric_limits<Extended>::max());
  Press(E, QStringLiteral("1E4932"));
  EXPECT_THROW(E.MemoryAdd(), EQorMathError);
  EXPECT_EQ(E.Memory(), std::numeric_limits<Extended>::max());
}

TEST(CalcEngine, ErrorLeavesOneLineAndClearsStacks) {
  TQorCalcEngine E;
  Press(E, QStringLiteral("1 + 2 * ( 3 / 0 )"));
  EXPECT_EQ(E.GetHistoryLength(), 2);
  EXPECT_EQ(E.GetHistoryEntry(0), ErrLine);
  EXPECT_EQ(E.OperandN(), -1);
  EXPECT_EQ(E.OperatorN(), -1);
  Press(E, QStringLiteral("ac"));
  EXPECT_EQ(E.GetLastError(), QString());
  EXPECT_EQ(E.GetHistoryLength(), 0);
}

TEST(CalcEngine, VariablesOutsideTheRange) {
  TQorCalcEngine E;
  E.SetVariable(3, 1.5L);
  E.SetVariable(10, 7);
  E.SetVariable(-1, 7);
  EXPECT_EQ(E.GetVariable(3), 1.5L);
  EXPECT_EQ(E.GetVariable(10), 0);
  EXPECT_EQ(E.GetVariable(-1), 0);
}

// ---- messages, language and events ----

TEST(CalcEngine, GetNameHookReachesThePaperErrorLine) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.Strings().SetOnGetName([](auto*, TQorLanguage, TQorResCalc, QString& Value) { Value += u'?'; });
  Press(E, QStringLiteral("7 / 0 ="));
  EXPECT_EQ(EngineLines(E), (QStringList{"- - - - ERROR - - - -?", "=", "Error!?"}));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("Error!?"));
}

TEST(CalcEngine, LanguageOfTextsAndOwnErrors) {
  TQorCalcEngine E;
  TQorLanguage Told = elEnglishInt;
  int Changes = 0;
  E.OnLanguageChange = [&](TQorBaseClass* Sender, TQorLanguage L) {
    EXPECT_EQ(Sender, &E);
    Told = L;
    ++Changes;
  };
  E.SetLanguage(elSpanish);
  E.SetLanguage(elSpanish);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Told, elSpanish);
  Press(E, QStringLiteral("7 / 0 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("¡Error!"));
  EXPECT_EQ(E.GetLastError(), GetMathStr(elSpanish, emtDivideByZero));
}

TEST(CalcEngine, DisplayEventForEveryChange) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  Press(E, QStringLiteral("1 2 +"));
  EXPECT_EQ(Host.DisplayChanges, 3);
}

// ---- with a formatter ----

class CalcEngineFormatter : public testing::Test {
 protected:
  void SetUp() override {
    Formatter = std::make_unique<TQorFloatFormatter>();
    Formatter->SetShowThousands(true);
    Formatter->SetTrimTrailingZeroes(true);
    Formatter->SetSciRange(true);
    E.SetFormatter(Formatter.get());
    Host.Attach(E);
  }
  std::unique_ptr<TQorFloatFormatter> Formatter;
  TQorCalcEngine E;
  THost Host;
};

TEST_F(CalcEngineFormatter, TypedEntryIsGroupedOnDisplay) {
  Press(E, QStringLiteral("1234567"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1,234,567"));
  EXPECT_EQ(E.EntryText(), QStringLiteral("1234567"));
  Press(E, QStringLiteral(".5"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1,234,567.5"));
}

TEST_F(CalcEngineFormatter, PaperValuesThroughTheFormatter) {
  Press(E, QStringLiteral("1234567 + 1 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1,234,568"));
  EXPECT_EQ(Host.Paper, (QStringList{"1,234,567", "+", "1", "=", "1,234,568"}));
}

TEST_F(CalcEngineFormatter, ScientificRange) {
  Press(E, QStringLiteral("2E9 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("2E+9"));
}

TEST_F(CalcEngineFormatter, LakhGrouping) {
  Formatter->SetLakhFormatting(true);
  Press(E, QStringLiteral("1234567"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("12,34,567"));
}

TEST_F(CalcEngineFormatter, SeparatorsOfTheFormatter) {
  TFormatSettings Record = DefaultFormatSettings();
  Record.DecimalSeparator = u',';
  Record.ThousandSeparator = u'.';
  Formatter->FormatSettingsObject().SetFormatSettings(Record);
  Press(E, QStringLiteral("1234.5"));
  EXPECT_EQ(E.EntryText(), QStringLiteral("1234,5"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1.234,5"));
  Press(E, QStringLiteral("* 2 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("2.469"));
}

TEST_F(CalcEngineFormatter, RecordIsReadAgainForEveryKey) {
  Press(E, QStringLiteral("1.5 +"));
  TFormatSettings Record = DefaultFormatSettings();
  Record.DecimalSeparator = u',';
  Record.ThousandSeparator = u'.';
  Formatter->FormatSettingsObject().SetFormatSettings(Record);
  Press(E, QStringLiteral("2.5"));
  EXPECT_EQ(E.EntryText(), QStringLiteral("2,5"));
  Press(E, QStringLiteral("="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("4"));

  // A custom-formatting hook supplies the record instead.
  Formatter->SetOnCustomFormatting([](TQorBaseDataFormatter*, TFormatSettings& Settings) {
    Settings.DecimalSeparator = u'.';
    Settings.ThousandSeparator = u'\'';
  });
  Press(E, QStringLiteral("1234.25"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1'234.25"));
}

// A formatter class of its own may hand out a record other than the one it holds.
class TCommaRecordFormatter : public TQorFloatFormatter {
 public:
  TFormatSettings GetFormatSettings() const override {
    TFormatSettings Record = TQorFloatFormatter::GetFormatSettings();
    Record.DecimalSeparator = u',';
    Record.ThousandSeparator = u'.';
    return Record;
  }
};

TEST(CalcEngineFormatterRecord, OverriddenRecordIsTheOneRead) {
  TCommaRecordFormatter Formatter;
  Formatter.SetShowThousands(true);
  TQorCalcEngine E;
  E.SetFormatter(&Formatter);
  E.InputDigit(1);
  E.InputDecimalSeparator();
  E.InputDigit(5);
  EXPECT_EQ(E.EntryText(), QStringLiteral("1,5"));
  EXPECT_EQ(E.GetAsFloat(), 1.5L);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("1.000,5*2")), 2001);
  E.SetFormatter(nullptr);
}

TEST_F(CalcEngineFormatter, DetachedWhenTheFormatterGoesFirst) {
  Formatter.reset();
  EXPECT_EQ(E.Formatter(), nullptr);
  Press(E, QStringLiteral("1234 ="));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1234.0000"));
}

TEST_F(CalcEngineFormatter, SetFormatterNilDetaches) {
  E.SetFormatter(nullptr);
  EXPECT_TRUE(Formatter->Listeners().empty());
  Press(E, QStringLiteral("1234"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("1234"));
}

TEST(CalcEngineLifetime, EngineGoesFirst) {
  TQorFloatFormatter Formatter;
  {
    TQorCalcEngine E;
    E.SetFormatter(&Formatter);
    EXPECT_EQ(Formatter.Listeners().size(), 1u);
  }
  EXPECT_TRUE(Formatter.Listeners().empty());
}

// ---- expressions ----

struct TExprCase {
  const char* Name;
  const char* Expression;
  Extended Result;
  const char* LastError = "";
  TSetup Setup = {};
};

void PrintTo(const TExprCase& C, std::ostream* Os) { *Os << C.Name; }

class ExpressionTable : public testing::TestWithParam<TExprCase> {};

TEST_P(ExpressionTable, Evaluates) {
  const TExprCase& C = GetParam();
  TQorCalcEngine E;
  Apply(E, C.Setup);
  E.SetVariable(1, 3.5L);
  const Extended R = E.EvaluateStr(QString::fromUtf8(C.Expression));
  EXPECT_NEAR(static_cast<double>(R), static_cast<double>(C.Result),
              1e-9 * std::max(1.0, std::fabs(static_cast<double>(C.Result))));
  EXPECT_EQ(E.GetLastError(), QString::fromUtf8(C.LastError));
  if (*C.LastError == 0) {
    EXPECT_NE(E.GetDisplayStr(), QStringLiteral("Error!"));
  }
}

const TExprCase ExpressionCases[] = {
    {"Brackets", "2*(3+4)", 14},
    {"NumbersAfterOperators", "5+12-3", 14},
    {"NumbersAfterBracketAndFunction", "2*(10-34)+sqrt 16-1", -45},
    {"LetterX", "2x3", 6},
    {"LetterXBeforeWord", "2xpi", 2 * 3.14159265358979323846L},
    {"TrailingOperatorDropped", "2+3*", 5},
    {"TrailingXDropped", "2+3x", 5},
    {"PrefixWithBlank", "sqrt 16", 4},
    {"PrefixWithBrackets", "sqrt(16)", 4},
    {"PostfixSquareRoot", "16 sqrt", 4, "", {.Prefix = false}},
    {"SignedExponent", "1e-3*1000", 1},
    {"Exponent", "2e5", 200000},
    {"ExpOfOne", "exp 1", 2.71828182845904523536L},
    {"LnOfExp", "ln(exp 2)", 2},
    {"Variable", "var1*2", 7},
    {"UpperCase", "SIN(30)", 0.5L, "", {.Angle = amDegrees}},
    {"ThousandsSeparator", "1,234+1", 1235},
    {"Blanks", "  1 +  2  ", 3},
    {"DivisionByZero", "1/0", 0, "Division by Zero"},
    {"NumberBeyondTheRange", "1e5000", 0, "Floating point overflow"},
    {"NumberBelowTheSubnormalsIsZero", "1e-5000+1", 1},
    {"ContinuesAfterError", "1/0+5", 5, "Division by Zero"},
    {"NumberBeforeConstantMultiplies", "2pi", 2 * 3.14159265358979323846L},
    {"NumberBeforeBracketMultiplies", "2(3)", 6},
    {"BracketBeforeBracketMultiplies", "(2)(3)", 6},
    {"NumberBeforeFunctionMultiplies", "2 sin 30", 1, "", {.Angle = amDegrees}},
    {"NumberBeforeFunctionInPostfixIsItsArgument", "30 sin", 0.5L, "", {.Prefix = false, .Angle = amDegrees}},
    {"EAloneIsEulersNumber", "e^2", 7.389056098930650227L},
    {"EAfterANumberMultiplies", "2e", 2 * 2.71828182845904523536L},
    {"EMinusOne", "e-1", 1.71828182845904523536L},
    {"ExponentStaysAnExponent", "2.5e3+1e+2", 2600},
    {"AliasesOfTheInverseFunctions", "asin 1 + acos 1 + atan 0", 1.57079632679489661923L},
    {"AliasesOfTheInverseHyperbolicFunctions", "asinh 0 + acosh 1 + atanh 0", 0},
    {"AliasesOfTheLogarithms", "log10(1000) + log2(8)", 6},
    {"CubeRoot", "cbrt(27) + cbrt(0-8)", 1},
    {"Factorial", "5!", 120},
    {"FactorialOfABracket", "(2+3)!", 120},
    {"FactorialOfAHalf", "2.5!", 3.3233509704478425512L},
    {"FactorialOfANegativeInteger", "(0-1)!", 0, "Not Defined for that Value"},
    {"WordWithTrailingDigit", "sin2", 0.90929742682568169539L},
    {"WordWithDigitInside", "lg2(8)", 3},
    {"XWithDigit", "2 x3", 6},
    {"InverseWords", "arcsin 1", 1.57079632679489661923L},
    {"HyperbolicWords", "hypinvtan 0.5", 0.54930614433405484570L},
    {"RootOperator", "27@3", 3},
    {"Power", "2^10", 1024},
    {"Percent", "200+10%", 220},
    {"MemoryWords", "2+3 madd mr*2", 10},
    {"UnknownWord", "foo+1", 0, "Unknown Function - foo"},
    {"UnknownWordIgnored", "foo+1", 0, "", {.IgnoreError = true}},
    {"UnknownWordBeforeDigit", "abc2", 0, "Unknown Function - abc"},
    {"UnknownAfterLetterX", "2xfoo", 0, "Unknown Function - foo"},
    {"MissingOperandAtEquals", "5+", 5},
    {"PrefixWithoutOperand", "sin", 0, "Invalid Equation"},
    {"EmptyExpression", "", 0},
    {"OtherScriptDigitsTriggerNoKey", "1٣+2", 3},
};
INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionTable, testing::ValuesIn(ExpressionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What a formula says, where replaying it as keys would mean something else: signs in front of
// any operand, nested functions, signed operands of function words, stray operators; and the
// conventions of the keystroke calculator that expressions keep.
const TExprCase FormulaCases[] = {
    {"SignBeforeAConstant", "-pi", -3.14159265358979323846L},
    {"SignInsideAFunctionsBracket", "sin(-pi/2)", -1},
    {"SignBeforeAFunctionWithBracket", "-abs(1)", -1},
    {"SignBeforeAFunctionWord", "-ln 10", -2.30258509299404568402L},
    {"SignAfterAnOperator", "2*-sin 1", -1.682941969615793013305L},
    {"SignAfterAPlus", "10 + -cos pi", 11},
    {"PlusMinusIsMinus", "+-1", -1},
    {"MinusMinusIsPlus", "--2", 2},
    {"PlusPlusIsPlus", "++1", 1},
    {"SignBeforeASignedBracket", "-(-3)", 3},
    {"SignBeforeAVariable", "-var1", -3.5L},
    {"NumberBeforeAVariableMultiplies", "2var1", 7},
    {"SignBeforeARecall", "-mr", -4, "", {.Memory = 4}},
    {"SignedExponentAfterPower", "2^-pi", 0.11331473229676087302L},
    {"SignedBracketAfterPower", "2^-(3)", 0.125L},
    {"SignedBracketAfterDivision", "12/-(3)", -4},
    {"InverseOfItsOwnFunction", "arccos(cos(1))", 1},
    {"ArctanOfTan", "arctan(tan(1))", 1},
    {"InverseSineOfARoot", "arcsin(sqrt(0.25))", 0.52359877559829887308L},
    {"HyperbolicOfAPlainFunction", "sinh(cos(1))", 0.56697679438279749197L},
    {"SignedOperandOfAFunctionWord", "10 + abs -123", 133},
    {"SignedOperandOfSine", "10 + sin -1", 9.1585290151921034933L},
    {"PercentAlone", "%", 0, "Invalid Equation"},
    {"PercentWithoutItsValue", "100+%", 0, "Invalid Equation"},
    {"SeparatorInTheExponent", "12e12.12", 0, "Invalid Equation"},
    {"TwoSeparators", "1.2.3", 0, "Invalid Equation"},
    {"OperatorWithoutLeftOperand", "*3", 0, "Invalid Equation"},
    {"TwoOperatorsInARow", "3*/4", 0, "Invalid Equation"},
    {"EmptyBrackets", "2+()", 0, "Invalid Equation"},
    // The keystroke calculator's conventions, kept.
    {"TypedSignBindsBeforePower", "-2^2", 4},
    {"SignOfABracketIsAFactor", "-(2)^2", -4},
    {"PowersFromLeftToRight", "3^3^3", 19683},
    {"PercentOfThePendingOperand", "1000+12%", 1120},
    {"PercentWithNothingPending", "50%", 0},
    {"FunctionTakesTheNextOperandOnly", "log 10^2", 1},
    {"UnclosedBracketsCloseAtTheEnd", "(2+3", 5},
};
INSTANTIATE_TEST_SUITE_P(Formulas, ExpressionTable, testing::ValuesIn(FormulaCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CalcEngineExpressions, UnknownWordReport) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  E.EvaluateStr(QStringLiteral("foo+1"));
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("Error!"));
  EXPECT_EQ(Host.Paper, QStringList{ErrLine});
  EXPECT_EQ(Host.Errors, 1);

  E.SetIgnoreError(true);
  Host.Paper.clear();
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("bar")), 0);
  EXPECT_EQ(E.GetDisplayStr(), QStringLiteral("0"));
  EXPECT_EQ(E.GetLastError(), QString());
  EXPECT_TRUE(Host.Paper.isEmpty());
}

TEST(CalcEngineExpressions, WritesTheUsualPaper) {
  TQorCalcEngine E;
  THost Host;
  Host.Attach(E);
  Press(E, QStringLiteral("9 ="));
  E.EvaluateStr(QStringLiteral("2*(3+4)"));
  EXPECT_EQ(Host.Paper.mid(3),
            (QStringList{"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}));
  EXPECT_EQ(E.GetHistoryLength(), 9);
}

TEST(CalcEngineExpressions, PaperNotKeptIsStillAnnouncedAndCounted) {
  TQorCalcEngine Watched;
  THost Host;
  Host.Attach(Watched);
  Watched.SetKeepPaper(false);
  Watched.EvaluateStr(QStringLiteral("2*(3+4)"));
  EXPECT_EQ(Host.Paper, (QStringList{"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}));
  EXPECT_EQ(Watched.GetHistoryLength(), 9);
  EXPECT_EQ(Watched.GetHistoryEntry(0), "") << "an earlier line is not kept";

  TQorCalcEngine Unwatched;
  Unwatched.SetKeepPaper(false);
  Unwatched.EvaluateStr(QStringLiteral("1+2"));
  EXPECT_EQ(Unwatched.GetHistoryLength(), 5);
  EXPECT_EQ(EngineLines(Unwatched), (QStringList{"", "", "", "", "3.0000"}));
  Unwatched.AllClear();
  EXPECT_EQ(Unwatched.GetHistoryLength(), 0);
}

TEST(CalcEngineExpressions, KeepsMemoryAndVariables) {
  TQorCalcEngine E;
  E.SetMemory(4);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("mr+1")), 5);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("3 madd")), 3);
  EXPECT_EQ(E.Memory(), 7);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("mc mr")), 0);
}

TEST(CalcEngineExpressions, LargeVariables) {
  TQorCalcEngine E;
  E.SetVariable(2, 1E20L);
  E.SetVariable(3, -0.25L);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("var2/1e19")), 10);
  EXPECT_EQ(E.GetLastError(), QString());
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("2*var3")), -0.5L);
}

TEST(CalcEngineExpressions, CurrencyAndSeparatorsOfTheFormatter) {
  TQorFloatFormatter Formatter;
  TFormatSettings Record = DefaultFormatSettings();
  Record.CurrencyString = QStringLiteral("$");
  Formatter.FormatSettingsObject().SetFormatSettings(Record);
  TQorCalcEngine E;
  E.SetFormatter(&Formatter);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("$12.50*2")), 25);

  Record.CurrencyString = QStringLiteral("EUR");
  Record.DecimalSeparator = u',';
  Record.ThousandSeparator = u'.';
  Formatter.FormatSettingsObject().SetFormatSettings(Record);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("eur 1.000,5 * 2")), 2001);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("EuR 2 + 3 EUR")), 5);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("2 + 3 \u00e9uR")), 0);
  EXPECT_EQ(E.GetLastError(), QStringLiteral("Unknown Function - \u00e9ur"));
  // Variables are written with the separators the expression is read with.
  E.SetVariable(1, 3.5L);
  EXPECT_EQ(E.EvaluateStr(QStringLiteral("var1*2")), 7);
  EXPECT_EQ(E.GetLastError(), QString());
  E.SetFormatter(nullptr);
}

TEST(CalcEngineExpressions, GrowsWithTheInputWithoutRecursion) {
  TQorCalcEngine E;
  const QString Unit = QStringLiteral("1+2*3-4/5+");
  QString Long;
  Long.reserve(1000000);
  while (Long.size() < 1000000) Long += Unit;
  ASSERT_EQ(Long.size(), 1000000);
  const Extended R = E.EvaluateStr(Long);
  EXPECT_EQ(E.GetLastError(), QString());
  EXPECT_NEAR(static_cast<double>(R), 100000 * 6.2, 1e-6);
}

TEST(CalcEngineExpressions, DeeplyNestedBrackets) {
  TQorCalcEngine E;
  const int Depth = 100000;
  const QString Nested =
      QString(Depth, u'(') + QStringLiteral("2+3") + QString(Depth, u')') + QStringLiteral("*2");
  EXPECT_EQ(E.EvaluateStr(Nested), 10);
  EXPECT_EQ(E.GetLastError(), QString());
  EXPECT_EQ(E.OperatorN(), -1);
}

}  // namespace

// ---- texts written only when read ----
// While no host watches the display or the paper, their texts are written when read. A host
// must never tell: the same keys give the same texts with and without handlers, whenever and
// however often they are read, and whatever changes in the formatter after the key.

// Formatter setups the texts are compared under; the first is no formatter at all.
struct TFormSetup {
  const char* Name;
  bool Attach = true;
  bool Thousands = false;
  bool Lakh = false;
  bool Trim = false;
  bool SciRange = false;
  bool PlusSign = false;
  bool Brackets = false;
  bool CommaDecimal = false;
};

const TFormSetup FormSetups[] = {
    {"NoFormatter", false},
    {"Default"},
    {"GroupedTrimmedScientific", true, true, false, true, true},
    {"LakhSignsBrackets", true, true, true, false, false, true, true},
    {"CommaDecimal", true, true, false, true, true, false, false, true},
};

void Configure(TQorFloatFormatter& F, const TFormSetup& S) {
  F.SetShowThousands(S.Thousands);
  F.SetLakhFormatting(S.Lakh);
  F.SetTrimTrailingZeroes(S.Trim);
  F.SetSciRange(S.SciRange);
  F.SetShowPlusSign(S.PlusSign);
  F.SetBracketsForNegative(S.Brackets);
  if (S.CommaDecimal) {
    TFormatSettings Record = DefaultFormatSettings();
    Record.DecimalSeparator = u',';
    Record.ThousandSeparator = u'.';
    F.FormatSettingsObject().SetFormatSettings(Record);
  }
}

// What an engine shows after a script: the display, every paper line and the error.
struct TSeen {
  QString Display;
  QStringList Lines;
  QString LastError;
  bool operator==(const TSeen&) const = default;
};

void PrintTo(const TSeen& S, std::ostream* Os) {
  *Os << S.Display.toStdString() << " | " << S.Lines.join(u'|').toStdString() << " | "
      << S.LastError.toStdString();
}

TSeen Seen(const TQorCalcEngine& E) { return {E.GetDisplayStr(), EngineLines(E), E.GetLastError()}; }

// An engine with its own formatter, watched by a host or not.
struct TTwin {
  TQorFloatFormatter Formatter;
  TQorCalcEngine E;
  THost Host;
  TTwin(const TFormSetup& Form, const TSetup& Setup, bool Watched) {
    Configure(Formatter, Form);
    if (Form.Attach) E.SetFormatter(&Formatter);
    Apply(E, Setup);
    if (Watched) Host.Attach(E);
  }
  ~TTwin() { E.SetFormatter(nullptr); }
};

TEST(CalcEngineUnwatched, KeyScriptsShowWhatAWatchedEngineShows) {
  std::vector<TKeyCase> Cases;
  Cases.insert(Cases.end(), std::begin(EntryCases), std::end(EntryCases));
  Cases.insert(Cases.end(), std::begin(OperatorCases), std::end(OperatorCases));
  Cases.insert(Cases.end(), std::begin(FunctionCases), std::end(FunctionCases));
  Cases.insert(Cases.end(), std::begin(MemoryCases), std::end(MemoryCases));
  for (const TFormSetup& Form : FormSetups) {
    for (const TKeyCase& C : Cases) {
      SCOPED_TRACE(std::string(Form.Name) + " " + C.Name);
      const QString Script = QString::fromUtf8(C.Script);
      TTwin Watched(Form, C.Setup, true);
      TTwin Unwatched(Form, C.Setup, false);
      TTwin Peeked(Form, C.Setup, false);
      Press(Watched.E, Script);
      Press(Unwatched.E, Script);
      // Reading after every key must not change what is read at the end.
      for (const QString& Token : Script.split(u' ', Qt::SkipEmptyParts)) {
        Press(Peeked.E, Token);
        Peeked.E.GetDisplayStr();
        Peeked.E.GetLastHistoryEntry();
      }
      EXPECT_EQ(Seen(Unwatched.E), Seen(Watched.E));
      EXPECT_EQ(Seen(Peeked.E), Seen(Watched.E));
      EXPECT_EQ(Seen(Unwatched.E), Seen(Unwatched.E));  // a second read gives the same
      EXPECT_EQ(Watched.Host.Paper.mid(Watched.Host.Paper.size() - Watched.E.GetHistoryLength()),
                EngineLines(Watched.E));
    }
  }
}

TEST(CalcEngineUnwatched, ExpressionsShowWhatAWatchedEngineShows) {
  std::vector<QString> Expressions;
  for (const TExprCase& C : ExpressionCases) Expressions.push_back(QString::fromUtf8(C.Expression));
  for (const char* More : {"(sin(8.81)+10912/ln(9.99)*exp(3.8)-18766.9644)+ln(5.89)", "1234567.891*1000",
                           "-0.000000012345*2", "1e30/7", "2pi", "pi", "mr+3", "5 madd mr", "1/3*3",
                           "99999999999*99999999999", "(((1+2)*3)-4)/5", "sqrt(-4)", "ln(0)"})
    Expressions.push_back(QString::fromUtf8(More));
  for (const TFormSetup& Form : FormSetups) {
    for (const TSetup& Setup : {Defaults, SameLine, Postfix, Percent, MemHistory}) {
      TTwin Watched(Form, Setup, true);
      TTwin Unwatched(Form, Setup, false);
      for (const QString& X : Expressions) {
        SCOPED_TRACE(std::string(Form.Name) + " " + X.toStdString());
        const Extended A = Watched.E.EvaluateStr(X);
        const Extended B = Unwatched.E.EvaluateStr(X);
        EXPECT_TRUE(A == B || (std::isnan(A) && std::isnan(B)));
        EXPECT_EQ(Seen(Unwatched.E), Seen(Watched.E));
        EXPECT_EQ(Watched.E.GetMemoryContents(), Unwatched.E.GetMemoryContents());
      }
    }
  }
}

// Each change made to the formatter after the keys, before anything is read.
const std::pair<const char*, std::function<void(TQorFloatFormatter&)>> FormatterChanges[] = {
    {"ThousandsOff", [](TQorFloatFormatter& F) { F.SetShowThousands(false); }},
    {"LakhOn", [](TQorFloatFormatter& F) { F.SetLakhFormatting(true); }},
    {"TrimOff", [](TQorFloatFormatter& F) { F.SetTrimTrailingZeroes(false); }},
    {"ScientificOff", [](TQorFloatFormatter& F) { F.SetSciRange(false); }},
    {"NarrowScientificRange", [](TQorFloatFormatter& F) { F.SetSciMax(10); }},
    {"PlusSignAndBrackets",
     [](TQorFloatFormatter& F) {
       F.SetShowPlusSign(true);
       F.SetBracketsForNegative(true);
       F.SetBlankWhenZero(true);
     }},
    {"Separators",
     [](TQorFloatFormatter& F) {
       TFormatSettings Record = DefaultFormatSettings();
       Record.DecimalSeparator = u',';
       Record.ThousandSeparator = u' ';
       F.FormatSettingsObject().SetFormatSettings(Record);
     }},
    {"Hook",
     [](TQorFloatFormatter& F) {
       F.SetOnCustomFormatting(
           [](TQorBaseDataFormatter*, TFormatSettings& Settings) { Settings.ThousandSeparator = u'\''; });
     }},
    {"Reset", [](TQorFloatFormatter& F) { F.Reset(); }},
};

TEST(CalcEngineUnwatched, FormatterChangedBeforeTheReadKeepsTheTextsOfTheKey) {
  const TFormSetup Form = FormSetups[2];
  const char* Scripts[] = {"1234567.25 + 2 * 3000000000 =",
                           "1234567",
                           "12345.5 * 2 + 1 -",
                           "0.00000001 * 3 =",
                           "2 +/- * 4 = sqrt",
                           "pi * 1000"};
  for (const auto& [Name, Change] : FormatterChanges) {
    for (const char* Script : Scripts) {
      for (const bool Evaluate : {false, true}) {
        SCOPED_TRACE(std::string(Name) + " " + Script + (Evaluate ? " evaluated" : ""));
        TTwin Watched(Form, SameLine, true);
        TTwin Unwatched(Form, SameLine, false);
        for (TTwin* T : {&Watched, &Unwatched}) {
          T->E.EvaluateStr(QStringLiteral("9"));
          if (Evaluate)
            T->E.EvaluateStr(
                QString::fromUtf8(Script).remove(u' ').replace(QStringLiteral("+/-"), QStringLiteral("*-1")));
          else
            Press(T->E, QString::fromUtf8(Script));
        }
        const TSeen Expected = Seen(Watched.E);
        Change(Unwatched.Formatter);
        EXPECT_EQ(Seen(Unwatched.E), Expected);
      }
    }
  }
}

// An unwatched engine takes the form of its values once per expression: a change of the
// formatter between two expressions, told to the engine or not (Reset, the record), is seen by
// the next one as by an engine that never saw the old form.
TEST(CalcEngineUnwatched, FormatterChangedBetweenExpressionsIsSeenByTheNext) {
  const char* Expressions[] = {"1234567.25*2", "1/3", "0.00000001*3", "-2*3000000000", "(1+2)*3e12"};
  for (const auto& [Name, Change] : FormatterChanges) {
    SCOPED_TRACE(Name);
    TTwin Used(FormSetups[2], Defaults, false);
    TTwin Fresh(FormSetups[2], Defaults, false);
    for (const char* X : Expressions) Used.E.EvaluateStr(QString::fromUtf8(X));
    Change(Used.Formatter);
    Change(Fresh.Formatter);
    for (const char* X : Expressions) {
      SCOPED_TRACE(X);
      EXPECT_EQ(Used.E.EvaluateStr(QString::fromUtf8(X)), Fresh.E.EvaluateStr(QString::fromUtf8(X)));
      EXPECT_EQ(Seen(Used.E), Seen(Fresh.E));
    }
  }
}

TEST(CalcEngineUnwatched, FormatterGoneBeforeTheRead) {
  TTwin Watched(FormSetups[3], Defaults, true);
  auto Formatter = std::make_unique<TQorFloatFormatter>();
  Configure(*Formatter, FormSetups[3]);
  TQorCalcEngine E;
  E.SetFormatter(Formatter.get());
  Press(Watched.E, QStringLiteral("1234.5 * 2 - 5000 ="));
  Press(E, QStringLiteral("1234.5 * 2 - 5000 ="));
  Formatter.reset();
  EXPECT_EQ(Seen(E), Seen(Watched.E));
}

TEST(CalcEngineUnwatched, HandlersAssignedLaterReadTheEarlierTexts) {
  TTwin Watched(FormSetups[2], Defaults, true);
  TTwin Late(FormSetups[2], Defaults, false);
  Press(Watched.E, QStringLiteral("1234.5 + 2"));
  Press(Late.E, QStringLiteral("1234.5 + 2"));
  Late.Host.Attach(Late.E);
  Late.Formatter.SetShowThousands(false);
  Watched.Formatter.SetShowThousands(false);
  Press(Watched.E, QStringLiteral("* 1000 ="));
  Press(Late.E, QStringLiteral("* 1000 ="));
  EXPECT_EQ(Seen(Late.E), Seen(Watched.E));
  // The typed 2 goes to the paper with the operator after it, once watched.
  EXPECT_EQ(Late.Host.Paper, Watched.Host.Paper.mid(2));
  EXPECT_EQ(EngineLines(Late.E).first(2), (QStringList{"1,234.5", "+"}));
}

TEST(CalcEngineUnwatched, EventsInTheSameOrder) {
  // Every event but the display's and the paper's, in order, for a watched and an unwatched
  // engine; a handler that reads the texts sees what a watched engine shows at that moment.
  for (const bool Watched : {true, false}) {
    SCOPED_TRACE(Watched ? "watched" : "unwatched");
    TQorFloatFormatter Formatter;
    Configure(Formatter, FormSetups[2]);
    TQorCalcEngine E;
    E.SetFormatter(&Formatter);
    QStringList Events;
    const auto Log = [&](const char* Name) {
      return [&Events, Name](TQorCalcEngine* Sender) {
        Events << QString::fromUtf8(Name) + u' ' + Sender->GetDisplayStr() + u' ' +
                      Sender->GetLastHistoryEntry();
      };
    };
    E.OnError = Log("error");
    E.OnMemoryChange = Log("memory");
    E.OnSetToggles = Log("set");
    E.OnClearToggles = Log("clear");
    if (Watched) E.OnDisplayChange = [](TQorCalcEngine*) {};
    E.EvaluateStr(QStringLiteral("12345.5*2 madd arcsin 0.5 + mr - 1/0 + 7"));
    Press(E, QStringLiteral("inv 3 m+ hyp inv sin 2 ="));
    static QStringList First;
    if (Watched)
      First = Events;
    else
      EXPECT_EQ(Events, First);
    E.SetFormatter(nullptr);
  }
}
