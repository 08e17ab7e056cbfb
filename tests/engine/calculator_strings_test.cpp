/*
 * Checks the calculator string tables. Lookups are made per language, and languages without their
 * own texts fall back to international English. An identifier past the enumeration gives an empty
 * string. Per-language counts are checked, and a name hook set on one CalculatorStrings object
 * must change only that object's results.
 */
#include "engine/calculator_strings.h"

#include <gtest/gtest.h>

namespace {

struct CalcTextCase {
  const char* name;
  Language language;
  ResCalc Id;
  const char* expected;  // UTF-8
};

// Swedish, Finnish and US English expect the international English text. The last row casts
// TQorResCalcCount itself to ResCalc, one past the last identifier, and expects an empty string
// rather than a failure.
const CalcTextCase CalcTextCases[] = {
    {"Spanish all-clear key", elSpanish, ectACKey, "BT"},
    {"Spanish clear key", elSpanish, ectCKey, "B"},
    {"Spanish memory clear key", elSpanish, ectMCKey, "BM"},
    {"Spanish sine", elSpanish, ectSinPaper, "sen"},
    {"Spanish error", elSpanish, ectErrorMsg, "¡Error!"},
    {"Spanish ceiling", elSpanish, ectCeilingPaper, "techo"},
    {"Spanish keeps the English paper error line", elSpanish, ectPaperErrLine, "- - - - ERROR - - - -"},
    {"Swedish has no texts: English", elSwedish, ectACKey, "AC"},
    {"Finnish has no texts: English", elFinnish, ectCalculator, "Calculator"},
    {"US falls back to international English", elEnglishUS, ectErrorMsg, "Error!"},
    {"Brazilian floor", elBrazPort, ectFloorPaper, "piso"},
    {"Brazilian ln gamma", elBrazPort, ectLnGammaPaper, "ln gama"},
    {"Brazilian paper error line keeps both spaces", elBrazPort, ectPaperErrLine, "- - - - ERRO  - - - -"},
    {"German calculator", elGerman, ectCalculator, "Rechner"},
    {"Chinese paper error line", elChineseSimplified, ectPaperErrLine, "- - - - 错误 - - - -"},
    {"Russian in proper Cyrillic", elRussian, ectCalculator, "Калькулятор"},
    {"separator keeps its spaces", elEnglishInt, ectErrorSeparator, " - "},
    {"identifier past the enumeration", elGerman, static_cast<ResCalc>(TQorResCalcCount), ""},
};

TEST(CalculatorStrings, LookupsAndFallbacks) {
  CalculatorStrings strings;
  for (const CalcTextCase& c : CalcTextCases) {
    // All cases share one EXPECT, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strings.getName(c.language, c.Id).toStdString(), c.expected);
  }
}

TEST(CalculatorStrings, EnglishIsCompleteAndSomeLanguagesHaveNoTexts) {
  CalculatorStrings strings;
  // International English must hold a text for every identifier, so its count equals the
  // enumeration size.
  EXPECT_EQ(strings.countFor(elEnglishInt), TQorResCalcCount);
  for (Language language : {elEnglishUS, elFinnish, elSwedish, elUSER})
    EXPECT_EQ(strings.countFor(language), 0) << "language " << language;
  for (int i = 0; i < TQorResCalcCount; ++i)
    EXPECT_FALSE(strings.getName(elEnglishInt, static_cast<ResCalc>(i)).isEmpty()) << "identifier " << i;
}

TEST(CalculatorStrings, EachTableHasItsOwnHook) {
  CalculatorStrings hooked, plain;
  // The hook gets the value already found and edits it in place, so appending '?' shows it runs
  // after the lookup. This holds for a translated Spanish text as well as for English.
  hooked.setOnGetName([](MessageTable<ResCalc>*, Language, ResCalc, QString& value) { value += '?'; });
  EXPECT_EQ(hooked.getName(elEnglishInt, ectPaperErrLine), QStringLiteral("- - - - ERROR - - - -?"));
  EXPECT_EQ(hooked.getName(elSpanish, ectACKey), QStringLiteral("BT?"));
  // A second object without a hook gives the plain text, so the hook belongs to one object and is
  // not shared.
  EXPECT_EQ(plain.getName(elEnglishInt, ectPaperErrLine), QStringLiteral("- - - - ERROR - - - -"));
}

}  // namespace
