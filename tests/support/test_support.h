#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <ostream>

#include "foundation/format_settings.h"

// Texts in assertion messages as text, not as lists of code units.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace testsupport {

// Sets an environment variable (or removes it, for nullopt) for the life of the object and puts
// the old value back, also when an assertion ends the test early.
class ScopedEnv {
 public:
  ScopedEnv(const char* Name, const std::optional<QByteArray>& Value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* FName;
  std::optional<QByteArray> FOld;
};

// A temporary folder standing in for the per-user configuration and data folders
// ($XDG_CONFIG_HOME and $XDG_DATA_HOME point into it), so that nothing reaches the real ones.
class ScratchConfigHome {
 public:
  ScratchConfigHome();
  bool isValid() const { return FDir.isValid(); }
  QString path() const { return FDir.path(); }
  QString configHome() const { return FDir.path() + QStringLiteral("/config"); }
  QString dataHome() const { return FDir.path() + QStringLiteral("/data"); }

 private:
  QTemporaryDir FDir;
  ScopedEnv FConfig;
  ScopedEnv FData;
};

// Replaces the process's default format settings for the life of the object.
class PinnedFormatSettings {
 public:
  explicit PinnedFormatSettings(const TFormatSettings& Settings);
  ~PinnedFormatSettings();
  PinnedFormatSettings(const PinnedFormatSettings&) = delete;
  PinnedFormatSettings& operator=(const PinnedFormatSettings&) = delete;

 private:
  TFormatSettings FOld;
};

// Limits the size of the files this process writes, as a full disk would, for the life of the
// object: a write beyond the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit FOld{};
  void (*FOldHandler)(int);
};

// The whole of a file; empty when it cannot be read.
QByteArray ReadFile(const QString& Path);
// Creates or replaces a file, and the folders it needs, with Bytes; a failure fails the test.
void WriteFile(const QString& Path, const QByteArray& Bytes);
// The permission bits of a file or folder, not following a link; 0 when there is nothing.
unsigned FileMode(const QString& Path);

// The regional settings every test starts from: the C locale's record, whatever locale the
// program was started in.
TFormatSettings TestFormatSettings();

// Runs every test with the defaults above in force (scratch folders, pinned settings).
int RunAllTests(int argc, char** argv);

}  // namespace testsupport
