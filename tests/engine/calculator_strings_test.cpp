#include "engine/calculator_strings.h"

#include <gtest/gtest.h>

namespace {

struct CalcTextCase {
  const char* Name;
  TQorLanguage Language;
  TQorResCalc Id;
  const char* Expected;  // UTF-8
};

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
    {"identifier past the enumeration", elGerman, static_cast<TQorResCalc>(TQorResCalcCount), ""},
};

TEST(CalculatorStrings, LookupsAndFallbacks) {
  TQorCalculatorStrings Strings;
  for (const CalcTextCase& C : CalcTextCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Strings.GetName(C.Language, C.Id).toStdString(), C.Expected);
  }
}

TEST(CalculatorStrings, EnglishIsCompleteAndSomeLanguagesHaveNoTexts) {
  TQorCalculatorStrings Strings;
  EXPECT_EQ(Strings.CountFor(elEnglishInt), TQorResCalcCount);
  for (TQorLanguage Language : {elEnglishUS, elFinnish, elSwedish, elUSER})
    EXPECT_EQ(Strings.CountFor(Language), 0) << "language " << Language;
  for (int i = 0; i < TQorResCalcCount; ++i)
    EXPECT_FALSE(Strings.GetName(elEnglishInt, static_cast<TQorResCalc>(i)).isEmpty()) << "identifier " << i;
}

TEST(CalculatorStrings, EachTableHasItsOwnHook) {
  TQorCalculatorStrings Hooked, Plain;
  Hooked.SetOnGetName(
      [](TQorMessageTable<TQorResCalc>*, TQorLanguage, TQorResCalc, QString& Value) { Value += '?'; });
  EXPECT_EQ(Hooked.GetName(elEnglishInt, ectPaperErrLine), QStringLiteral("- - - - ERROR - - - -?"));
  EXPECT_EQ(Hooked.GetName(elSpanish, ectACKey), QStringLiteral("BT?"));
  EXPECT_EQ(Plain.GetName(elEnglishInt, ectPaperErrLine), QStringLiteral("- - - - ERROR - - - -"));
}

}  // namespace
