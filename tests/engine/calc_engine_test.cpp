/*
 * Tests the calculator engine through its keys, its expression reader and its accessors. The key
 * tables run a script of tokens through press and compare the display, the paper lines the engine
 * keeps, the last error and the number of error events. The expression tables compare what
 * evaluateStr returns and the error it leaves. A Host attached to the handlers records each paper
 * line as it is announced, so the tests can check that what the engine keeps agrees with what it
 * told. The last part compares engines with and without handlers under several formatter setups.
 */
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
  // These defaults equal the engine's own, as StartsEmpty checks, so a row names only the settings
  // it changes.
  bool precedence = true;
  bool prefix = true;
  bool binaryPercent = false;
  bool sameLine = false;
  bool memoryHistory = false;
  bool ignoreError = false;
  AngleMode Angle = amRadians;
  // The memory set before the script, e.g. 10 for a row that recalls it.
  Extended memory = 0;
};

// Sets every field of the setup, the memory included, so an engine takes the whole row and not
// just the fields that differ from its defaults. The callers here run it before attaching a Host,
// so the events it raises reach no counter.
void apply(CalcEngine& e, const TSetup& s) {
  e.setPrecedence(s.precedence);
  e.setPrefixFunctions(s.prefix);
  e.setBinaryPercent(s.binaryPercent);
  e.setOperatorSameLine(s.sameLine);
  e.setMemoryHistory(s.memoryHistory);
  e.setIgnoreError(s.ignoreError);
  e.setAngleMode(s.Angle);
  e.setMemory(s.memory);
}

// The engine's own paper lines, oldest first.
QStringList engineLines(const CalcEngine& e) {
  // Reads the kept lines by index, from 0 to getHistoryLength() - 1. A line the engine counts but
  // does not keep reads as an empty string, as the paper-not-kept test shows.
  QStringList lines;
  for (int i = 0; i < e.getHistoryLength(); ++i) lines << e.getHistoryEntry(i);
  return lines;
}

// What a host sees of the engine: every paper line as it is announced, and the events.
struct Host {
  // Each line handed over through onHistoryChange, read with getLastHistoryEntry at the moment of
  // the event. It can hold more lines than the engine keeps, since an error or an all clear drops
  // the engine's earlier lines.
  QStringList paper;
  int errors = 0;
  int displayChanges = 0;
  int memoryChanges = 0;
  int setToggles = 0;
  int clearedToggles = 0;

  // Replaces any handlers already set on the engine. The lambdas capture this, so the Host must
  // outlive every event the engine sends.
  void attach(CalcEngine& e) {
    e.onHistoryChange = [this](CalcEngine* sender) { paper << sender->getLastHistoryEntry(); };
    e.onError = [this](CalcEngine*) { ++errors; };
    e.onDisplayChange = [this](CalcEngine*) { ++displayChanges; };
    e.onMemoryChange = [this](CalcEngine*) { ++memoryChanges; };
    e.onSetToggles = [this](CalcEngine*) { ++setToggles; };
    e.onClearToggles = [this](CalcEngine*) { ++clearedToggles; };
  }
};

// Presses the keys of a script of blank-separated tokens. A token of digits, '.', ',' and 'E'
// types those characters one key each; "round:N" rounds to N places; the other tokens name
// one key each.
void press(CalcEngine& e, const QString& script) {
  // Blank runs give no empty tokens. A token is matched in this order: "round:N", then a key name,
  // then typed characters. So "1/x" or "+/-" presses one key, while "1E4000" types digits, the
  // exponent key and more digits. "round:-4931" calls doRound(-4931).
  for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
    if (token.startsWith(QStringLiteral("round:"))) {
      e.doRound(token.mid(6).toInt());
      continue;
    }
    if (const EngineKey* key = engineKeyByName(token)) {
      key->press(e);
      continue;
    }
    for (const QChar c : token) {
      // Any other character fails the test, and FAIL returns from press, so the rest of the script
      // is not pressed.
      if (c.isDigit())
        e.inputDigit(static_cast<ZeroToNine>(c.digitValue()));
      else if (c == u'.')
        e.inputDecimalSeparator();
      else if (c == u',')
        e.inputThousandsSeparator();
      else if (c == u'E')
        e.doExp();
      else
        FAIL() << "unknown token " << token.toStdString();
    }
  }
}

// The paper line an error writes, in the default texts; the hook test shows that it comes from the
// engine's string table.
const QString ErrLine = QStringLiteral("- - - - ERROR - - - -");

// One row of a key table: the setup, the script for press, and the display expected at the end.
// When lastError is not empty, it is the message of the one error event the script must raise.
struct KeyCase {
  const char* name;
  TSetup setup;
  const char* script;
  const char* display;
  QStringList paper;  // the engine's paper lines at the end; not checked when empty
  const char* lastError = "";
};

// Lets gtest print a row by its name when an expectation fails.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public testing::TestWithParam<KeyCase> {};

// The host is attached after apply, so only the script's own events are counted.
TEST_P(KeyTable, DisplayPaperAndError) {
  const KeyCase& c = GetParam();
  CalcEngine e;
  Host host;
  apply(e, c.setup);
  host.attach(e);
  press(e, QString::fromUtf8(c.script));
  EXPECT_EQ(e.getDisplayStr(), QString::fromUtf8(c.display));
  // The engine's lines are read once and used for both the table's paper and the comparison with
  // the announced lines.
  const QStringList lines = engineLines(e);
  if (!c.paper.isEmpty()) {
    EXPECT_EQ(lines, c.paper);
  }
  // Every line the engine keeps was announced, in order.
  EXPECT_EQ(host.paper.mid(host.paper.size() - lines.size()), lines);
  // The message is compared as text in the default language.
  EXPECT_EQ(e.getLastError(), QString::fromUtf8(c.lastError));
  // A row with a message expects exactly one error event, and a row without one expects none.
  EXPECT_EQ(host.errors, *c.lastError ? 1 : 0);
}

// Designated initializers leave every field they do not name at its default, so PostfixDegrees
// changes just prefix and Angle.
constexpr TSetup defaults{};
constexpr TSetup NoPrecedence{.precedence = false};
constexpr TSetup Postfix{.prefix = false};
constexpr TSetup PostfixDegrees{.prefix = false, .Angle = amDegrees};
constexpr TSetup PostfixGrads{.prefix = false, .Angle = amGradiants};
constexpr TSetup PostfixIgnore{.prefix = false, .ignoreError = true};
constexpr TSetup degrees{.Angle = amDegrees};
constexpr TSetup sameLine{.sameLine = true};
constexpr TSetup Ignore{.ignoreError = true};
constexpr TSetup Percent{.binaryPercent = true};
constexpr TSetup MemHistory{.memoryHistory = true};

