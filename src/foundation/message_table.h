#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "base_classes.h"
#include "language.h"

// A localised message table: texts keyed by language ordinal * 1000 + message ordinal.
// A language without its own text falls back straight to international English; the
// onGetName hook sees (and may replace) every result.
template <typename Id>
class MessageTable : public BaseClass {
 public:
  using Event = std::function<void(MessageTable* sender, Language language, Id messageId, QString& value)>;

  QString getName(Language language, Id messageId) {
    const int ordinal = static_cast<int>(messageId);
    QString value = m_strings.value(key(language, ordinal));
    if (language != elEnglishInt && value.isEmpty()) value = m_strings.value(ordinal);
    if (m_onGetName) m_onGetName(this, language, messageId, value);
    return value;
  }

  const Event& onGetName() const { return m_onGetName; }
  void setOnGetName(Event handler) { m_onGetName = std::move(handler); }

  // Number of built-in texts of one language (for checks of the tables' coverage).
  int countFor(Language language) const {
    int count = 0;
    for (auto it = m_strings.cbegin(); it != m_strings.cend(); ++it)
      if (it.key() / 1000 == static_cast<int>(language)) ++count;
    return count;
  }

  static constexpr int key(Language language, int ordinal) {
    return static_cast<int>(language) * 1000 + ordinal;
  }

 protected:
  struct Entry {
    Language language;
    Id messageId;
    const char* text;  // UTF-8
  };

  // Add-or-replace, so a table never holds duplicate keys.
  void add(Language language, Id messageId, const QString& text) {
    m_strings.insert(key(language, static_cast<int>(messageId)), text);
  }
  template <std::size_t n>
  void addEnglish(const char* const (&texts)[n]) {
    for (std::size_t i = 0; i < n; ++i) add(elEnglishInt, static_cast<Id>(i), QString::fromUtf8(texts[i]));
  }
  template <std::size_t n>
  void addEntries(const Entry (&entries)[n]) {
    for (const Entry& e : entries) add(e.language, e.messageId, QString::fromUtf8(e.text));
  }

 private:
  QHash<int, QString> m_strings;
  Event m_onGetName;
};
