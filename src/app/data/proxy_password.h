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
struct TSecretLookup {
  bool Available = false;  // a keyring service answered
  QString Value;           // empty when it holds no password
};

// The keyring as the password sees it: read, and write (an empty value removes the entry; false
// when no keyring took it). Tests put a stand-in here.
struct TSecretStore {
  std::function<TSecretLookup()> Read;
  std::function<bool(const QString& Value)> Write;
};
// The desktop's keyring, waiting (with the user's input held back) at most a few seconds for it.
TSecretStore DesktopKeyring();

class TProxyPassword {
 public:
  // The password: read from the keyring the first time it is asked for.
  const QString& Value();
  // A new password from the user; kept in the keyring at the next save.
  void Set(const QString& Value);
  // The unscrambled password of an older preferences file, which replaces the keyring's.
  void TakeOver(const QString& Value);
  // Puts a changed password into the keyring; false when it could not (it then lasts for the
  // session only). Nothing is asked of the keyring when nothing changed.
  bool Save();
  // The preferences were read again: the keyring is asked again the next time (a password kept
  // for the session only stays).
  void Reload();

  // No keyring service took or gave the password; it lasts until the program ends.
  bool SessionOnly() const { return FSessionOnly; }
  // One line for the user while the password lasts for the session only; empty otherwise.
  QString Notice() const;

  // The keyring used; the desktop's unless a test replaced it.
  static TSecretStore& Store();

 private:
  QString FValue;
  bool FLoaded = false;
  bool FChanged = false;
  bool FSessionOnly = false;
};
