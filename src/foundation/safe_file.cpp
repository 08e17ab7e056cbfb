/*
 * Carries out the program's file work with POSIX calls behind Qt strings: making folder chains,
 * replacing a file whole through QSaveFile, appending to an exclusively locked journal, renaming,
 * and reading regular files. Each path is examined with lstat or stat before it is touched, and
 * again on the open handle where the name could have changed in between. Links, pipes and devices
 * are therefore refused rather than followed or waited on. Writers and appenders keep their first
 * failure and cancel or close themselves on it, so every later call fails with that same reason.
 * The text helpers decode the bytes that were read and split them into lines.
 */
#include "safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Converts to the byte form the system calls take, in Qt's file-name encoding.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString systemReason(int error) { return qt_error_string(error); }

// What stands in a file's place, in words, for a message.
QString kindOf(mode_t mode) {
  if (S_ISREG(mode)) return QStringLiteral("a file");
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  // This case can only match a mode from lstat; stat and fstat follow links.
  if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
  return QStringLiteral("something else");
}

QString notAFileReason(mode_t mode) {
  return QStringLiteral("it is %1, not a regular file").arg(kindOf(mode));
}

}  // namespace

// ---- folders ----

bool makeFolders(const QString& folder, QString* error) {
  const auto fail = [&](const QString& path, const QString& reason) {
    if (error) *error = QStringLiteral("Cannot create the folder \"%1\": %2").arg(path, reason);
    return false;
  };
  // cleanPath removes repeated separators, dot and dot-dot parts and a trailing separator, so
  // /a/./b/ becomes /a/b; an empty result means no name was given.
  const QString target = QDir::cleanPath(folder);
  if (target.isEmpty()) return fail(folder, QStringLiteral("no folder name"));

  // The missing folders, deepest first.
  std::vector<QString> missing;
  // Walks up until something exists. For /a/b/c with only /a present, missing ends as /a/b/c,
  // /a/b, and the loop stops at /a.
  for (QString path = target;;) {
    struct stat St {};
    if (::stat(native(path).constData(), &St) == 0) {
      if (!S_ISDIR(St.st_mode))
        return fail(path, QStringLiteral("it is %1, not a folder").arg(kindOf(St.st_mode)));
      break;
    }
    // ENOTDIR leads up to the part of the path that is a file, which the next round reports as not
    // a folder; other errors, such as EACCES, end the walk.
    if (errno != ENOENT && errno != ENOTDIR) return fail(path, systemReason(errno));
    missing.push_back(path);
    const QString parent = QFileInfo(path).path();
    // Ends the walk when even the top of the path cannot be found, whose parent is itself.
    if (parent == path) break;
    path = parent;
  }
  // Creates from the shallowest folder down, since mkdir needs the parent to exist.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const QByteArray path = native(*it);
    if (::mkdir(path.constData(), 0700) != 0) {
      // Another program may have made it in the meantime; a folder is all that is asked for.
      const int reason = errno;
      struct stat St {};
      // EEXIST with something other than a folder in the way is still reported, with mkdir's errno
      // as the reason.
      if (reason == EEXIST && ::stat(path.constData(), &St) == 0 && S_ISDIR(St.st_mode)) continue;
      return fail(*it, systemReason(reason));
    }
    // The umask may have taken bits away, never added any; 0700 is what a new folder gets.
    ::chmod(path.constData(), 0700);
  }
  return true;
}

// ---- writing ----

SafeFileWriter::SafeFileWriter(const QString& fileName) : m_fileName(fileName) {}

// Removes an uncommitted temporary file; after commit m_file is empty and this does nothing.
SafeFileWriter::~SafeFileWriter() { cancel(); }

// Keeps only the first reason, so a later call cannot hide the cause, and discards the pending
// file.
bool SafeFileWriter::fail(const QString& reason) {
  if (m_error.isEmpty()) m_error = reason;
  cancel();
  return false;
}

