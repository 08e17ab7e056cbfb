#include <gtest/gtest.h>

#include <functional>

#include "foundation/resources_calendar.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"

// Readable texts in failure messages.
static void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace {

// ---- the texts a user sees, with their fallbacks ----

struct LookupCase {
  const char* Name;
  std::function<QString()> Lookup;
  const char* Expected;  // UTF-8
};

const LookupCase LookupCases[] = {
    {"German has its own error word", [] { return GetGlobalStr(elGerman, egtError); }, "Fehler!"},
    {"Swedish has no error word: English", [] { return GetGlobalStr(elSwedish, egtError); }, "Error!"},
    {"US spelling of colour", [] { return GetGlobalStr(elEnglishUS, egtColor); }, "color"},
    {"US spelling of colours", [] { return GetGlobalStr(elEnglishUS, egtColors); }, "colors"},
    {"international spelling of colour", [] { return GetGlobalStr(elEnglishInt, egtColor); }, "colour"},
    {"US falls back straight to international English", [] { return GetGlobalStr(elEnglishUS, egtError); },
     "Error!"},
    {"Chinese word in proper characters", [] { return GetGlobalStr(elChineseSimplified, egtCancel); },
     "取消"},
    {"Russian word in proper Cyrillic", [] { return GetGlobalStr(elRussian, egtYes); }, "Да"},
    {"Polish word in proper letters", [] { return GetGlobalStr(elPolish, egtError); }, "Błąd!"},
    {"user language falls back to English", [] { return GetMathStr(elUSER, emtDivideByZero); },
     "Division by Zero"},
    {"German math message", [] { return GetMathStr(elGerman, emtDivideByZero); }, "Division durch Null"},
    {"Czech math message", [] { return GetMathStr(elCzech, emtDivideByZero); }, "Dělení nulou"},
    {"leading space of a message fragment is kept", [] { return GetMathStr(elEnglishInt, emtDecimalPlaces); },
     " Decimal Places"},
    {"calendar text of a language without it", [] { return GetCalendarStr(elDanish, ectGoodFriday); },
     "Good Friday"},
    {"German holiday", [] { return GetCalendarStr(elGerman, ectGoodFriday); }, "Karfreitag"},
    {"menu text keeps its accelerator", [] { return GetCalendarStr(elEnglishInt, ectEndYearMenu); },
     "End &of the Year"},
    {"identifier past the enumeration",
     [] { return GetGlobalStr(elGerman, static_cast<TQorResGlobal>(500)); }, ""},
};

TEST(MessageTables, LookupsAndFallbacks) {
  for (const LookupCase& C : LookupCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(C.Lookup(), QString::fromUtf8(C.Expected));
  }
}

TEST(MessageTables, OneArgumentAccessorsUseTheDefaultLanguage) {
  struct RestoreLanguage {
    ~RestoreLanguage() { DefaultLanguage = elEnglishInt; }
  } Restore;
  EXPECT_EQ(GetGlobalStr(egtError), QStringLiteral("Error!"));
  EXPECT_EQ(GetMathStr(emtDivideByZero), QStringLiteral("Division by Zero"));
  DefaultLanguage = elGerman;
  EXPECT_EQ(GetGlobalStr(egtError), QStringLiteral("Fehler!"));
  EXPECT_EQ(GetCalendarStr(ectWorkHint), QStringLiteral("Arbeitstag"));
}

// ---- properties every table shares ----

template <typename TableT, typename IdT, int CountV, QString (*AccessorV)(TQorLanguage, IdT)>
struct TableTraits {
  using Table = TableT;
  using Id = IdT;
  static constexpr int Count = CountV;
  static QString Get(TQorLanguage Language, Id MessageId) { return AccessorV(Language, MessageId); }
};

using GlobalTable = TableTraits<TQorGlobalStrings, TQorResGlobal, TQorResGlobalCount, &GetGlobalStr>;
using MathTable = TableTraits<TQorMathStrings, TQorResMath, TQorResMathCount, &GetMathStr>;
using CalendarTable =
    TableTraits<TQorCalendarStrings, TQorResCalendar, TQorResCalendarCount, &GetCalendarStr>;

template <typename T>
class EveryMessageTable : public ::testing::Test {};

using AllTables = ::testing::Types<GlobalTable, MathTable, CalendarTable>;
TYPED_TEST_SUITE(EveryMessageTable, AllTables);

TYPED_TEST(EveryMessageTable, EveryIdentifierHasTextInEveryLanguage) {
  typename TypeParam::Table Table;
  EXPECT_EQ(Table.CountFor(elEnglishInt), TypeParam::Count);
  EXPECT_EQ(Table.CountFor(elUSER), 0);
  for (int L = 0; L < QorLanguageCount; ++L) {
    const auto Language = static_cast<TQorLanguage>(L);
    for (int i = 0; i < TypeParam::Count; ++i) {
      const auto Id = static_cast<typename TypeParam::Id>(i);
      EXPECT_FALSE(Table.GetName(Language, Id).isEmpty()) << "language " << L << " identifier " << i;
    }
  }
  for (int i = 0; i < TypeParam::Count; ++i) {
    const auto Id = static_cast<typename TypeParam::Id>(i);
    EXPECT_EQ(Table.GetName(elUSER, Id), Table.GetName(elEnglishInt, Id));
  }
}

// Translations are stored as real letters of their script, never as code-page bytes read one
// per character.
bool BelongsToScript(TQorLanguage Language, QChar C) {
  const char16_t U = C.unicode();
  if (U < 0x80) return true;
  switch (Language) {
    case elRussian: return U >= 0x0400 && U <= 0x04FF;
    case elChineseSimplified:
      return (U >= 0x4E00 && U <= 0x9FFF) || (U >= 0x3000 && U <= 0x303F) || (U >= 0xFF00 && U <= 0xFFEF);
    case elCzech: return QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ").contains(C);
    case elPolish: return QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(C);
    default: return U == 0xA1 || U == 0xBF || (U >= 0xC0 && U <= 0xFF && U != 0xD7 && U != 0xF7);
  }
}

TYPED_TEST(EveryMessageTable, TranslationsUseTheirOwnScript) {
  typename TypeParam::Table Table;
  for (int L = elEnglishUS; L < QorLanguageCount; ++L) {
    const auto Language = static_cast<TQorLanguage>(L);
    for (int i = 0; i < TypeParam::Count; ++i) {
      const auto Id = static_cast<typename TypeParam::Id>(i);
      const QString Text = Table.GetName(Language, Id);
      if (Text == Table.GetName(elEnglishInt, Id)) continue;
      for (QChar C : Text)
        EXPECT_TRUE(BelongsToScript(Language, C)) << "language " << L << ": " << Text.toStdString();
    }
  }
}

TYPED_TEST(EveryMessageTable, HookSeesEveryLookupAndMayReplaceOrEmptyIt) {
  using Table = typename TypeParam::Table;
  using Id = typename TypeParam::Id;
  Table Names;
  const Id First = static_cast<Id>(0);
  const QString English = Names.GetName(elEnglishInt, First);

  int Calls = 0;
  Names.SetOnGetName([&](TQorMessageTable<Id>* Sender, TQorLanguage Language, Id MessageId, QString& Value) {
    ++Calls;
    EXPECT_EQ(Sender, &Names);
    EXPECT_EQ(MessageId, First);
    // Found text (and the fallback) arrive in Value; elUSER gets its own text here.
    EXPECT_EQ(Value, English);
    if (Language == elUSER) Value = QStringLiteral("user text");
  });
  EXPECT_EQ(Names.GetName(elEnglishInt, First), English);
  EXPECT_EQ(Names.GetName(elUSER, First), QStringLiteral("user text"));
  EXPECT_EQ(Calls, 2);

  Names.SetOnGetName([](TQorMessageTable<Id>*, TQorLanguage, Id, QString& Value) { Value.clear(); });
  EXPECT_TRUE(Names.GetName(elEnglishInt, First).isEmpty());
  EXPECT_TRUE(Names.GetName(elGerman, First).isEmpty());

  Names.SetOnGetName(nullptr);
  EXPECT_EQ(Names.GetName(elEnglishInt, First), English);
}

TYPED_TEST(EveryMessageTable, AccessorKeepsUsingTheOneTableItCreated) {
  using Table = typename TypeParam::Table;
  using Id = typename TypeParam::Id;
  const Id Last = static_cast<Id>(TypeParam::Count - 1);
  const QString English = TypeParam::Get(elEnglishInt, Last);
  Table& Instance = Table::Instance();
  EXPECT_EQ(&Instance, &Table::Instance());
  const int Texts = Instance.CountFor(elEnglishInt);

  struct ClearHook {
    Table& T;
    ~ClearHook() { T.SetOnGetName(nullptr); }
  } Guard{Instance};
  TQorMessageTable<Id>* Seen = nullptr;
  Instance.SetOnGetName([&](TQorMessageTable<Id>* Sender, TQorLanguage, Id, QString& Value) {
    Seen = Sender;
    Value = QStringLiteral("hooked");
  });

  // A table created or filled again would have lost the hook.
  EXPECT_EQ(TypeParam::Get(elUSER, Last), QStringLiteral("hooked"));
  EXPECT_EQ(TypeParam::Get(elEnglishInt, Last), QStringLiteral("hooked"));
  EXPECT_EQ(Seen, &Instance);
  EXPECT_EQ(Instance.CountFor(elEnglishInt), Texts);

  Instance.SetOnGetName(nullptr);
  EXPECT_EQ(TypeParam::Get(elEnglishInt, Last), English);
}

}  // namespace
