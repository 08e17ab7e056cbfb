#pragma once

#include <QString>
#include <optional>

#include "app/data/proxy_password.h"

// Stands in for the desktop's keyring while it lives, so that tests never reach the user's own:
// an entry in memory, or (Available false) no keyring service at all.
class FakeKeyring {
 public:
  explicit FakeKeyring(bool available = true) : m_old(ProxyPassword::store()), m_available(available) {
    ProxyPassword::store() = {[this] {
                                ++reads;
                                return SecretLookup{m_available, entry.value_or(QString())};
                              },
                              [this](const QString& value) {
                                ++writes;
                                if (!m_available) return false;
                                entry = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
                                return true;
                              }};
  }
  ~FakeKeyring() { ProxyPassword::store() = m_old; }
  FakeKeyring(const FakeKeyring&) = delete;
  FakeKeyring& operator=(const FakeKeyring&) = delete;

  std::optional<QString> entry;
  int reads = 0;
  int writes = 0;

 private:
  SecretStore m_old;
  bool m_available;
};