bool SafeFileWriter::open() {
  m_error.clear();
  if (m_fileName.isEmpty()) return fail(QStringLiteral("no file name"));
  const QByteArray path = native(m_fileName);

  struct stat St {};
  // lstat, not stat, so a link is seen as a link and not as its target.
  if (::lstat(path.constData(), &St) == 0) {
    if (S_ISLNK(St.st_mode)) {
      const QString target = QFile::symLinkTarget(m_fileName);
      return fail(QStringLiteral("it is a symbolic link%1, and files are never written through a link; "
                                 "it was left as it is")
                      .arg(target.isEmpty() ? QString() : QStringLiteral(" to \"%1\"").arg(target)));
    }
    if (!S_ISREG(St.st_mode))
      return fail(notAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
    // The mode bits catch a file with no write bit at all, even for root, and access() catches one
    // whose bits exclude this user.
    if ((St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.constData(), W_OK) != 0)
      return fail(QStringLiteral("the file is read-only"));
  } else if (errno != ENOENT) {
    // A missing file is the usual first save; any other lstat error stops here.
    return fail(systemReason(errno));
  }

  // Unbuffered: a write that does not fit fails then and there, not later inside the commit
  // where the failure of the last flush would go unreported.
  m_file = std::make_unique<QSaveFile>(m_fileName);
  // QSaveFile writes to a temporary file beside the target and replaces the target only on commit.
  if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(m_file->errorString());
  // Before anything is written: the file may hold a password.
  if (::fchmod(m_file->handle(), 0600) != 0) return fail(systemReason(errno));
  return true;
}

bool SafeFileWriter::write(const char* data, qsizetype size) {
  // After a failure has closed the writer, repeated calls return that failure's reason.
  if (!m_file) return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
  while (size > 0) {
    // A short write advances by what was taken and tries the rest; 0 or -1 ends the write.
    const qint64 written = m_file->write(data, size);
    if (written <= 0) return fail(m_file->errorString());
    data += written;
    size -= written;
  }
  return true;
}

bool SafeFileWriter::commit() {
  if (!m_file) return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
  if (!m_file->flush()) return fail(m_file->errorString());
  // A file system that cannot sync (EINVAL) has nothing more to give; any other failure means
  // the bytes may not be on the disk.
  while (::fsync(m_file->handle()) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL) break;
    return fail(systemReason(errno));
  }
  const bool committed = m_file->commit();
  // Read before reset, which destroys the QSaveFile holding it; reset also keeps cancel() from
  // touching a committed file.
  const QString reason = m_file->errorString();
  m_file.reset();
  if (!committed) return fail(reason);

  // The rename reaches the disk with the folder's own sync; the file is in place already, so a
  // failure here is not reported as a failed save.
  const int folder =
      ::open(native(QFileInfo(m_fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened only skips the sync; the result stays true.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

void SafeFileWriter::cancel() {
  if (!m_file) return;
  // Removes the temporary file and leaves the target as it was.
  m_file->cancelWriting();
  m_file.reset();
}

bool writeFileSafely(const QString& fileName, const QByteArray& bytes, QString* error) {
  SafeFileWriter writer(fileName);
  // Each step runs only if the one before it succeeded; the destructor cancels what was not
  // committed.
  const bool written = writer.open() && writer.write(bytes) && writer.commit();
  if (!written && error) *error = writer.errorString();
  return written;
}

// ---- appending ----

SafeFileAppender::SafeFileAppender(const QString& fileName) : m_fileName(fileName) {}

SafeFileAppender::~SafeFileAppender() { close(); }

bool SafeFileAppender::fail(const QString& reason) {
  if (m_error.isEmpty()) m_error = reason;
  // A failure closes the file, but bytes appended before it stay.
  close();
  return false;
}

bool SafeFileAppender::open() {
  // Reopening first closes the old handle and so drops its lock.
  close();
  m_error.clear();
  if (m_fileName.isEmpty()) return fail(QStringLiteral("no file name"));
  const QByteArray path = native(m_fileName);
  // Non-blocking, so that a named pipe in the file's place cannot stall the program before it is
  // seen for what it is; O_NOFOLLOW refuses a link even if one appears after the look below.
  const int fd = ::open(path.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    const int reason = errno;
    struct stat St {};
    // Examined only after a failed open: O_NOFOLLOW refuses a final link with ELOOP, and lstat
    // names that cause.
    if (::lstat(path.constData(), &St) == 0 && S_ISLNK(St.st_mode))
      return fail(
          QStringLiteral("it is a symbolic link, and files are never written through a link; "
                         "it was left as it is"));
    // With O_NONBLOCK, a write-only open of a pipe that has no reader fails with ENXIO instead of
    // waiting.
    if (reason == ENXIO && ::lstat(path.constData(), &St) == 0)
      return fail(notAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
    return fail(systemReason(reason));
  }
  // Stored before the checks below, so that fail() closes the descriptor.
  m_handle = fd;
  struct stat St {};
  if (::fstat(fd, &St) != 0) return fail(systemReason(errno));
  // Checked on the handle, which is the file actually written even if the name changed after the
  // open.
  if (!S_ISREG(St.st_mode))
    return fail(notAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
  if ((St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return fail(QStringLiteral("the file is read-only"));
  // LOCK_NB refuses at once a lock held elsewhere rather than waiting for it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    return fail(errno == EWOULDBLOCK ? QStringLiteral("another program is writing to it")
                                     : systemReason(errno));
  // Calls fchmod only when the mode differs from 0600.
  if ((St.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) return fail(systemReason(errno));
  ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
  // Appends advance m_size from here, so it stays exact while this appender is the file's only
  // writer.
  m_size = St.st_size;
  return true;
}

bool SafeFileAppender::append(const char* data, qsizetype size) {
  if (m_handle < 0) return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
  // Where this record starts, so a failed record can be cut back to it.
  const qint64 before = m_size;
  while (size > 0) {
    const ssize_t written = ::write(m_handle, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const QString reason = written < 0 ? systemReason(errno) : QStringLiteral("nothing could be written");
      // Cuts only when part of this record got in.
      if (m_size != before) (void)::ftruncate(m_handle, before);
      return fail(reason);
    }
    data += written;
    size -= written;
    m_size += written;
  }
  return true;
}

bool SafeFileAppender::truncate(qint64 size) {
  if (m_handle < 0) return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
  // With m_size 100, truncate(100) and truncate(150) change nothing, while truncate(40) cuts the
  // file to 40 bytes.
  if (size < 0 || size >= m_size) return true;
  if (::ftruncate(m_handle, size) != 0) return fail(systemReason(errno));
  m_size = size;
  return true;
}

bool SafeFileAppender::sync() {
  if (m_handle < 0) return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
  while (::fdatasync(m_handle) != 0) {
    if (errno == EINTR) continue;
    // EINVAL means the file cannot be synced; that is taken as done, as in commit().
    if (errno == EINVAL) break;
    return fail(systemReason(errno));
  }
  return true;
}

void SafeFileAppender::close() {
  if (m_handle < 0) return;
  // Closing drops the lock with the handle.
  ::close(m_handle);
  m_handle = -1;
}

bool moveFileSafely(const QString& from, const QString& to, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  struct stat St {};
  // lstat on From, so a link is refused rather than its target moved.
  if (::lstat(native(from).constData(), &St) != 0) return fail(systemReason(errno));
  if (!S_ISREG(St.st_mode))
    return fail(notAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
  // A missing To is accepted; only something other than a regular file under that name is refused.
  if (::lstat(native(to).constData(), &St) == 0 && !S_ISREG(St.st_mode))
    return fail(
        QStringLiteral("\"%1\" is %2, not a regular file; it was left as it is").arg(to, kindOf(St.st_mode)));
  // Within one file system, rename replaces To in one step; across file systems it fails with
  // EXDEV and nothing moves.
  if (::rename(native(from).constData(), native(to).constData()) != 0) return fail(systemReason(errno));
  return true;
}

// ---- reading ----

namespace {

FileContents readRegularFile(const QString& fileName, qint64 maxBytes, bool tailOnly) {
  FileContents result;
  const auto refuse = [&](const QString& reason) {
    result.outcome = ReadOutcome::Refused;
    result.data.clear();
    result.error = reason;
    return result;
  };
  const QByteArray path = native(fileName);
  // An empty name gives Missing, the outcome a new FileContents starts with.
  if (fileName.isEmpty()) return result;

  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat St {};
  // A missing file or folder gives Missing, not Refused.
  if (::stat(path.constData(), &St) != 0)
    return errno == ENOENT || errno == ENOTDIR ? result : refuse(systemReason(errno));
  if (!S_ISREG(St.st_mode)) return refuse(notAFileReason(St.st_mode));

  // Non-blocking, so that a named pipe put in the file's place since cannot stall the program.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? result : refuse(systemReason(errno));
  // Closes the descriptor on every return below.
  const auto close = qScopeGuard([fd] { ::close(fd); });
  // Checked again on the handle, since the name may now lead elsewhere than where stat looked.
  if (::fstat(fd, &St) != 0) return refuse(systemReason(errno));
  if (!S_ISREG(St.st_mode)) return refuse(notAFileReason(St.st_mode));
  const QString tooLarge =
      QStringLiteral("it is larger than %1 bytes, more than such a file ever holds").arg(maxBytes);
  if (St.st_size > maxBytes) {
    if (!tailOnly) return refuse(tooLarge);
    // For a 10,000-byte file with maxBytes 4,000, the offset is 6,000 and the last 4,000 bytes are
    // read.
    result.offset = St.st_size - maxBytes;
    if (::lseek(fd, result.offset, SEEK_SET) != result.offset) return refuse(systemReason(errno));
  }

  // Reserves at most maxBytes, however large the reported size.
  result.data.reserve(static_cast<qsizetype>(std::min<qint64>(St.st_size, maxBytes)));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(systemReason(errno));
    if (n == 0) break;
    // It may grow while it is read; a tail is what it was when the reading began.
    if (result.data.size() + n > maxBytes) {
      if (!tailOnly) return refuse(tooLarge);
      result.data.append(buffer, static_cast<qsizetype>(maxBytes - result.data.size()));
      break;
    }
    result.data.append(buffer, static_cast<qsizetype>(n));
  }
  result.outcome = ReadOutcome::Read;
  return result;
}

}  // namespace

FileContents readFileSafely(const QString& fileName, qint64 maxBytes) {
  return readRegularFile(fileName, maxBytes, false);
}

FileContents readFileTail(const QString& fileName, qint64 maxBytes) {
  return readRegularFile(fileName, maxBytes, true);
}

// ---- text ----

DecodedText decodeText(const QByteArray& bytes) {
  DecodedText result;
  const auto encoding = QStringConverter::encodingForData(bytes);
  // The decoder drops the byte-order mark it was chosen by.
  QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::Stateless);
  result.text = decoder.decode(bytes);
  result.damaged = decoder.hasError();
  if (result.damaged) {
    const qsizetype at = std::max<qsizetype>(0, result.text.indexOf(QChar(QChar::ReplacementCharacter)));
    result.firstDamagedLine = 1;
    for (qsizetype i = 0; i < at; ++i) {
      const QChar c = result.text[i];
      // Counts line ends as splitLines does: CR LF counts once, at its LF. For a, CR, LF, b, LF,
      // U+FFFD the result is 3.
      if (c == u'\n' || (c == u'\r' && result.text[i + 1] != u'\n')) ++result.firstDamagedLine;
    }
  }
  return result;
}

QList<QStringView> splitLines(QStringView text) {
  QList<QStringView> lines;
  qsizetype begin = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    // Views into Text, not copies, so they are valid only while Text is.
    lines.append(text.sliced(begin, i - begin));
    // Skips the LF of a CR LF pair, so the pair does not also end an empty line.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    begin = i + 1;
  }
  // A last line without a line end is still returned: a, LF, b gives a and b.
  if (begin < text.size()) lines.append(text.sliced(begin));
  return lines;
}
