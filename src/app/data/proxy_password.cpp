#include "proxy_password.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace {

// The keyring entry: one per user of the desktop, like the keyring itself.
const QString KeyringService = QStringLiteral("Abacon Pro");
const QString KeyringKey = QStringLiteral("Proxy Password");
// A keyring that does not answer in this time is taken as absent.
constexpr int KeyringWaitMilliseconds = 5000;

// Runs one keyring job to its end. The wait lets the keyring's D-Bus messages through but holds
// the user's input back, so nothing can be clicked twice meanwhile. A job that outlives the wait
// deletes itself when it ends.
bool RunJob(QKeychain::Job* Job) {
  auto Ended = std::make_shared<bool>(false);
  QEventLoop Loop;
  QObject::connect(Job, &QKeychain::Job::finished, Job, [Ended] { *Ended = true; });
  QObject::connect(Job, &QKeychain::Job::finished, &Loop, &QEventLoop::quit);
  QTimer::singleShot(KeyringWaitMilliseconds, &Loop, &QEventLoop::quit);
  Job->setAutoDelete(true);
  Job->start();
  if (!*Ended) Loop.exec(QEventLoop::ExcludeUserInputEvents);
  return *Ended;
}

TSecretLookup ReadKeyring() {
  auto* Job = new QKeychain::ReadPasswordJob(KeyringService);
  Job->setKey(KeyringKey);
  auto Found = std::make_shared<TSecretLookup>();
  QObject::connect(Job, &QKeychain::Job::finished, Job, [Found](QKeychain::Job* Done) {
    const QKeychain::Error Error = Done->error();
    Found->Available = Error == QKeychain::NoError || Error == QKeychain::EntryNotFound;
    if (Error == QKeychain::NoError)
      Found->Value = static_cast<QKeychain::ReadPasswordJob*>(Done)->textData();
  });
  return RunJob(Job) ? *Found : TSecretLookup{};
}

bool WriteKeyring(const QString& Value) {
  QKeychain::Job* Job = nullptr;
  if (Value.isEmpty()) {
    Job = new QKeychain::DeletePasswordJob(KeyringService);
  } else {
    auto* Write = new QKeychain::WritePasswordJob(KeyringService);
    Write->setTextData(Value);
    Job = Write;
  }
  Job->setKey(KeyringKey);
  auto Stored = std::make_shared<bool>(false);
  QObject::connect(
      Job, &QKeychain::Job::finished, Job, [Stored, Removing = Value.isEmpty()](QKeychain::Job* Done) {
        *Stored =
            Done->error() == QKeychain::NoError || (Removing && Done->error() == QKeychain::EntryNotFound);
      });
  return RunJob(Job) && *Stored;
}

}  // namespace

TSecretStore DesktopKeyring() { return {ReadKeyring, WriteKeyring}; }

TSecretStore& TProxyPassword::Store() {
  static TSecretStore Keyring = DesktopKeyring();
  return Keyring;
}

const QString& TProxyPassword::Value() {
  if (!FLoaded) {
    FLoaded = true;
    const TSecretLookup Found = Store().Read();
    FSessionOnly = !Found.Available;
    if (Found.Available) FValue = Found.Value;
  }
  return FValue;
}

void TProxyPassword::Set(const QString& Value) {
  if (FLoaded && Value == FValue) return;
  FValue = Value;
  FLoaded = true;
  FChanged = true;
}

void TProxyPassword::TakeOver(const QString& Value) {
  FValue = Value;
  FLoaded = true;
  FChanged = true;
}

bool TProxyPassword::Save() {
  if (!FChanged) return !FSessionOnly;
  const bool Stored = Store().Write(FValue);
  FSessionOnly = !Stored;
  FChanged = !Stored;
  return Stored;
}

void TProxyPassword::Reload() {
  if (FSessionOnly || FChanged) return;
  FLoaded = false;
  FValue.clear();
}

QString TProxyPassword::Notice() const {
  return FSessionOnly
             ? QStringLiteral("No keyring service is running: the password is kept for this session only.")
             : QString();
}
