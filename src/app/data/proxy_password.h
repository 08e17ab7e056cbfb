#pragma once

#include <QString>
#include <functional>

// The proxy password of the version check. It is a secret: it lives in the desktop's keyring
// (the Secret Service, through QtKeychain) and never in a file or a log. The preferences file
// keeps its "Proxy Password" key, always written empty; a scrambled password found there (a file
// of an older version) is taken over and moved into the keyring at the next save. Where no
// keyring service is running the password lasts for the session only.
//
// The keyring is asked only when the password is needed (the preferences dialog, a check through
// the proxy), never at start-up, so that a locked keyring does not prompt the user for nothing.

// What a look into the keyring found.
struct SecretLookup {
  bool available = false;  // a keyring service answered
  QString value;           // empty when it holds no password
};

// The keyring as the password sees it: read, and write (an empty value removes the entry; false
// when no keyring took it). Tests put a stand-in here.
struct SecretStore {
  std::function<SecretLookup()> read;
  std::function<bool(const QString& value)> write;
};
// The desktop's keyring, waiting (with the user's input held back) at most a few seconds for it.
SecretStore desktopKeyring();

class ProxyPassword {
 public:
  // The password: read from the keyring the first time it is asked for.
  const QString& value();
  // A new password from the user; kept in the keyring at the next save.
  void set(const QString& value);
  // The unscrambled password of an older preferences file, which replaces the keyring's.
  void takeOver(const QString& value);
  // Puts a changed password into the keyring; false when it could not (it then lasts for the
  // session only). Nothing is asked of the keyring when nothing changed.
  bool save();
  // The preferences were read again: the keyring is asked again the next time (a password kept
  // for the session only stays).
  void reload();

  // No keyring service took or gave the password; it lasts until the program ends.
  bool sessionOnly() const { return m_sessionOnly; }
  // One line for the user while the password lasts for the session only; empty otherwise.
  QString notice() const;

  // The keyring used; the desktop's unless a test replaced it.
  static SecretStore& store();

 private:
  QString m_value;
  bool m_loaded = false;
  bool m_changed = false;
  bool m_sessionOnly = false;
};
