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
bool runJob(QKeychain::Job* job) {
  auto ended = std::make_shared<bool>(false);
  QEventLoop loop;
  QObject::connect(job, &QKeychain::Job::finished, job, [ended] { *ended = true; });
  QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(KeyringWaitMilliseconds, &loop, &QEventLoop::quit);
  job->setAutoDelete(true);
  job->start();
  if (!*ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return *ended;
}

SecretLookup readKeyring() {
  auto* job = new QKeychain::ReadPasswordJob(KeyringService);
  job->setKey(KeyringKey);
  auto found = std::make_shared<SecretLookup>();
  QObject::connect(job, &QKeychain::Job::finished, job, [found](QKeychain::Job* done) {
    const QKeychain::Error error = done->error();
    found->available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    if (error == QKeychain::NoError)
      found->value = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
  });
  return runJob(job) ? *found : SecretLookup{};
}

bool writeKeyring(const QString& value) {
  QKeychain::Job* job = nullptr;
  if (value.isEmpty()) {
    job = new QKeychain::DeletePasswordJob(KeyringService);
  } else {
    auto* write = new QKeychain::WritePasswordJob(KeyringService);
    write->setTextData(value);
    job = write;
  }
  job->setKey(KeyringKey);
  auto stored = std::make_shared<bool>(false);
  QObject::connect(
      job, &QKeychain::Job::finished, job, [stored, Removing = value.isEmpty()](QKeychain::Job* done) {
        *stored =
            done->error() == QKeychain::NoError || (Removing && done->error() == QKeychain::EntryNotFound);
      });
  return runJob(job) && *stored;
}

}  // namespace

SecretStore desktopKeyring() { return {readKeyring, writeKeyring}; }

SecretStore& ProxyPassword::store() {
  static SecretStore Keyring = desktopKeyring();
  return Keyring;
}

const QString& ProxyPassword::value() {
  if (!m_loaded) {
    m_loaded = true;
    const SecretLookup found = store().read();
    m_sessionOnly = !found.available;
    if (found.available) m_value = found.value;
  }
  return m_value;
}

void ProxyPassword::set(const QString& value) {
  if (m_loaded && value == m_value) return;
  m_value = value;
  m_loaded = true;
  m_changed = true;
}

void ProxyPassword::takeOver(const QString& value) {
  m_value = value;
  m_loaded = true;
  m_changed = true;
}

bool ProxyPassword::save() {
  if (!m_changed) return !m_sessionOnly;
  const bool stored = store().write(m_value);
  m_sessionOnly = !stored;
  m_changed = !stored;
  return stored;
}

void ProxyPassword::reload() {
  if (m_sessionOnly || m_changed) return;
  m_loaded = false;
  m_value.clear();
}

QString ProxyPassword::notice() const {
  return m_sessionOnly
             ? QStringLiteral("No keyring service is running: the password is kept for this session only.")
             : QString();
}
