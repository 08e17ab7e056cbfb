#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <ostream>

#include "foundation/format_settings.h"

// Texts in assertion messages as text, not as lists of code units. GoogleTest looks the printer
// up by this name.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace testsupport {

// Sets an environment variable (or removes it, for nullopt) for the life of the object and puts
// the old value back, also when an assertion ends the test early.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<QByteArray>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<QByteArray> m_old;
};

// A temporary folder standing in for the per-user configuration and data folders
// ($XDG_CONFIG_HOME and $XDG_DATA_HOME point into it), so that nothing reaches the real ones.
class ScratchConfigHome {
 public:
  ScratchConfigHome();
  bool isValid() const { return m_dir.isValid(); }
  QString path() const { return m_dir.path(); }
  QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
  QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }

 private:
  QTemporaryDir m_dir;
  ScopedEnv m_config;
  ScopedEnv m_data;
};

// Replaces the process's default format settings for the life of the object.
class PinnedFormatSettings {
 public:
  explicit PinnedFormatSettings(const FormatSettings& settings);
  ~PinnedFormatSettings();
  PinnedFormatSettings(const PinnedFormatSettings&) = delete;
  PinnedFormatSettings& operator=(const PinnedFormatSettings&) = delete;

 private:
  FormatSettings m_old;
};

// Limits the size of the files this process writes, as a full disk would, for the life of the
// object: a write beyond the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int);
};

// The whole of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Creates or replaces a file, and the folders it needs, with Bytes; a failure fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
// The permission bits of a file or folder, not following a link; 0 when there is nothing.
unsigned fileMode(const QString& path);

// The regional settings every test starts from: the C locale's record, whatever locale the
// program was started in.
FormatSettings testFormatSettings();

// The settings every test starts from with the given decimal and thousand separators.
FormatSettings separatorSettings(QChar decimal, QChar thousand);
// A decimal point with comma thousands, and the continental decimal comma with point thousands.
FormatSettings pointSettings();
FormatSettings commaSettings();

// The text of the math error Step raised; empty when it raised none. Any other exception goes on
// to the test, which fails with it.
QString mathErrorOf(const std::function<void()>& step);
// The text of the error Step raised, a math error or any other of the program's errors; empty
// when it raised none. Math, when given, tells which kind it was.
QString errorOf(const std::function<void()>& step, bool* math = nullptr);

// A QCoreApplication for a test program that has none (the loopback servers and the keyring need
// an event loop); created on the first call and kept for the life of the program.
void ensureCoreApplication();

// Runs every test with the defaults above in force (scratch folders, pinned settings).
int runAllTests(int argc, char** argv);

}  // namespace testsupport
