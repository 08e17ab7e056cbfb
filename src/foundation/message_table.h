#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "base_classes.h"
#include "language.h"

// A localised message table: texts keyed by language ordinal * 1000 + message ordinal.
// A language without its own text falls back straight to international English; the
// OnGetName hook sees (and may replace) every result.
template <typename Id>
class TQorMessageTable : public TQorBaseClass {
 public:
  using TEvent =
      std::function<void(TQorMessageTable* Sender, TQorLanguage Language, Id MessageId, QString& Value)>;

  QString GetName(TQorLanguage Language, Id MessageId) {
    const int Ordinal = static_cast<int>(MessageId);
    QString Value = FStrings.value(Key(Language, Ordinal));
    if (Language != elEnglishInt && Value.isEmpty()) Value = FStrings.value(Ordinal);
    if (FOnGetName) FOnGetName(this, Language, MessageId, Value);
    return Value;
  }

  const TEvent& OnGetName() const { return FOnGetName; }
  void SetOnGetName(TEvent Handler) { FOnGetName = std::move(Handler); }

  // Number of built-in texts of one language (for checks of the tables' coverage).
  int CountFor(TQorLanguage Language) const {
    int Count = 0;
    for (auto It = FStrings.cbegin(); It != FStrings.cend(); ++It)
      if (It.key() / 1000 == static_cast<int>(Language)) ++Count;
    return Count;
  }

  static constexpr int Key(TQorLanguage Language, int Ordinal) {
    return static_cast<int>(Language) * 1000 + Ordinal;
  }

 protected:
  struct TEntry {
    TQorLanguage Language;
    Id MessageId;
    const char* Text;  // UTF-8
  };

  // Add-or-replace, so a table never holds duplicate keys.
  void Add(TQorLanguage Language, Id MessageId, const QString& Text) {
    FStrings.insert(Key(Language, static_cast<int>(MessageId)), Text);
  }
  template <std::size_t N>
  void AddEnglish(const char* const (&Texts)[N]) {
    for (std::size_t i = 0; i < N; ++i) Add(elEnglishInt, static_cast<Id>(i), QString::fromUtf8(Texts[i]));
  }
  template <std::size_t N>
  void AddEntries(const TEntry (&Entries)[N]) {
    for (const TEntry& E : Entries) Add(E.Language, E.MessageId, QString::fromUtf8(E.Text));
  }

 private:
  QHash<int, QString> FStrings;
  TEvent FOnGetName;
};