// ---- number entry and display ----
const KeyCase EntryCases[] = {
    {"LeadingZerosAreDropped", defaults, "0 0 5", "5", {}},
    {"TwoZerosStayOne", defaults, "0 0", "0", {}},
    {"DecimalSeparatorStartsWithZero", defaults, ".", "0.", {}},
    {"OnlyOneDecimalSeparator", defaults, "1.2.3", "1.23", {}},
    {"ChangeSignOfTypedNumber", defaults, "12 +/-", "-12", {}},
    {"ChangeSignTwiceRestores", defaults, "12 +/- +/-", "12", {}},
    {"ChangeSignOfZeroGivesLoneMinus", defaults, "0. +/- 5", "-5", {}},
    {"ExponentSignFlips", defaults, "2 exp +/- +/- 3", "2E-3", {}},
    {"ExponentNegated", defaults, "1 exp 5 +/-", "1E-5", {}},
    {"NegativeExponentRestored", defaults, "1 exp 5 +/- +/-", "1E5", {}},
    {"ExponentMarkOnlyOnce", defaults, "2 exp exp", "2E", {}},
    {"ExponentValueEntered", defaults, "2 exp +/- 3 =", "0.0020", {"0.0020", "=", "0.0020"}},
    {"ChangeSignOfResultPushesNegation", defaults, "7 = +/-", "-7.0000", {"7.0000", "=", "7.0000", "+/-"}},
    {"NegationKeepsOldTopBeneath", defaults, "7 = +/- + =", "0.0000", {}},
    {"ChangeSignOnEmptyEngine", defaults, "+/-", "0.0000", {"+/-"}},
    {"ThousandsSeparatorOnEmptyEntry", defaults, ",", "", {}},
    {"ThousandsSeparatorsAreIgnoredInValue", defaults, "1,234 + 1 =", "1235.0000", {}},
    {"BackspaceRemovesLastCharacter", defaults, "123 bs", "12", {}},
    {"BackspaceToEmpty", defaults, "1 bs", "", {}},
    {"BackspaceNeverTouchesTheStack", defaults, "5 + 3 = bs", "8.0000", {}},
    {"DigitAfterEqualsStartsAfresh",
     defaults,
     "2 + 3 = 4 + =",
     "Error!",
     {ErrLine, "=", "Error!"},
     "Invalid Equation"},
    {"OperatorAfterEqualsContinues", defaults, "2 + 3 = * 2 =", "10.0000", {}},
    {"ClearDisplayKeepsPendingOperator", defaults, "2 + 3 c 4 =", "6.0000", {}},
    {"AllClearEmptiesEverything", defaults, "2 + 3 ac 4 =", "4.0000", {"4.0000", "=", "4.0000"}},
    {"ConstantDropsTypedNumber", defaults, "2 pi =", "3.1416", {"3.1416", "=", "3.1416"}},
};
// Worked rows: "1.2.3" ignores the second separator and gives 1.23. "0. +/- 5" turns a zero entry
// into a lone minus, so the 5 gives -5. "2 + 3 = 4 + =" starts afresh at 4, the + then has no
// second operand, and the equals reports "Invalid Equation". "2 pi =" drops the typed 2 and enters
// pi. Each row becomes a test named after it.
INSTANTIATE_TEST_SUITE_P(Entry, KeyTable, testing::ValuesIn(EntryCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- operators, precedence, brackets, equals, percent ----
const KeyCase OperatorCases[] = {
    {"PrecedenceOn",
     defaults,
     "2 + 3 * 4 =",
     "14.0000",
     {"2.0000", "+", "3.0000", "*", "4.0000", "=", "14.0000"}},
    {"PrecedenceOff", NoPrecedence, "2 + 3 * 4 =", "20.0000", {}},
    {"PowerIsLeftAssociative",
     defaults,
     "2 ^ 3 ^ 2 =",
     "64.0000",
     {"2.0000", "x ^ y", "3.0000", "x ^ y", "2.0000", "=", "64.0000"}},
    {"PowerLeftAssociativeWithoutPrecedence", NoPrecedence, "2 ^ 3 ^ 2 =", "64.0000", {}},
    {"PowerBeforeProduct", defaults, "2 * 3 ^ 2 =", "18.0000", {}},
    {"BracketsWithPrecedence",
     defaults,
     "2 * ( 3 + 4 ) =",
     "14.0000",
     {"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}},
    {"BracketsWithoutPrecedence", NoPrecedence, "2 * ( 3 + 4 ) =", "14.0000", {}},
    {"LeadingMinusIsSign", defaults, "- 5 + 2 =", "-3.0000", {"-5.0000", "+", "2.0000", "=", "-3.0000"}},
    {"MinusAfterOperatorIsSign", defaults, "3 * - 2 =", "-6.0000", {}},
    {"TwoMinusSignsCancel", defaults, "3 * - -", "", {}},
    {"MinusPlusSignsGiveMinus", defaults, "3 * - + 2 =", "-6.0000", {}},
    {"PlusMinusSignsCancel", defaults, "3 * + - 2 =", "6.0000", {}},
    {"MinusAfterBracketIsSign", defaults, "( - 2 ) =", "-2.0000", {}},
    {"MinusAfterExponentMark", defaults, "1 exp - 2 =", "0.0100", {}},
    {"MinusAfterBracketCloseSubtracts", defaults, "( 5 ) - 2 =", "3.0000", {}},
    {"DivisionByZero", defaults, "7 / 0 =", "Error!", {ErrLine, "=", "Error!"}, "Division by Zero"},
    {"DivisionByZeroSameLine", sameLine, "7 / 0 =", "Error!", {ErrLine, "= Error!"}, "Division by Zero"},
    {"DivisionByZeroDespiteIgnoreError", Ignore, "7 / 0 =", "Error!", {}, "Division by Zero"},
    {"ErrorAtOperatorStillWritesIt", defaults, "7 / 0 +", "Error!", {ErrLine, "+"}, "Division by Zero"},
    {"ErrorAtOperatorDoesNotPushIt",
     defaults,
     "1 / 0 + 5 =",
     "5.0000",
     {ErrLine, "+", "5.0000", "=", "5.0000"},
     "Division by Zero"},
    {"ErrorInsideBracketsStaysShown", defaults, "( 1 / 0 )", "Error!", {ErrLine, ")"}, "Division by Zero"},
    {"MissingOperand", defaults, "5 + =", "Error!", {ErrLine, "=", "Error!"}, "Invalid Equation"},
    {"MissingOperandIgnored", Ignore, "5 + =", "5.0000", {"5.0000", "+", "=", "5.0000"}},
    {"MissingOperandOfProductIgnored", Ignore, "* 5 =", "5.0000", {}},
    {"RootWithoutDegreeIsDropped", defaults, "5 inv ^ =", "5.0000", {"5.0000", "x ^ 1/y", "=", "5.0000"}},
    {"CubeRoot", defaults, "27 inv ^ 3 =", "3.0000", {"27.0000", "x ^ 1/y", "3.0000", "=", "3.0000"}},
    {"RootOfDegreeZero", defaults, "8 inv ^ 0 =", "Error!", {}, "Division by Zero"},
    {"ZeroToNegativePower", defaults, "0 ^ - 1 =", "Error!", {}, "Cannot Raise 0 to a Negative Power"},
    {"NegativeBaseFractionalPower", defaults, "- 8 ^ 0.5 =", "Error!", {}, "Invalid XtoY"},
    {"NegativeBaseIntegralPower", defaults, "- 2 ^ 3 =", "-8.0000", {}},
    {"PowerBeyondTheDoubleRange", defaults, "10 ^ 400 =", "1.0000E+400", {}},
    {"PowerOverflow", defaults, "10 ^ 5000 =", "Error!", {}, "Floating point overflow"},
    {"ProductOverflow", defaults, "1E4000 * 1E4000 =", "Error!", {}, "Floating point overflow"},
    {"NumberBeyondTheRange", defaults, "1E5000 =", "Error!", {}, "Floating point overflow"},
    {"NumberBeyondTheRangeAsOperand", defaults, "2 + 1E5000 =", "Error!", {}, "Floating point overflow"},
    {"UnaryPercentOfProduct", defaults, "50 * 20 %", "10.0000", {"50.0000", "*", "20", "%"}},
    {"UnaryPercentThenEquals", defaults, "50 * 20 % =", "500.0000", {}},
    {"UnaryPercentOfSum", defaults, "200 + 10 % =", "220.0000", {}},
    {"UnaryPercentAfterBracket", defaults, "200 + ( 10 ) % =", "220.0000", {}},
    {"UnaryPercentAfterConstant", defaults, "200 + pi % =", "206.2832", {}},
    {"UnaryPercentAfterRecall", {.memory = 10}, "200 + mr % =", "220.0000", {}},
    {"UnaryPercentSameLine", sameLine, "200 + 10 %", "20.0000", {"200.0000", "+ 10%"}},
    {"UnaryPercentOfStack", defaults, "200 + 10 = 5 %", "0.0000", {}},
    {"UnaryPercentWithoutEntry", defaults, "200 + ( 10 ) %", "20.0000", {}},
    {"BinaryPercent", Percent, "200 % 10 =", "20.0000", {"200.0000", "%", "10.0000", "=", "20.0000"}},
    {"BinaryPercentBindsTighter", Percent, "5 + 200 % 10 =", "25.0000", {}},
    {"UnbalancedOpenBrackets", defaults, "( ( 2 + 3 =", "5.0000", {}},
    {"UnmatchedCloseBracket", defaults, "2 + 3 ) =", "5.0000", {}},
    {"NumberBeforeBracketDropped", defaults, "2 ( 3 ) =", "3.0000", {}},
    {"LoneMinusNegatesBracket",
     defaults,
     "- ( 2 + 3 ) =",
     "-5.0000",
     {"-1.0000", "*", "(", "2.0000", "+", "3.0000", ")", "=", "-5.0000"}},
    {"EqualsTwice", defaults, "2 + 3 = =", "5.0000", {"2.0000", "+", "3.0000", "=", "5.0000", "=", "5.0000"}},
    {"ResultWritesNoPaper", defaults, "2 + 3 result", "5.0000", {"2.0000", "+", "3.0000"}},
    {"EqualsOnFreshEngine", defaults, "=", "0", {"=", "0"}},
    {"NestedPrecedence", defaults, "1 + 2 * 3 ^ 2 - 4 / 2 =", "17.0000", {}},
};
// Worked rows: with precedence, 2 + 3 * 4 is 2 + 12 = 14; without it, it is (2 + 3) * 4 = 20.
// Powers go left to right, (2 ^ 3) ^ 2 = 64. "200 + 10 %" takes 10 percent of the pending 200 and
// gives 220. "- ( 2 + 3 )" goes to the paper as -1 times the bracket. 10 ^ 400 stays finite,
// beyond the double range, while 10 ^ 5000 overflows.
INSTANTIATE_TEST_SUITE_P(Operators, KeyTable, testing::ValuesIn(OperatorCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- functions, toggles and angle modes ----
const KeyCase FunctionCases[] = {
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
    {"PrefixSineDegrees", degrees, "sin 30 =", "0.5000", {"sin", "30.0000", "=", "0.5000"}},
    {"PrefixSineSameLine",
     {.sameLine = true, .Angle = amDegrees},
     "sin 30 =",
     "0.5000",
     {"sin", "30.0000", "= 0.5000"}},
    {"PrefixArcCosineDegrees", degrees, "inv cos 0.5 =", "60.0000", {"arccos", "0.5000", "=", "60.0000"}},
    {"PrefixSineOfBracket", degrees, "sin ( 3 0 ) =", "0.5000", {}},
    {"PrefixFunctionBindsTighterThanPower", defaults, "sqrt 16 ^ 2 =", "16.0000", {}},
    {"PrefixFunctionAppliedByOperator", defaults, "sqrt 16 + 1 =", "5.0000", {}},
    {"PrefixFunctionWithoutPrecedence", NoPrecedence, "2 + sqrt 9 =", "5.0000", {}},
    {"PrefixFunctionDropsTypedNumber", defaults, "7 sqrt 16 =", "4.0000", {}},
    {"PrefixFunctionOnEmptyStack", defaults, "sin =", "Error!", {ErrLine, "=", "Error!"}, "Invalid Equation"},
    {"PrefixFunctionOnEmptyStackIgnored", Ignore, "sin =", "0", {"sin", "=", "0"}},
    {"PrefixErrorReportedByEquals",
     defaults,
     "ln 0 =",
     "Error!",
     {ErrLine, "=", "Error!"},
     "Floating point division by zero"},
    {"PrefixHyperbolicTangent", defaults, "hyp tan 0 =", "0.0000", {"tanh", "0.0000", "=", "0.0000"}},
    {"PrefixInverseHyperbolicSine",
     defaults,
     "inv hyp sin 0 =",
     "0.0000",
     {"arsinh", "0.0000", "=", "0.0000"}},
    {"PrefixPlainKey", defaults, "abs - 3 =", "3.0000", {"abs", "-3.0000", "=", "3.0000"}},
    {"PrefixSquareRoot", defaults, "sqrt 16 =", "4.0000", {"sqrt", "16.0000", "=", "4.0000"}},
    {"PrefixInverseSquareRootSquares", defaults, "inv sqrt 3 =", "9.0000", {"x^2", "3.0000", "=", "9.0000"}},
    {"PrefixSquareRootOfNegative", defaults, "sqrt - 4 =", "Error!", {}, "Square Root of Negative"},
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
    {"SquareAlwaysAtOnce", defaults, "3 sqr", "9.0000", {"3.0000", "x^2"}},
    {"InverseSquareIsRootPostfix", Postfix, "16 inv sqr", "4.0000", {"16.0000", "sqrt"}},
    {"SquareOverflow", defaults, "1E3000 sqr", "Error!", {ErrLine, "x^2"}, "Floating point overflow"},
    {"ReciprocalOfZero", defaults, "0 1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"ReciprocalOfZeroIgnoreError", Ignore, "0 1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"ReciprocalOfNothing", defaults, "1/x", "Error!", {ErrLine, "1/x"}, "Division by Zero"},
    {"Reciprocal", defaults, "4 1/x", "0.2500", {"4.0000", "1/x"}},
    {"RoundToTwoPlaces", defaults, "2.346 round:2", "2.3500", {"2.3460", "round 2"}},
    {"RoundHalfAwayFromZero", defaults, "- 2.5 round:0", "-3.0000", {"-2.5000", "round"}},
    {"RoundNothing", defaults, "round:3", "0.0000", {"round 3"}},
    {"RoundWholeNumberKeepsIt",
     defaults,
     "1E4000 round:1000",
     "1.0000E+4000",
     {"1.0000E+4000", "round 1000"}},
    {"RoundOverflow",
     defaults,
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
    {"TogglesClearedByDigit", defaults, "inv 5", "5", {}},
    {"InverseRootOperator", defaults, "8 inv ^ 3 =", "2.0000", {}},
};
// Worked rows: in postfix mode a function acts at once on the typed number, or else on the top,
// and writes its name after it. In prefix mode a function waits for its operand, so "sqrt 16 ^ 2"
// is sqrt(16) ^ 2 = 16. "inv sqrt" squares, so 3 gives 9. round:2 makes 2.346 into 2.35, and
// halves round away from zero, so -2.5 gives -3.
INSTANTIATE_TEST_SUITE_P(Functions, KeyTable, testing::ValuesIn(FunctionCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- memory and paper lines ----
const KeyCase MemoryCases[] = {
    {"PaperOneLineEach", defaults, "5 + 3 =", "8.0000", {"5.0000", "+", "3.0000", "=", "8.0000"}},
    {"PaperOperatorSameLine", sameLine, "5 + 3 =", "8.0000", {"5.0000", "+ 3.0000", "= 8.0000"}},
    {"SeparatorLineTakesHeldOperator", sameLine, "5 + line", "5.0000", {"5.0000", "+ - - - - - - - - - - -"}},
    {"SecondOperatorLeavesFirstPending",
     sameLine,
     "5 + * 3 =",
     "Error!",
     {ErrLine, "= Error!"},
     "Invalid Equation"},
    {"BracketReplacesHeldOperator",
     sameLine,
     "2 * ( 3 + 4 ) =",
     "14.0000",
     {"2.0000", "( 3.0000", "+ 4.0000", ")", "= 14.0000"}},
    {"HeldOperatorSurvivesAllClear", sameLine, "5 + ac 3 =", "3.0000", {"+ 3.0000", "= 3.0000"}},
    {"MemoryAddEvaluatesPending", defaults, "2 + 3 m+ mr", "5.0000", {"2.0000", "+", "3.0000", "M+", "MR"}},
    {"MemoryAddWithHistory", MemHistory, "4 m+", "4.0000", {"4.0000", "M+", "[M: 4.0000 ]"}},
    {"MemorySubtractWithHistory",
     {.memoryHistory = true, .memory = 10},
     "4 m-",
     "4.0000",
     {"4.0000", "M-", "[M: 6.0000 ]"}},
    {"MemoryAddOnEmptyStack", MemHistory, "m+", "0", {"M+", "[M: 0.0000 ]"}},
    {"MemoryClearWithHistory", {.memoryHistory = true, .memory = 3}, "mc", "0", {"MC", "[M: 0.0000 ]"}},
    {"MemoryRecallDropsTypedNumber", {.memory = 2}, "7 mr =", "2.0000", {"MR", "=", "2.0000"}},
    {"MemoryRecallWithHistory", {.memoryHistory = true, .memory = 2}, "mr", "2.0000", {"MR", "[M: 2.0000 ]"}},
    {"MemoryRecallIsOperand", {.memory = 2.5}, "2 + mr =", "4.5000", {}},
    {"MemoryAddAfterError", defaults, "1 / 0 m+ mr", "0.0000", {ErrLine, "M+", "MR"}, "Division by Zero"},
    {"ToggleAngleModeWithoutGrads", degrees, "mode mode", "0", {"rad", "deg"}},
};
// Worked rows: with the operator on the same line the paper holds "+ 3.0000", where the other
// layout writes "+" and "3.0000" as two lines. With memory history each memory key adds a line
// holding the new memory, 10 - 4 giving "[M: 6.0000 ]". Without grads, "mode mode" goes from
// degrees to radians and back.
INSTANTIATE_TEST_SUITE_P(Memory, KeyTable, testing::ValuesIn(MemoryCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- engine state seen through its accessors ----

TEST(CalcEngine, StartsEmpty) {
  CalcEngine e;
  // A fresh engine shows "0", not the four-place form, until something is computed.
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("0"));
  EXPECT_EQ(e.getAsFloat(), 0);
  EXPECT_EQ(e.getHistoryLength(), 0);
  EXPECT_EQ(e.getLastHistoryEntry(), QString());
  // operandN and operatorN give the index of the top of each stack, so -1 means empty.
  EXPECT_EQ(e.operandN(), -1);
  EXPECT_EQ(e.operatorN(), -1);
  EXPECT_EQ(e.memory(), 0);
  EXPECT_EQ(e.decimalPlaces(), 4);
  EXPECT_EQ(e.angleMode(), amRadians);
  EXPECT_TRUE(e.precedence());
  EXPECT_TRUE(e.prefixFunctions());
  EXPECT_FALSE(e.binaryPercent());
  EXPECT_FALSE(e.operatorSameLine());
  EXPECT_FALSE(e.memoryHistory());
  EXPECT_FALSE(e.gradMode());
  EXPECT_FALSE(e.ignoreError());
  EXPECT_EQ(e.getLanguage(), DefaultLanguage);
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(e.getVariable(i), 0);
}

// Typed digits are judged without reading the entry again; the judgement must agree with the
// reader everywhere, also at the edge of the extended range (4933 digits), where a number too
// large for the type reads as 0 and the entry starts again from "0".
TEST(CalcEngine, TypedDigitsAgreeWithTheReader) {
  // The digits 1 and 9 are each tried, with and without a sign. Every seventh digit is 0, so there
  // are zeros inside the number: the run of 1 begins 1, 1, 1, 0.
  for (const char16_t digit : {u'1', u'9'}) {
    for (const bool negative : {false, true}) {
      CalcEngine e;
      QString expected;
      if (negative) {
        // On an empty engine the minus key enters a lone sign, so the entry text begins with "-".
        e.doSubtract();
        expected = QStringLiteral("-");
      }
      for (int i = 0; i < 5000; ++i) {
        const int d = i % 7 == 3 ? 0 : digit - u'0';
        e.inputDigit(static_cast<ZeroToNine>(d));
        // A lone leading 0 is replaced by the next digit, just as the engine drops leading zeros.
        if (expected == u"0") expected.clear();
        expected += QChar(u'0' + d);
        // Any digit other than 0 makes the entry non-zero, also beyond the range, where it is
        // an overflow when used and never a quiet 0.
        const bool zero = !expected.contains(QChar(digit));
        if (zero) expected = expected.startsWith(u'-') ? QStringLiteral("-0") : QStringLiteral("0");
        // ASSERT stops at the first disagreement, so a fault cannot repeat for all 5000 digits.
        ASSERT_EQ(e.entryText(), expected) << "after " << i + 1 << " digits";
      }
    }
  }
}

TEST(CalcEngine, NegationKeepsTheOldTopBeneath) {
  CalcEngine e;
  press(e, QStringLiteral("7 = +/-"));
  // "7 = +/-" pushes -7 above the 7 that the equals left, so two operands remain.
  ASSERT_EQ(e.operandN(), 1);
  EXPECT_EQ(e.operand(0), 7);
  EXPECT_EQ(e.operand(1), -7);
}

TEST(CalcEngine, PostfixFunctionsKeepTheirOperand) {
  CalcEngine e;
  e.setPrefixFunctions(false);
  // The cosine of the top is pushed above it: operand 0 stays 2, and operand 1 equals
  // std::cos(2.0L) exactly.
  press(e, QStringLiteral("2 = cos"));
  ASSERT_EQ(e.operandN(), 1);
  EXPECT_EQ(e.operand(0), 2);
  EXPECT_EQ(e.operand(1), std::cos(2.0L));

  // The value typed is written to the paper but never pushed itself.
  CalcEngine f;
  f.setPrefixFunctions(false);
  // The lone minus and the 3 make the entry -3. abs writes -3 to the paper and pushes only its
  // result, 3.
  press(f, QStringLiteral("- 3 abs"));
  ASSERT_EQ(f.operandN(), 0);
  EXPECT_EQ(f.operand(0), 3);
}

TEST(CalcEngine, UnmatchedCloseBracketLeavesNothingPending) {
  CalcEngine e;
  // The close bracket without an open one still evaluates the pending 2 + 3, leaving one operand
  // and no operator.
  press(e, QStringLiteral("2 + 3 )"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("5.0000"));
  EXPECT_EQ(e.operatorN(), -1);
  EXPECT_EQ(e.operandN(), 0);
}

TEST(CalcEngine, DecimalPlacesReformatTheDisplayOnly) {
  CalcEngine e;
  int changes = 0;
  // The event fires only on a change, so the second setDecimalPlaces(2) adds none. The entry keeps
  // every typed digit, so 3.14159 * 2 = 6.28318 and the display shows 6.28.
  e.onDecimalPlacesChange = [&](CalcEngine*) { ++changes; };
  press(e, QStringLiteral("3.14159"));
  e.setDecimalPlaces(2);
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("3.14"));
  EXPECT_EQ(e.entryText(), QStringLiteral("3.14159"));
  e.setDecimalPlaces(2);
  EXPECT_EQ(changes, 1);
  press(e, QStringLiteral("* 2 ="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("6.28"));
}

TEST(CalcEngine, StacksGrowWithoutLoss) {
  CalcEngine e;
  QString script;
  // Builds "1 + ( 2 + ( … 30 + ( 100". Thirty operands wait, operandN 29, under thirty '+' and
  // thirty '(', operatorN 59. Closing all thirty brackets and pressing = gives 100 + (1 + … + 30)
  // = 100 + 465 = 565.
  for (int i = 1; i <= 30; ++i) script += QStringLiteral("%1 + ( ").arg(i);
  press(e, script + QStringLiteral("100"));
  EXPECT_EQ(e.operandN(), 29);
  EXPECT_EQ(e.operatorN(), 59);
  for (int i = 0; i < 30; ++i) press(e, QStringLiteral(")"));
  press(e, QStringLiteral("="));
  EXPECT_EQ(e.getAsFloat(), 100 + 30 * 31 / 2);
}

TEST(CalcEngine, SecondOperatorReplacesTheHeldOne) {
  CalcEngine e;
  Host host;
  host.attach(e);
  e.setOperatorSameLine(true);
  press(e, QStringLiteral("5 + * 3 ="));
  // With the operator on the same line, the held '+' never reaches the paper; '*' is written with
  // the 3, and the equals then reports "Invalid Equation".
  EXPECT_EQ(host.paper, (QStringList{"5.0000", "* 3.0000", ErrLine, "= Error!"}));
  EXPECT_EQ(e.getLastError(), QStringLiteral("Invalid Equation"));
}

TEST(CalcEngine, BinaryPercentSwitchedOffWhilePending) {
  // The waiting '%' becomes "x percent of y" in place, so the '+' below it adds 200 and 20.
  CalcEngine e;
  // Had the mode stayed on, the result would be 5 + 20 = 25, as the BinaryPercentBindsTighter row
  // shows.
  e.setBinaryPercent(true);
  press(e, QStringLiteral("5 + 200 % 10"));
  e.setBinaryPercent(false);
  press(e, QStringLiteral("="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("220.0000"));
}

TEST(CalcEngine, UnaryPercentOverflowReachesTheCaller) {
  CalcEngine e;
  // 1E4900 * 1E4900 is beyond the extended range. The percent key evaluates it, the MathError
  // leaves doPercent, and no error message is set.
  press(e, QStringLiteral("1E4900 * 1E4900"));
  EXPECT_THROW(e.doPercent(), MathError);
  EXPECT_EQ(e.getLastError(), QString());
}

TEST(CalcEngine, RandomValuesAreInTheUnitInterval) {
  CalcEngine e;
  for (int i = 0; i < 50; ++i) {
    // Each random value also writes one paper line, so 50 presses leave 50 lines.
    e.inputRandom();
    const Extended x = e.getAsFloat();
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1);
  }
  EXPECT_EQ(e.getHistoryLength(), 50);
}

TEST(CalcEngine, ConstantsEnterTheirValues) {
  // Pointers to the input members, each paired with the long double it must enter exactly.
  const std::pair<void (CalcEngine::*)(), Extended> constants[] = {
      {&CalcEngine::inputPi, 3.14159265358979323846L},
      {&CalcEngine::inputNaturalConstant, 2.71828182845904523536L},
      {&CalcEngine::inputGamma, 0.57721566490153286061L},
      {&CalcEngine::inputGoldenRatio, 1.61803398874989484820L},
      {&CalcEngine::inputCatalansConstant, 0.91596559417721901505L},
      {&CalcEngine::inputSpeedOfLight, 299792458.0L},
      {&CalcEngine::inputGravity, 9.80665L},
  };
  for (const auto& [key, value] : constants) {
    CalcEngine e;
    Host host;
    host.attach(e);
    (e.*key)();
    EXPECT_EQ(e.getAsFloat(), value);
    // Each constant writes exactly one paper line: the display text itself.
    EXPECT_EQ(host.paper, QStringList{e.getDisplayStr()});
  }
}

TEST(CalcEngine, InputValueAndInputString) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // inputValue writes its value to the paper, and inputString writes nothing. Text that is no
  // number reads as 0. Each of the three calls pushes one operand, so operandN ends at 2.
  e.inputValue(12.5L);
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("12.5000"));
  e.inputString(QStringLiteral("abc"));
  EXPECT_EQ(e.getAsFloat(), 0);
  e.inputString(QStringLiteral("2.25"));
  EXPECT_EQ(e.getAsFloat(), 2.25L);
  EXPECT_EQ(e.operandN(), 2);
  EXPECT_EQ(host.paper, QStringList{QStringLiteral("12.5000")});
}

// The keys give the correctly rounded 80-bit value of the exact function, exact where the
// mathematics is: no stray digits from a double-precision step or from converting degrees.
TEST(CalcEngine, FunctionKeysGiveCorrectlyRoundedValues) {
  constexpr TSetup grads{.Angle = amGradiants};
  const struct {
    const char* name;
    TSetup setup;
    const char* script;
    Extended expected;
  } cases[] = {
      {"sin 180 degrees", degrees, "sin 180 =", 0},
      {"sin 360 degrees", degrees, "sin 360 =", 0},
      {"cos 90 degrees", degrees, "cos 90 =", 0},
      {"sin 30 degrees", degrees, "sin 30 =", 0.5L},
      {"tan 45 degrees", degrees, "tan 45 =", 1},
      {"cos 200 grads", grads, "cos 200 =", -1},
      {"arccos 0.5 in degrees", degrees, "inv cos 0.5 =", 60},
      {"arctan 1 in grads", grads, "inv tan 1 =", 50},
      {"3^40", defaults, "3 ^ 40 =", 12157665459056928801.0L},
      {"10^25", defaults, "10 ^ 25 =", 1e25L},
      {"2^-1074", defaults, "2 ^ - 1074 =", std::ldexp(1.0L, -1074)},
      {"10^400", defaults, "10 ^ 400 =", rounded::exp10(400)},
      {"odd root of a negative base", defaults, "- 8 inv ^ 3 =", -2},
      {"3!", defaults, "gamma 4 =", 6},
      {"20!", defaults, "gamma 21 =", 2432902008176640000.0L},
      {"171! beyond the double range", defaults, "gamma 172 =", rounded::gamma(172)},
      {"tanh 12000", defaults, "hyp tan 12000 =", 1},
      {"tan 1E18 radians", defaults, "tan 1E18 =", rounded::tan(1e18L)},
      {"arsinh -1E10", defaults, "inv hyp sin - 1E10 =", rounded::arSinh(-1e10L)},
      {"sinh 11357", defaults, "hyp sin 11357 =", rounded::sinh(11357)},
      {"sinh of a tiny value keeps it", defaults, "hyp sin 0.000000000000000000000000000001 =", 1e-30L},
      {"arccos just below 1", defaults,
       "inv cos 0.999999999999999999 =", rounded::arcCos(0.999999999999999999L)},
      {"10^x", defaults, "inv log 3 =", 1000},
      {"log of a power of ten", defaults, "log 0.00000000000000000001 =", -20},
  };
  // Results are compared with == against exact values or against the rounded reference functions,
  // so an error of one unit in the last place fails. Each case must also leave no error message.
  for (const auto& c : cases) {
    CalcEngine e;
    apply(e, c.setup);
    press(e, QString::fromUtf8(c.script));
    EXPECT_EQ(e.getLastError(), QString()) << c.name;
    EXPECT_EQ(e.getAsFloat(), c.expected) << c.name;
  }
}

// A number typed in one step leaves exactly what its keys would: every run of 0, 5 and the
// separator up to six long, after a fresh start, a result and a lone minus.
TEST(CalcEngine, NumberTextAgreesWithItsKeys) {
  const std::function<void(CalcEngine&)> starts[] = {
      [](CalcEngine&) {},
      [](CalcEngine& e) { press(e, QStringLiteral("2 + 3 =")); },
      [](CalcEngine& e) { press(e, QStringLiteral("7 * -")); },
      [](CalcEngine& e) { press(e, QStringLiteral("4 +")); },
      [](CalcEngine& e) { press(e, QStringLiteral("4 * (")); },
  };
  // Builds every string of one to six characters over '0', '5' and '.', each from the strings one
  // shorter: 3 + 9 + 27 + 81 + 243 + 729 = 1092 runs besides the empty one.
  QStringList runs = {QString()};
  for (int length = 1; length <= 6; ++length) {
    QStringList longer;
    for (const QString& run : runs)
      if (run.size() == length - 1)
        for (const QChar c : {u'0', u'5', u'.'}) longer << run + c;
    runs << longer;
  }
  // What follows sees the same state: more of the number, or a minus that subtracts.
  const QString follows[] = {QStringLiteral(". 5 + 1 ="), QStringLiteral("- 1 =")};
  for (const auto& start : starts) {
    for (const QString& run : runs) {
      // Runs shorter than two characters are skipped, leaving 1089 runs for each start and each
      // follow.
      if (run.size() < 2) continue;
      for (const QString& follow : follows) {
        // Two engines begin from the same start. One takes the run through inputNumberText, the
        // other key by key. They must agree in entry, display and lastCh, and again after the same
        // keys that follow.
        CalcEngine inOneStep, byKeys;
        start(inOneStep);
        start(byKeys);
        inOneStep.inputNumberText(run);
        for (const QChar c : run) {
          if (c == u'.')
            byKeys.inputDecimalSeparator();
          else
            byKeys.inputDigit(static_cast<ZeroToNine>(c.digitValue()));
        }
        ASSERT_EQ(inOneStep.entryText(), byKeys.entryText()) << run.toStdString();
        ASSERT_EQ(inOneStep.getDisplayStr(), byKeys.getDisplayStr()) << run.toStdString();
        ASSERT_EQ(inOneStep.lastCh(), byKeys.lastCh()) << run.toStdString();
        press(inOneStep, follow);
        press(byKeys, follow);
        ASSERT_EQ(inOneStep.getDisplayStr(), byKeys.getDisplayStr()) << run.toStdString();
      }
    }
  }
}

TEST(CalcEngine, FloorForgivesRoundingNoise) {
  CalcEngine e;
  e.setPrefixFunctions(false);
  // nextafter gives the largest long double below 3, and floor treats it as 3 rather than 2.
  e.inputValue(std::nextafter(3.0L, 0.0L));
  e.doFloor();
  EXPECT_EQ(e.getAsFloat(), 3);
}

TEST(CalcEngine, TogglesAndTheirEvents) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // Setting a toggle raises onSetToggles, twice here, once for inv and once for hyp. Pressing inv
  // again clears it and raises onClearToggles.
  e.doInv();
  e.doHyp();
  EXPECT_TRUE(e.isInv());
  EXPECT_TRUE(e.isHyp());
  EXPECT_EQ(host.setToggles, 2);
  e.doInv();
  EXPECT_FALSE(e.isInv());
  EXPECT_EQ(host.clearedToggles, 1);
  // A digit clears what is left, with one event.
  e.inputDigit(1);
  EXPECT_FALSE(e.isHyp());
  EXPECT_EQ(host.clearedToggles, 2);
  e.inputDigit(2);
  // The second digit finds no toggle set and raises no clear event.
  EXPECT_EQ(host.clearedToggles, 2);
}

TEST(CalcEngine, PrefixToggleStaysUntilApplied) {
  CalcEngine e;
  e.setAngleMode(amDegrees);
  // In prefix mode "inv cos" pushes the cos operator, code 'c', while inv stays set until a digit
  // is typed. The result 60, the arccos of 0.5 in degrees, shows that the inverse went along with
  // the operator.
  press(e, QStringLiteral("inv cos"));
  EXPECT_TRUE(e.isInv());
  EXPECT_EQ(e.operatorCode(e.operatorN()), QChar(u'c'));
  press(e, QStringLiteral("0.5"));
  EXPECT_FALSE(e.isInv());
  press(e, QStringLiteral("="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("60.0000"));
}

TEST(CalcEngine, AngleModes) {
  CalcEngine e;
  Host host;
  host.attach(e);
  int changes = 0;
  e.onAngleModeChange = [&](CalcEngine*) { ++changes; };
  // Setting the same mode twice gives one change event and writes no paper line. Each toggle
  // writes the new mode's short name.
  e.setAngleMode(amDegrees);
  e.setAngleMode(amDegrees);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(host.paper.isEmpty());
  e.toggleAngleMode();
  e.toggleAngleMode();
  EXPECT_EQ(e.angleMode(), amDegrees);
  // With grads on, the toggle cycles deg → rad → gra. setGradMode itself does not change the mode,
  // so the six changes are one set and five toggles.
  e.setGradMode(true);
  e.toggleAngleMode();
  e.toggleAngleMode();
  EXPECT_EQ(e.angleMode(), amGradiants);
  EXPECT_EQ(e.getAngleModeStr(), QStringLiteral("gra"));
  // Turning grads off leaves the current mode until the next toggle.
  e.setGradMode(false);
  EXPECT_EQ(e.angleMode(), amGradiants);
  e.toggleAngleMode();
  EXPECT_EQ(host.paper, (QStringList{"rad", "deg", "rad", "gra", "deg"}));
  EXPECT_EQ(changes, 6);
}

TEST(CalcEngine, MemoryEvents) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // The host is attached before setMemory. The memory goes 2 + 3 = 5, then 5 - 1 = 4, and is read
  // back in the engine's four-place form.
  e.setMemory(2);
  press(e, QStringLiteral("3 m+"));
  EXPECT_EQ(e.memory(), 5);
  press(e, QStringLiteral("1 m-"));
  EXPECT_EQ(e.memory(), 4);
  EXPECT_EQ(e.getMemoryContents(), QStringLiteral("4.0000"));
  press(e, QStringLiteral("mr"));
  // Three memory events have been seen once mr is pressed, and mc adds a fourth.
  EXPECT_EQ(host.memoryChanges, 3);
  press(e, QStringLiteral("mc"));
  EXPECT_EQ(e.memory(), 0);
  EXPECT_EQ(host.memoryChanges, 4);
}

TEST(CalcEngine, MemoryOverflowReachesTheCaller) {
  CalcEngine e;
  // The largest Extended plus 1E4932 overflows. The MathError leaves memoryAdd, and the memory
  // keeps its old value.
  e.setMemory(std::numeric_limits<Extended>::max());
  press(e, QStringLiteral("1E4932"));
  EXPECT_THROW(e.memoryAdd(), MathError);
  EXPECT_EQ(e.memory(), std::numeric_limits<Extended>::max());
}

TEST(CalcEngine, ErrorLeavesOneLineAndClearsStacks) {
  CalcEngine e;
  // The division by zero inside the bracket empties both stacks. The paper keeps only the error
  // line and the ")" after it.
  press(e, QStringLiteral("1 + 2 * ( 3 / 0 )"));
  EXPECT_EQ(e.getHistoryLength(), 2);
  EXPECT_EQ(e.getHistoryEntry(0), ErrLine);
  EXPECT_EQ(e.operandN(), -1);
  EXPECT_EQ(e.operatorN(), -1);
  // All clear removes the error message and every paper line.
  press(e, QStringLiteral("ac"));
  EXPECT_EQ(e.getLastError(), QString());
  EXPECT_EQ(e.getHistoryLength(), 0);
}

TEST(CalcEngine, VariablesOutsideTheRange) {
  CalcEngine e;
  // Variables are numbered 0 to 9. Setting 10 or -1 stores nothing, and reading them gives 0.
  e.setVariable(3, 1.5L);
  e.setVariable(10, 7);
  e.setVariable(-1, 7);
  EXPECT_EQ(e.getVariable(3), 1.5L);
  EXPECT_EQ(e.getVariable(10), 0);
  EXPECT_EQ(e.getVariable(-1), 0);
}

// ---- messages, language and events ----

TEST(CalcEngine, GetNameHookReachesThePaperErrorLine) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // The hook is called for each text the engine looks up and appends '?'. Both the paper's error
  // line and the display's "Error!" show it.
  e.strings().setOnGetName([](auto*, Language, ResCalc, QString& value) { value += u'?'; });
  press(e, QStringLiteral("7 / 0 ="));
  EXPECT_EQ(engineLines(e), (QStringList{"- - - - ERROR - - - -?", "=", "Error!?"}));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("Error!?"));
}

TEST(CalcEngine, LanguageOfTextsAndOwnErrors) {
  CalcEngine e;
  Language told = elEnglishInt;
  int changes = 0;
  // sender is compared with &e, so the event must pass the engine itself.
  e.onLanguageChange = [&](BaseClass* sender, Language l) {
    EXPECT_EQ(sender, &e);
    told = l;
    ++changes;
  };
  // The repeated language raises no second event. After the switch, both the display text and the
  // error message come from the Spanish texts.
  e.setLanguage(elSpanish);
  e.setLanguage(elSpanish);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(told, elSpanish);
  press(e, QStringLiteral("7 / 0 ="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("¡Error!"));
  EXPECT_EQ(e.getLastError(), getMathStr(elSpanish, emtDivideByZero));
}

TEST(CalcEngine, DisplayEventForEveryChange) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // One display event per key: the two digits and the operator.
  press(e, QStringLiteral("1 2 +"));
  EXPECT_EQ(host.displayChanges, 3);
}

// ---- with a formatter ----

class CalcEngineFormatter : public testing::Test {
 protected:
  // The formatter is held by a unique_ptr so that a test can destroy it while the engine lives.
  // The engine is attached to the formatter before the host is attached.
  void SetUp() override {
    formatter = std::make_unique<FloatFormatter>();
    formatter->setShowThousands(true);
    formatter->setTrimTrailingZeroes(true);
    formatter->setSciRange(true);
    e.setFormatter(formatter.get());
    host.attach(e);
  }
  std::unique_ptr<FloatFormatter> formatter;
  CalcEngine e;
  Host host;
};

TEST_F(CalcEngineFormatter, TypedEntryIsGroupedOnDisplay) {
  // The entry keeps the typed digits ungrouped while the display groups them. With trimming, a
  // whole number shows no decimals.
  press(e, QStringLiteral("1234567"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1,234,567"));
  EXPECT_EQ(e.entryText(), QStringLiteral("1234567"));
  press(e, QStringLiteral(".5"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1,234,567.5"));
}

TEST_F(CalcEngineFormatter, PaperValuesThroughTheFormatter) {
  press(e, QStringLiteral("1234567 + 1 ="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1,234,568"));
  EXPECT_EQ(host.paper, (QStringList{"1,234,567", "+", "1", "=", "1,234,568"}));
}

TEST_F(CalcEngineFormatter, ScientificRange) {
  press(e, QStringLiteral("2E9 ="));
  // 2E9 lies in the scientific range, and the trimmed zeros leave "2E+9".
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("2E+9"));
}

TEST_F(CalcEngineFormatter, LakhGrouping) {
  formatter->setLakhFormatting(true);
  press(e, QStringLiteral("1234567"));
  // Lakh grouping keeps the last three digits together and then groups in pairs: 12,34,567.
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("12,34,567"));
}

TEST_F(CalcEngineFormatter, SeparatorsOfTheFormatter) {
  FormatSettings record = defaultFormatSettings();
  record.decimalSeparator = u',';
  record.thousandSeparator = u'.';
  formatter->formatSettingsObject().setFormatSettings(record);
  // The '.' key enters the formatter's decimal separator, so the entry reads "1234,5". 1234.5 * 2
  // = 2469 shows with '.' grouping and no trailing zeros, as "2.469".
  press(e, QStringLiteral("1234.5"));
  EXPECT_EQ(e.entryText(), QStringLiteral("1234,5"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1.234,5"));
  press(e, QStringLiteral("* 2 ="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("2.469"));
}

TEST_F(CalcEngineFormatter, RecordIsReadAgainForEveryKey) {
  press(e, QStringLiteral("1.5 +"));
  FormatSettings record = defaultFormatSettings();
  record.decimalSeparator = u',';
  record.thousandSeparator = u'.';
  formatter->formatSettingsObject().setFormatSettings(record);
  // The new record is used from the next key on: 2.5 is typed as "2,5", and 1.5 + 2.5 = 4 is shown
  // trimmed.
  press(e, QStringLiteral("2.5"));
  EXPECT_EQ(e.entryText(), QStringLiteral("2,5"));
  press(e, QStringLiteral("="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("4"));

  // A custom-formatting hook supplies the record instead.
  formatter->setOnCustomFormatting([](BaseDataFormatter*, FormatSettings& settings) {
    settings.decimalSeparator = u'.';
    settings.thousandSeparator = u'\'';
  });
  // The hook's record wins over the record set before, so 1234.25 shows grouped with an
  // apostrophe.
  press(e, QStringLiteral("1234.25"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1'234.25"));
}

// A formatter class of its own may hand out a record other than the one it holds.
class CommaRecordFormatter : public FloatFormatter {
 public:
  // Starts from the base class's record and changes only the two separators.
  FormatSettings getFormatSettings() const override {
    FormatSettings record = FloatFormatter::getFormatSettings();
    record.decimalSeparator = u',';
    record.thousandSeparator = u'.';
    return record;
  }
};

TEST(CalcEngineFormatterRecord, OverriddenRecordIsTheOneRead) {
  CommaRecordFormatter formatter;
  formatter.setShowThousands(true);
  CalcEngine e;
  e.setFormatter(&formatter);
  // The engine reads the separators through the virtual getFormatSettings, so both the typed entry
  // and evaluateStr use ',' for decimals. "1.000,5*2" is 1000.5 * 2 = 2001.
  e.inputDigit(1);
  e.inputDecimalSeparator();
  e.inputDigit(5);
  EXPECT_EQ(e.entryText(), QStringLiteral("1,5"));
  EXPECT_EQ(e.getAsFloat(), 1.5L);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("1.000,5*2")), 2001);
  e.setFormatter(nullptr);
}

TEST_F(CalcEngineFormatter, DetachedWhenTheFormatterGoesFirst) {
  // Destroying the formatter detaches it from the engine, which then shows the default four-place
  // form.
  formatter.reset();
  EXPECT_EQ(e.formatter(), nullptr);
  press(e, QStringLiteral("1234 ="));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1234.0000"));
}

TEST_F(CalcEngineFormatter, SetFormatterNilDetaches) {
  // setFormatter(nullptr) removes the engine from the formatter's listeners; the typed entry still
  // shows as it was typed.
  e.setFormatter(nullptr);
  EXPECT_TRUE(formatter->listeners().empty());
  press(e, QStringLiteral("1234"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("1234"));
}

TEST(CalcEngineLifetime, EngineGoesFirst) {
  FloatFormatter formatter;
  {
    CalcEngine e;
    e.setFormatter(&formatter);
    // The engine is the one listener while it is attached, and it unregisters when it is
    // destroyed.
    EXPECT_EQ(formatter.listeners().size(), 1u);
  }
  EXPECT_TRUE(formatter.listeners().empty());
}

// ---- expressions ----

struct ExprCase {
  // One row of the expression tables. result is compared within a tolerance, lastError "" means no
  // error, and setup defaults to the engine's own settings.
  const char* name;
  const char* expression;
  Extended result;
  const char* lastError = "";
  TSetup setup = {};
};

void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.name; }

class ExpressionTable : public testing::TestWithParam<ExprCase> {};

TEST_P(ExpressionTable, Evaluates) {
  const ExprCase& c = GetParam();
  CalcEngine e;
  apply(e, c.setup);
  // Every expression can use var1, which holds 3.5.
  e.setVariable(1, 3.5L);
  const Extended r = e.evaluateStr(QString::fromUtf8(c.expression));
  // The tolerance is 1e-9 times the expected value, at least 1e-9, compared as doubles.
  EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.result),
              1e-9 * std::max(1.0, std::fabs(static_cast<double>(c.result))));
  EXPECT_EQ(e.getLastError(), QString::fromUtf8(c.lastError));
  // When no error is expected, the display must not show the error text either.
  if (*c.lastError == 0) {
    EXPECT_NE(e.getDisplayStr(), QStringLiteral("Error!"));
  }
}

// Worked rows: "2*(10-34)+sqrt 16-1" is -48 + 4 - 1 = -45. "2x3" takes the x as times. "2+3 madd
// mr*2" stores 5 and gives 5 * 2 = 10. "1/0+5" reports the division and goes on to 5. A digit from
// another script is passed over, so the last row adds 1 and 2.
const ExprCase ExpressionCases[] = {
    {"Brackets", "2*(3+4)", 14},
    {"NumbersAfterOperators", "5+12-3", 14},
    {"NumbersAfterBracketAndFunction", "2*(10-34)+sqrt 16-1", -45},
    {"LetterX", "2x3", 6},
    {"LetterXBeforeWord", "2xpi", 2 * 3.14159265358979323846L},
    {"TrailingOperatorDropped", "2+3*", 5},
    {"TrailingXDropped", "2+3x", 5},
    {"PrefixWithBlank", "sqrt 16", 4},
    {"PrefixWithBrackets", "sqrt(16)", 4},
    {"PostfixSquareRoot", "16 sqrt", 4, "", {.prefix = false}},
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
    {"NumberBeforeFunctionInPostfixIsItsArgument", "30 sin", 0.5L, "", {.prefix = false, .Angle = amDegrees}},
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
    {"UnknownWordIgnored", "foo+1", 0, "", {.ignoreError = true}},
    {"UnknownWordBeforeDigit", "abc2", 0, "Unknown Function - abc"},
    {"UnknownAfterLetterX", "2xfoo", 0, "Unknown Function - foo"},
    {"MissingOperandAtEquals", "5+", 5},
    {"PrefixWithoutOperand", "sin", 0, "Invalid Equation"},
    {"EmptyExpression", "", 0},
    {"OtherScriptDigitsTriggerNoKey", "1٣+2", 3},
};
// Each row becomes a test named after it.
INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionTable, testing::ValuesIn(ExpressionCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// What a formula says, where replaying it as keys would mean something else: signs in front of
// any operand, nested functions, signed operands of function words, stray operators; and the
// conventions of the keystroke calculator that expressions keep.
const ExprCase FormulaCases[] = {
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
    {"SignBeforeARecall", "-mr", -4, "", {.memory = 4}},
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
// Worked rows: "-2^2" is (-2)^2 = 4, since the typed sign binds first. "-(2)^2" multiplies by -1
// after the power and gives -4. "3^3^3" is 27^3 = 19683. "1000+12%" adds 12 percent of 1000,
// giving 1120. "log 10^2" is (log 10)^2 = 1.
INSTANTIATE_TEST_SUITE_P(Formulas, ExpressionTable, testing::ValuesIn(FormulaCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

TEST(CalcEngineExpressions, UnknownWordReport) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // An unknown word writes only the error line and raises one error event.
  e.evaluateStr(QStringLiteral("foo+1"));
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("Error!"));
  EXPECT_EQ(host.paper, QStringList{ErrLine});
  EXPECT_EQ(host.errors, 1);

  // With errors ignored, the unknown word gives 0, no message and no paper line.
  e.setIgnoreError(true);
  host.paper.clear();
  EXPECT_EQ(e.evaluateStr(QStringLiteral("bar")), 0);
  EXPECT_EQ(e.getDisplayStr(), QStringLiteral("0"));
  EXPECT_EQ(e.getLastError(), QString());
  EXPECT_TRUE(host.paper.isEmpty());
}

TEST(CalcEngineExpressions, WritesTheUsualPaper) {
  CalcEngine e;
  Host host;
  host.attach(e);
  // "9 =" writes three lines, which mid(3) skips. evaluateStr starts a new paper, so afterwards
  // the engine keeps only the expression's nine lines.
  press(e, QStringLiteral("9 ="));
  e.evaluateStr(QStringLiteral("2*(3+4)"));
  EXPECT_EQ(host.paper.mid(3),
            (QStringList{"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}));
  EXPECT_EQ(e.getHistoryLength(), 9);
}

TEST(CalcEngineExpressions, PaperNotKeptIsStillAnnouncedAndCounted) {
  CalcEngine watched;
  Host host;
  host.attach(watched);
  // With the paper not kept, every line is still announced and counted, but an earlier line reads
  // back empty.
  watched.setKeepPaper(false);
  watched.evaluateStr(QStringLiteral("2*(3+4)"));
  EXPECT_EQ(host.paper, (QStringList{"2.0000", "*", "(", "3.0000", "+", "4.0000", ")", "=", "14.0000"}));
  EXPECT_EQ(watched.getHistoryLength(), 9);
  EXPECT_EQ(watched.getHistoryEntry(0), "") << "an earlier line is not kept";

  CalcEngine unwatched;
  unwatched.setKeepPaper(false);
  unwatched.evaluateStr(QStringLiteral("1+2"));
  EXPECT_EQ(unwatched.getHistoryLength(), 5);
  // Only the last of the five lines, the result, can be read back.
  EXPECT_EQ(engineLines(unwatched), (QStringList{"", "", "", "", "3.0000"}));
  // allClear resets the count as well.
  unwatched.allClear();
  EXPECT_EQ(unwatched.getHistoryLength(), 0);
}

TEST(CalcEngineExpressions, KeepsMemoryAndVariables) {
  CalcEngine e;
  e.setMemory(4);
  // mr+1 is 4 + 1 = 5. "3 madd" adds 3 to the memory, making 7, and returns 3. "mc mr" clears the
  // memory and then recalls 0.
  EXPECT_EQ(e.evaluateStr(QStringLiteral("mr+1")), 5);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("3 madd")), 3);
  EXPECT_EQ(e.memory(), 7);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("mc mr")), 0);
}

TEST(CalcEngineExpressions, LargeVariables) {
  CalcEngine e;
  e.setVariable(2, 1E20L);
  e.setVariable(3, -0.25L);
  // 1E20 / 1e19 = 10 without an error, and a negative variable works as an operand: 2 * -0.25 =
  // -0.5.
  EXPECT_EQ(e.evaluateStr(QStringLiteral("var2/1e19")), 10);
  EXPECT_EQ(e.getLastError(), QString());
  EXPECT_EQ(e.evaluateStr(QStringLiteral("2*var3")), -0.5L);
}

TEST(CalcEngineExpressions, CurrencyAndSeparatorsOfTheFormatter) {
  FloatFormatter formatter;
  FormatSettings record = defaultFormatSettings();
  record.currencyString = QStringLiteral("$");
  formatter.formatSettingsObject().setFormatSettings(record);
  CalcEngine e;
  e.setFormatter(&formatter);
  // The currency string is passed over when reading, so "$12.50*2" = 25.
  EXPECT_EQ(e.evaluateStr(QStringLiteral("$12.50*2")), 25);

  record.currencyString = QStringLiteral("EUR");
  record.decimalSeparator = u',';
  record.thousandSeparator = u'.';
  formatter.formatSettingsObject().setFormatSettings(record);
  // "1.000,5 * 2" reads with the new separators as 1000.5 * 2 = 2001. The currency may stand
  // before or after a number, in any mix of upper and lower case. The word beginning with é does
  // not match it and is reported in lower case.
  EXPECT_EQ(e.evaluateStr(QStringLiteral("eur 1.000,5 * 2")), 2001);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("EuR 2 + 3 EUR")), 5);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("2 + 3 \u00e9uR")), 0);
  EXPECT_EQ(e.getLastError(), QStringLiteral("Unknown Function - \u00e9ur"));
  // Variables are written with the separators the expression is read with.
  e.setVariable(1, 3.5L);
  EXPECT_EQ(e.evaluateStr(QStringLiteral("var1*2")), 7);
  EXPECT_EQ(e.getLastError(), QString());
  e.setFormatter(nullptr);
}

TEST(CalcEngineExpressions, GrowsWithTheInputWithoutRecursion) {
  CalcEngine e;
  const QString unit = QStringLiteral("1+2*3-4/5+");
  QString longValue;
  longValue.reserve(1000000);
  while (longValue.size() < 1000000) longValue += unit;
  // The 10-character unit repeated 100000 times gives exactly 1,000,000 characters. Each unit adds
  // 1 + 6 - 0.8 = 6.2 and the trailing '+' is dropped, so the sum is 620000.
  ASSERT_EQ(longValue.size(), 1000000);
  const Extended r = e.evaluateStr(longValue);
  EXPECT_EQ(e.getLastError(), QString());
  EXPECT_NEAR(static_cast<double>(r), 100000 * 6.2, 1e-6);
}

TEST(CalcEngineExpressions, DeeplyNestedBrackets) {
  CalcEngine e;
  const int depth = 100000;
  const QString nested =
      QString(depth, u'(') + QStringLiteral("2+3") + QString(depth, u')') + QStringLiteral("*2");
  // 100000 brackets on each side around 2+3, times 2, give 10, and the operator stack is empty
  // afterwards.
  EXPECT_EQ(e.evaluateStr(nested), 10);
  EXPECT_EQ(e.getLastError(), QString());
  EXPECT_EQ(e.operatorN(), -1);
}

}  // namespace

// ---- texts written only when read ----
// While no host watches the display or the paper, their texts are written when read. A host
// must never tell: the same keys give the same texts with and without handlers, whenever and
// however often they are read, and whatever changes in the formatter after the key.

// Formatter setups the texts are compared under; the first is no formatter at all.
struct FormSetup {
  // A positional initializer fills the fields in this order: attach, Thousands, lakh, trim,
  // sciRange, plusSign, brackets, commaDecimal.
  const char* name;
  bool attach = true;
  bool Thousands = false;
  bool lakh = false;
  bool trim = false;
  bool sciRange = false;
  bool plusSign = false;
  bool brackets = false;
  bool commaDecimal = false;
};

// "GroupedTrimmedScientific" sets attach, Thousands, trim and sciRange and leaves lakh off.
// "NoFormatter" configures a formatter that is never attached.
const FormSetup FormSetups[] = {
    {"NoFormatter", false},
    {"Default"},
    {"GroupedTrimmedScientific", true, true, false, true, true},
    {"LakhSignsBrackets", true, true, true, false, false, true, true},
    {"CommaDecimal", true, true, false, true, true, false, false, true},
};

// Every flag is set, so a formatter takes the whole setup. The record is replaced only for the
// comma decimal, and otherwise the formatter keeps its own.
void configure(FloatFormatter& f, const FormSetup& s) {
  f.setShowThousands(s.Thousands);
  f.setLakhFormatting(s.lakh);
  f.setTrimTrailingZeroes(s.trim);
  f.setSciRange(s.sciRange);
  f.setShowPlusSign(s.plusSign);
  f.setBracketsForNegative(s.brackets);
  if (s.commaDecimal) {
    FormatSettings record = defaultFormatSettings();
    record.decimalSeparator = u',';
    record.thousandSeparator = u'.';
    f.formatSettingsObject().setFormatSettings(record);
  }
}

// What an engine shows after a script: the display, every paper line and the error.
struct Seen {
  QString display;
  QStringList lines;
  QString lastError;
  // Equal only when the display, all paper lines and the error all agree.
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.display.toStdString() << " | " << s.lines.join(u'|').toStdString() << " | "
      << s.lastError.toStdString();
}

Seen seen(const CalcEngine& e) { return {e.getDisplayStr(), engineLines(e), e.getLastError()}; }

// An engine with its own formatter, watched by a host or not.
struct Twin {
  // The formatter is declared before the engine, so it is built first and destroyed last. The
  // destructor still detaches the engine explicitly.
  FloatFormatter formatter;
  CalcEngine e;
  Host host;
  // The formatter is configured before it is attached, and the setup is applied before the host
  // attaches, as in the key tables.
  Twin(const FormSetup& form, const TSetup& setup, bool watched) {
    configure(formatter, form);
    if (form.attach) e.setFormatter(&formatter);
    apply(e, setup);
    if (watched) host.attach(e);
  }
  ~Twin() { e.setFormatter(nullptr); }
};

// Runs every key row under each of the five formatter setups with three engines: one with
// handlers, one without, and one without handlers that reads its display and last paper line after
// every token.
TEST(CalcEngineUnwatched, KeyScriptsShowWhatAWatchedEngineShows) {
  std::vector<KeyCase> cases;
  cases.insert(cases.end(), std::begin(EntryCases), std::end(EntryCases));
  cases.insert(cases.end(), std::begin(OperatorCases), std::end(OperatorCases));
  cases.insert(cases.end(), std::begin(FunctionCases), std::end(FunctionCases));
  cases.insert(cases.end(), std::begin(MemoryCases), std::end(MemoryCases));
  for (const FormSetup& form : FormSetups) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.name);
      const QString script = QString::fromUtf8(c.script);
      Twin watched(form, c.setup, true);
      Twin unwatched(form, c.setup, false);
      Twin peeked(form, c.setup, false);
      press(watched.e, script);
      press(unwatched.e, script);
      // Reading after every key must not change what is read at the end.
      for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        // A single token presses exactly one key, or types one number.
        press(peeked.e, token);
        peeked.e.getDisplayStr();
        peeked.e.getLastHistoryEntry();
      }
      EXPECT_EQ(seen(unwatched.e), seen(watched.e));
      EXPECT_EQ(seen(peeked.e), seen(watched.e));
      EXPECT_EQ(seen(unwatched.e), seen(unwatched.e));  // a second read gives the same
      // The lines the watched engine keeps must be the tail of what it announced.
      EXPECT_EQ(watched.host.paper.mid(watched.host.paper.size() - watched.e.getHistoryLength()),
                engineLines(watched.e));
    }
  }
}

// Collects the expression table's expressions and a few more. The same two engines evaluate all of
// them in turn under each setup, so memory set by "5 madd mr" carries into later expressions in
// both.
TEST(CalcEngineUnwatched, ExpressionsShowWhatAWatchedEngineShows) {
  std::vector<QString> expressions;
  for (const ExprCase& c : ExpressionCases) expressions.push_back(QString::fromUtf8(c.expression));
  for (const char* More : {"(sin(8.81)+10912/ln(9.99)*exp(3.8)-18766.9644)+ln(5.89)", "1234567.891*1000",
                           "-0.000000012345*2", "1e30/7", "2pi", "pi", "mr+3", "5 madd mr", "1/3*3",
                           "99999999999*99999999999", "(((1+2)*3)-4)/5", "sqrt(-4)", "ln(0)"})
    expressions.push_back(QString::fromUtf8(More));
  for (const FormSetup& form : FormSetups) {
    for (const TSetup& setup : {defaults, sameLine, Postfix, Percent, MemHistory}) {
      Twin watched(form, setup, true);
      Twin unwatched(form, setup, false);
      for (const QString& x : expressions) {
        SCOPED_TRACE(std::string(form.name) + " " + x.toStdString());
        const Extended a = watched.e.evaluateStr(x);
        const Extended b = unwatched.e.evaluateStr(x);
        // A NaN result is unequal to itself, so two NaN results also count as equal.
        EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b)));
        EXPECT_EQ(seen(unwatched.e), seen(watched.e));
        EXPECT_EQ(watched.e.getMemoryContents(), unwatched.e.getMemoryContents());
      }
    }
  }
}

// Each change made to the formatter after the keys, before anything is read.
const std::pair<const char*, std::function<void(FloatFormatter&)>> FormatterChanges[] = {
    {"ThousandsOff", [](FloatFormatter& f) { f.setShowThousands(false); }},
    {"LakhOn", [](FloatFormatter& f) { f.setLakhFormatting(true); }},
    {"TrimOff", [](FloatFormatter& f) { f.setTrimTrailingZeroes(false); }},
    {"ScientificOff", [](FloatFormatter& f) { f.setSciRange(false); }},
    {"NarrowScientificRange", [](FloatFormatter& f) { f.setSciMax(10); }},
    {"PlusSignAndBrackets",
     [](FloatFormatter& f) {
       // Blank when zero is turned on together with the sign options.
       f.setShowPlusSign(true);
       f.setBracketsForNegative(true);
       f.setBlankWhenZero(true);
     }},
    {"Separators",
     [](FloatFormatter& f) {
       // The thousands separator becomes a blank and the decimal separator a comma.
       FormatSettings record = defaultFormatSettings();
       record.decimalSeparator = u',';
       record.thousandSeparator = u' ';
       f.formatSettingsObject().setFormatSettings(record);
     }},
    {"Hook",
     [](FloatFormatter& f) {
       // The hook overrides only the thousands separator.
       f.setOnCustomFormatting(
           [](BaseDataFormatter*, FormatSettings& settings) { settings.thousandSeparator = u'\''; });
     }},
    {"Reset", [](FloatFormatter& f) { f.reset(); }},
};

TEST(CalcEngineUnwatched, FormatterChangedBeforeTheReadKeepsTheTextsOfTheKey) {
  // FormSetups[2] is the grouped, trimmed, scientific setup.
  const FormSetup form = FormSetups[2];
  const char* scripts[] = {"1234567.25 + 2 * 3000000000 =",
                           "1234567",
                           "12345.5 * 2 + 1 -",
                           "0.00000001 * 3 =",
                           "2 +/- * 4 = sqrt",
                           "pi * 1000"};
  for (const auto& [name, change] : FormatterChanges) {
    for (const char* script : scripts) {
      for (const bool Evaluate : {false, true}) {
        SCOPED_TRACE(std::string(name) + " " + script + (Evaluate ? " evaluated" : ""));
        Twin watched(form, sameLine, true);
        Twin unwatched(form, sameLine, false);
        for (Twin* t : {&watched, &unwatched}) {
          // Both engines first evaluate "9", so each script starts after an expression.
          t->e.evaluateStr(QStringLiteral("9"));
          // For the evaluated variant the blanks are removed and the sign key becomes a factor: "2
          // +/- * 4 = sqrt" turns into "2*-1*4=sqrt".
          if (Evaluate)
            t->e.evaluateStr(
                QString::fromUtf8(script).remove(u' ').replace(QStringLiteral("+/-"), QStringLiteral("*-1")));
          else
            press(t->e, QString::fromUtf8(script));
        }
        // The watched engine's texts are taken before the change. Then only the unwatched engine's
        // formatter is changed, and that engine's texts must still be those written at the keys.
        const Seen expected = seen(watched.e);
        change(unwatched.formatter);
        EXPECT_EQ(seen(unwatched.e), expected);
      }
    }
  }
}

// An unwatched engine takes the form of its values once per expression: a change of the
// formatter between two expressions, told to the engine or not (Reset, the record), is seen by
// the next one as by an engine that never saw the old form.
TEST(CalcEngineUnwatched, FormatterChangedBetweenExpressionsIsSeenByTheNext) {
  const char* expressions[] = {"1234567.25*2", "1/3", "0.00000001*3", "-2*3000000000", "(1+2)*3e12"};
  for (const auto& [name, change] : FormatterChanges) {
    SCOPED_TRACE(name);
    // used has already evaluated every expression under the old form, while fresh has not. After
    // the same change, both must give equal results and texts for each expression.
    Twin used(FormSetups[2], defaults, false);
    Twin fresh(FormSetups[2], defaults, false);
    for (const char* x : expressions) used.e.evaluateStr(QString::fromUtf8(x));
    change(used.formatter);
    change(fresh.formatter);
    for (const char* x : expressions) {
      SCOPED_TRACE(x);
      EXPECT_EQ(used.e.evaluateStr(QString::fromUtf8(x)), fresh.e.evaluateStr(QString::fromUtf8(x)));
      EXPECT_EQ(seen(used.e), seen(fresh.e));
    }
  }
}

TEST(CalcEngineUnwatched, FormatterGoneBeforeTheRead) {
  // FormSetups[3] is lakh grouping with a plus sign and brackets. The watched twin keeps its
  // formatter, while e's formatter is destroyed before e's texts are read, and they must still
  // match.
  Twin watched(FormSetups[3], defaults, true);
  auto formatter = std::make_unique<FloatFormatter>();
  configure(*formatter, FormSetups[3]);
  CalcEngine e;
  e.setFormatter(formatter.get());
  press(watched.e, QStringLiteral("1234.5 * 2 - 5000 ="));
  press(e, QStringLiteral("1234.5 * 2 - 5000 ="));
  formatter.reset();
  EXPECT_EQ(seen(e), seen(watched.e));
}

TEST(CalcEngineUnwatched, HandlersAssignedLaterReadTheEarlierTexts) {
  Twin watched(FormSetups[2], defaults, true);
  Twin late(FormSetups[2], defaults, false);
  press(watched.e, QStringLiteral("1234.5 + 2"));
  press(late.e, QStringLiteral("1234.5 + 2"));
  // The host is attached only after "1234.5 + 2", and thousands are then turned off in both
  // engines. The two lines written before keep the grouped form.
  late.host.attach(late.e);
  late.formatter.setShowThousands(false);
  watched.formatter.setShowThousands(false);
  press(watched.e, QStringLiteral("* 1000 ="));
  press(late.e, QStringLiteral("* 1000 ="));
  EXPECT_EQ(seen(late.e), seen(watched.e));
  // The typed 2 goes to the paper with the operator after it, once watched.
  EXPECT_EQ(late.host.paper, watched.host.paper.mid(2));
  EXPECT_EQ(engineLines(late.e).first(2), (QStringList{"1,234.5", "+"}));
}

TEST(CalcEngineUnwatched, EventsInTheSameOrder) {
  // Every event but the display's and the paper's, in order, for a watched and an unwatched
  // engine; a handler that reads the texts sees what a watched engine shows at that moment.
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "unwatched");
    FloatFormatter formatter;
    configure(formatter, FormSetups[2]);
    CalcEngine e;
    e.setFormatter(&formatter);
    QStringList events;
    // Each logged event records its name together with the display and the last paper line that
    // the handler reads.
    const auto log = [&](const char* name) {
      return [&events, name](CalcEngine* sender) {
        events << QString::fromUtf8(name) + u' ' + sender->getDisplayStr() + u' ' +
                      sender->getLastHistoryEntry();
      };
    };
    e.onError = log("error");
    e.onMemoryChange = log("memory");
    e.onSetToggles = log("set");
    e.onClearToggles = log("clear");
    // The two runs differ only in this display handler, which does nothing.
    if (watched) e.onDisplayChange = [](CalcEngine*) {};
    // The expression and the keys after it contain memory keys, toggles and a division by zero, so
    // every logged kind of event can occur.
    e.evaluateStr(QStringLiteral("12345.5*2 madd arcsin 0.5 + mr - 1/0 + 7"));
    press(e, QStringLiteral("inv 3 m+ hyp inv sin 2 ="));
    // static keeps the log of the watched run, made in the first iteration, for the comparison in
    // the second.
    static QStringList first;
    if (watched)
      first = events;
    else
      EXPECT_EQ(events, first);
    e.setFormatter(nullptr);
  }
}
