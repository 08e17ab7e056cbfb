#pragma once

#include <QString>
#include <optional>

#include "app/data/proxy_password.h"

// Stands in for the desktop's keyring while it lives, so that tests never reach the user's own:
// an entry in memory, or (Available false) no keyring service at all.
class FakeKeyring {
 public:
  explicit FakeKeyring(bool Available = true) : FOld(TProxyPassword::Store()), FAvailable(Available) {
    TProxyPassword::Store() = {[this] {
                                 ++Reads;
                                 return TSecretLookup{FAvailable, Entry.value_or(QString())};
                               },
                               [this](const QString& Value) {
                                 ++Writes;
                                 if (!FAvailable) return false;
                                 Entry = Value.isEmpty() ? std::nullopt : std::optional<QString>(Value);
                                 return true;
                               }};
  }
  ~FakeKeyring() { TProxyPassword::Store() = FOld; }
  FakeKeyring(const FakeKeyring&) = delete;
  FakeKeyring& operator=(const FakeKeyring&) = delete;

  std::optional<QString> Entry;
  int Reads = 0;
  int Writes = 0;

 private:
  TSecretStore FOld;
  bool FAvailable;
};
