/*
 * Guards that change process-wide state for their lifetime (environment variables, the default
 * format settings, the file-size limit and the SIGXFSZ handler) and restore it in their
 * destructors, plus helpers that read and write files and turn thrown errors into text.
 * runAllTests puts a ScratchConfigHome and a PinnedFormatSettings in place before GoogleTest
 * starts, so every test sees the scratch folders and the C-locale settings; both are undone in
 * reverse order once the tests return.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "foundation/errors.h"

namespace testsupport {

ScopedEnv::ScopedEnv(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
  // The old value is kept only when the variable is set, so the destructor can tell an unset
  // variable from one set to an empty value.
  if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
  if (value)
    qputenv(name, *value);
  else
    qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (m_old)
    qputenv(m_name, *m_old);
  else
    qunsetenv(m_name);
}

namespace {

QByteArray subFolder(const QTemporaryDir& dir, const char* name) {
  const QString path = dir.path() + u'/' + QLatin1String(name);
  QDir().mkpath(path);
  return QDir::toNativeSeparators(path).toLocal8Bit();
}

}  // namespace

// m_dir is declared before m_config and m_data, so the temporary folder exists by the time
// subFolder reads its path. Reordering these members would break that.
ScratchConfigHome::ScratchConfigHome()
    : m_config("XDG_CONFIG_HOME", subFolder(m_dir, "config")),
      m_data("XDG_DATA_HOME", subFolder(m_dir, "data")) {}

PinnedFormatSettings::PinnedFormatSettings(const FormatSettings& settings) : m_old(defaultFormatSettings()) {
  setDefaultFormatSettings(settings);
}

PinnedFormatSettings::~PinnedFormatSettings() { setDefaultFormatSettings(m_old); }

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &m_old);
  // Ignoring SIGXFSZ turns an over-limit write into a failed write rather than a terminated
  // process. Only the soft limit changes; the hard limit is kept.
  m_oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = m_old;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &m_old);
  signal(SIGXFSZ, m_oldHandler);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT returns from writeFile only. The test is marked failed, but the caller goes on
  // unless it checks for a fatal failure.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

unsigned fileMode(const QString& path) {
  struct stat St {};
  if (::lstat(QFile::encodeName(path).constData(), &St) != 0) return 0;
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  return St.st_mode & 07777;
}

FormatSettings testFormatSettings() { return FormatSettings::fromLocale(QLocale::c()); }

FormatSettings separatorSettings(QChar decimal, QChar thousand) {
  FormatSettings settings = testFormatSettings();
  settings.decimalSeparator = decimal;
  settings.thousandSeparator = thousand;
  return settings;
}

FormatSettings pointSettings() { return separatorSettings(u'.', u','); }

FormatSettings commaSettings() { return separatorSettings(u',', u'.'); }

QString mathErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const MathError& e) {
    return e.message();
  }
  return QString();
}

QString errorOf(const std::function<void()>& step, bool* math) {
  try {
    step();
  } catch (const MathError& e) {
    if (math) *math = true;
    return e.message();
  } catch (const Error& e) {
    if (math) *math = false;
    return e.message();
  }
  return QString();
}

void ensureCoreApplication() {
  if (QCoreApplication::instance()) return;
  // These are static because QCoreApplication keeps referring to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "abacon_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

int runAllTests(int argc, char** argv) {
  ScratchConfigHome home;
  PinnedFormatSettings settings(testFormatSettings());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
