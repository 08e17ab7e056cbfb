#include "test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace testsupport {

ScopedEnv::ScopedEnv(const char* Name, const std::optional<QByteArray>& Value) : FName(Name) {
  if (qEnvironmentVariableIsSet(Name)) FOld = qgetenv(Name);
  if (Value)
    qputenv(Name, *Value);
  else
    qunsetenv(Name);
}

ScopedEnv::~ScopedEnv() {
  if (FOld)
    qputenv(FName, *FOld);
  else
    qunsetenv(FName);
}

namespace {

QByteArray SubFolder(const QTemporaryDir& Dir, const char* Name) {
  const QString Path = Dir.path() + u'/' + QLatin1String(Name);
  QDir().mkpath(Path);
  return QDir::toNativeSeparators(Path).toLocal8Bit();
}

}  // namespace

ScratchConfigHome::ScratchConfigHome()
    : FConfig("XDG_CONFIG_HOME", SubFolder(FDir, "config")),
      FData("XDG_DATA_HOME", SubFolder(FDir, "data")) {}

PinnedFormatSettings::PinnedFormatSettings(const TFormatSettings& Settings) : FOld(DefaultFormatSettings()) {
  SetDefaultFormatSettings(Settings);
}

PinnedFormatSettings::~PinnedFormatSettings() { SetDefaultFormatSettings(FOld); }

FileSizeLimit::FileSizeLimit(rlim_t Bytes) {
  getrlimit(RLIMIT_FSIZE, &FOld);
  FOldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit Limit = FOld;
  Limit.rlim_cur = Bytes;
  setrlimit(RLIMIT_FSIZE, &Limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &FOld);
  signal(SIGXFSZ, FOldHandler);
}

QByteArray ReadFile(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QDir().mkpath(QFileInfo(Path).path());
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
  ASSERT_EQ(File.write(Bytes), Bytes.size()) << Path.toStdString();
}

unsigned FileMode(const QString& Path) {
  struct stat St {};
  if (::lstat(QFile::encodeName(Path).constData(), &St) != 0) return 0;
  return St.st_mode & 07777;
}

TFormatSettings TestFormatSettings() { return TFormatSettings::FromLocale(QLocale::c()); }

int RunAllTests(int argc, char** argv) {
  ScratchConfigHome Home;
  PinnedFormatSettings Settings(TestFormatSettings());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
