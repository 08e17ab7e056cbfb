#pragma once

#include <functional>

// Languages of the message tables; the ordinal times 1000 is the language's key base.
enum Language : int {
  elEnglishInt,
  elEnglishUS,
  elBrazPort,
  elChineseSimplified,
  elCzech,
  elDanish,
  elFinnish,
  elFrench,
  elGerman,
  elNorwegian,
  elPolish,
  elRussian,
  elSpanish,
  elSwedish,
  elUSER,
};

constexpr int QorLanguageCount = elUSER + 1;

// The language of the one-argument accessors, copied by components when they are created.
// Nothing in the program changes it: every text shown is international English.
inline Language DefaultLanguage = elEnglishInt;

class BaseClass;
using LanguageChangeEvent = std::function<void(BaseClass* sender, Language language)>;
