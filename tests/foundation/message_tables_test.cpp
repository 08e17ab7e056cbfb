/*
 * Checks the global, math and calendar message tables, both through the free accessors
 * getGlobalStr, getMathStr and getCalendarStr and through the table classes themselves.
 * Table-driven cases pin down the fallbacks: a language without a text gets international English,
 * US English falls straight back to it, elUSER gets English, and an identifier past the
 * enumeration gives an empty string. A typed suite repeats the same checks over each table through
 * TableTraits. It checks that every language has text for every identifier, that translations use
 * letters of their own script, how the setOnGetName hook behaves, and that the accessors use one
 * shared instance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/resources_calendar.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "test_support.h"

namespace {

// ---- the texts a user sees, with their fallbacks ----

struct LookupCase {
  const char* name;
  std::function<QString()> lookup;
  // The expected text is converted from UTF-8 for the comparison, so the non-ASCII literals must
  // stay UTF-8.
  const char* expected;  // UTF-8
};

// Each case holds a lookup as a lambda, so one loop can check both the accessors and their
// fallbacks.
const LookupCase LookupCases[] = {
    {"German has its own error word", [] { return getGlobalStr(elGerman, egtError); }, "Fehler!"},
    {"Swedish has no error word: English", [] { return getGlobalStr(elSwedish, egtError); }, "Error!"},
    {"US spelling of colour", [] { return getGlobalStr(elEnglishUS, egtColor); }, "color"},
    {"US spelling of colours", [] { return getGlobalStr(elEnglishUS, egtColors); }, "colors"},
    {"international spelling of colour", [] { return getGlobalStr(elEnglishInt, egtColor); }, "colour"},
    {"US falls back straight to international English", [] { return getGlobalStr(elEnglishUS, egtError); },
     "Error!"},
    {"Chinese word in proper characters", [] { return getGlobalStr(elChineseSimplified, egtCancel); },
     "取消"},
    {"Russian word in proper Cyrillic", [] { return getGlobalStr(elRussian, egtYes); }, "Да"},
    {"Polish word in proper letters", [] { return getGlobalStr(elPolish, egtError); }, "Błąd!"},
    {"user language falls back to English", [] { return getMathStr(elUSER, emtDivideByZero); },
     "Division by Zero"},
    {"German math message", [] { return getMathStr(elGerman, emtDivideByZero); }, "Division durch Null"},
    {"Czech math message", [] { return getMathStr(elCzech, emtDivideByZero); }, "Dělení nulou"},
    {"leading space of a message fragment is kept", [] { return getMathStr(elEnglishInt, emtDecimalPlaces); },
     " Decimal Places"},
    {"calendar text of a language without it", [] { return getCalendarStr(elDanish, ectGoodFriday); },
     "Good Friday"},
    {"German holiday", [] { return getCalendarStr(elGerman, ectGoodFriday); }, "Karfreitag"},
    {"menu text keeps its accelerator", [] { return getCalendarStr(elEnglishInt, ectEndYearMenu); },
     "End &of the Year"},
    {"identifier past the enumeration", [] { return getGlobalStr(elGerman, static_cast<ResGlobal>(500)); },
     ""},
};

TEST(MessageTables, LookupsAndFallbacks) {
  for (const LookupCase& c : LookupCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lookup(), QString::fromUtf8(c.expected));
  }
}

TEST(MessageTables, OneArgumentAccessorsUseTheDefaultLanguage) {
  struct RestoreLanguage {
    // DefaultLanguage is global state, so it is restored on scope exit and later tests start from
    // international English again.
    ~RestoreLanguage() { DefaultLanguage = elEnglishInt; }
  } restore;
  EXPECT_EQ(getGlobalStr(egtError), QStringLiteral("Error!"));
  EXPECT_EQ(getMathStr(emtDivideByZero), QStringLiteral("Division by Zero"));
  DefaultLanguage = elGerman;
  EXPECT_EQ(getGlobalStr(egtError), QStringLiteral("Fehler!"));
  EXPECT_EQ(getCalendarStr(ectWorkHint), QStringLiteral("Arbeitstag"));
}

// ---- properties every table shares ----

template <typename TableT, typename IdT, int CountV, QString (*AccessorV)(Language, IdT)>
struct TableTraits {
  using Table = TableT;
  using Id = IdT;
  // Binds a table type, its identifier enum, the enum's count and its free accessor, so the typed
  // tests can call both paths.
  static constexpr int count = CountV;
  static QString get(Language language, Id messageId) { return AccessorV(language, messageId); }
};

using GlobalTable = TableTraits<GlobalStrings, ResGlobal, TQorResGlobalCount, &getGlobalStr>;
using MathTable = TableTraits<MathStrings, ResMath, TQorResMathCount, &getMathStr>;
using CalendarTable = TableTraits<CalendarStrings, ResCalendar, TQorResCalendarCount, &getCalendarStr>;

template <typename t>
class EveryMessageTable : public ::testing::Test {};

using AllTables = ::testing::Types<GlobalTable, MathTable, CalendarTable>;
TYPED_TEST_SUITE(EveryMessageTable, AllTables);

// A table stores texts only for international English, where its count equals the enum's count;
// elUSER stores none and still answers with the English text.
TYPED_TEST(EveryMessageTable, EveryIdentifierHasTextInEveryLanguage) {
  typename TypeParam::Table Table;
  EXPECT_EQ(Table.countFor(elEnglishInt), TypeParam::count);
  EXPECT_EQ(Table.countFor(elUSER), 0);
  for (int l = 0; l < QorLanguageCount; ++l) {
    const auto language = static_cast<Language>(l);
    for (int i = 0; i < TypeParam::count; ++i) {
      const auto Id = static_cast<typename TypeParam::Id>(i);
      EXPECT_FALSE(Table.getName(language, Id).isEmpty()) << "language " << l << " identifier " << i;
    }
  }
  for (int i = 0; i < TypeParam::count; ++i) {
    const auto Id = static_cast<typename TypeParam::Id>(i);
    EXPECT_EQ(Table.getName(elUSER, Id), Table.getName(elEnglishInt, Id));
  }
}

// Translations are stored as real letters of their script, never as code-page bytes read one
// per character.
bool belongsToScript(Language language, QChar c) {
  // Plain ASCII is accepted for every language.
  const char16_t u = c.unicode();
  if (u < 0x80) return true;
  switch (language) {
    case elRussian: return u >= 0x0400 && u <= 0x04FF;
    case elChineseSimplified:
      return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
    case elCzech: return QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ").contains(c);
    case elPolish: return QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(c);
    // For other languages this accepts the Latin-1 letters 0xC0 to 0xFF except the two arithmetic
    // signs at 0xD7 and 0xF7, and also 0xA1 and 0xBF.
    default: return u == 0xA1 || u == 0xBF || (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
  }
}

TYPED_TEST(EveryMessageTable, TranslationsUseTheirOwnScript) {
  typename TypeParam::Table Table;
  // Languages placed before elEnglishUS in the enumeration are not checked.
  for (int l = elEnglishUS; l < QorLanguageCount; ++l) {
    const auto language = static_cast<Language>(l);
    for (int i = 0; i < TypeParam::count; ++i) {
      const auto Id = static_cast<typename TypeParam::Id>(i);
      const QString text = Table.getName(language, Id);
      // A text equal to English is a fallback rather than a translation, so it is not held to the
      // language's script.
      if (text == Table.getName(elEnglishInt, Id)) continue;
      for (QChar c : text)
        EXPECT_TRUE(belongsToScript(language, c)) << "language " << l << ": " << text.toStdString();
    }
  }
}

TYPED_TEST(EveryMessageTable, HookSeesEveryLookupAndMayReplaceOrEmptyIt) {
  using Table = typename TypeParam::Table;
  using Id = typename TypeParam::Id;
  Table names;
  const Id first = static_cast<Id>(0);
  const QString english = names.getName(elEnglishInt, first);

  int calls = 0;
  // The hook gets the text after the lookup and fallback have run, and may overwrite it through
  // the reference.
  names.setOnGetName([&](MessageTable<Id>* sender, Language language, Id messageId, QString& value) {
    ++calls;
    EXPECT_EQ(sender, &names);
    EXPECT_EQ(messageId, first);
    // Found text (and the fallback) arrive in Value; elUSER gets its own text here.
    EXPECT_EQ(value, english);
    // Only the elUSER lookup is replaced, so the English lookup must come back unchanged.
    if (language == elUSER) value = QStringLiteral("user text");
  });
  EXPECT_EQ(names.getName(elEnglishInt, first), english);
  EXPECT_EQ(names.getName(elUSER, first), QStringLiteral("user text"));
  // Each getName call ran the hook exactly once.
  EXPECT_EQ(calls, 2);

  // A hook that clears the value empties the result for every language, fallback included.
  names.setOnGetName([](MessageTable<Id>*, Language, Id, QString& value) { value.clear(); });
  EXPECT_TRUE(names.getName(elEnglishInt, first).isEmpty());
  EXPECT_TRUE(names.getName(elGerman, first).isEmpty());

  // Passing nullptr removes the hook, and lookups return the table's own text again.
  names.setOnGetName(nullptr);
  EXPECT_EQ(names.getName(elEnglishInt, first), english);
}

TYPED_TEST(EveryMessageTable, AccessorKeepsUsingTheOneTableItCreated) {
  using Table = typename TypeParam::Table;
  using Id = typename TypeParam::Id;
  const Id last = static_cast<Id>(TypeParam::count - 1);
  const QString english = TypeParam::get(elEnglishInt, last);
  // instance() returns the same object on every call; the free accessor is expected to use this
  // same object.
  Table& instance = Table::instance();
  EXPECT_EQ(&instance, &Table::instance());
  const int texts = instance.countFor(elEnglishInt);

  // The instance is shared by every later test, so the guard removes the hook when the test leaves
  // scope.
  struct ClearHook {
    Table& t;
    ~ClearHook() { t.setOnGetName(nullptr); }
  } guard{instance};
  MessageTable<Id>* seen = nullptr;
  instance.setOnGetName([&](MessageTable<Id>* sender, Language, Id, QString& value) {
    seen = sender;
    value = QStringLiteral("hooked");
  });

  // A table created or filled again would have lost the hook.
  EXPECT_EQ(TypeParam::get(elUSER, last), QStringLiteral("hooked"));
  EXPECT_EQ(TypeParam::get(elEnglishInt, last), QStringLiteral("hooked"));
  EXPECT_EQ(seen, &instance);
  // The count of English texts is unchanged, which shows the table was not refilled.
  EXPECT_EQ(instance.countFor(elEnglishInt), texts);

  instance.setOnGetName(nullptr);
  EXPECT_EQ(TypeParam::get(elEnglishInt, last), english);
}

}  // namespace
