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

QByteArray Native(const QString& Path) { return QFile::encodeName(Path); }

QString SystemReason(int Error) { return qt_error_string(Error); }

// What stands in a file's place, in words, for a message.
QString KindOf(mode_t Mode) {
  if (S_ISREG(Mode)) return QStringLiteral("a file");
  if (S_ISDIR(Mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(Mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return QStringLiteral("a device");
  if (S_ISSOCK(Mode)) return QStringLiteral("a socket");
  if (S_ISLNK(Mode)) return QStringLiteral("a symbolic link");
  return QStringLiteral("something else");
}

QString NotAFileReason(mode_t Mode) {
  return QStringLiteral("it is %1, not a regular file").arg(KindOf(Mode));
}

}  // namespace

// ---- folders ----

bool MakeFolders(const QString& Folder, QString* Error) {
  const auto Fail = [&](const QString& Path, const QString& Reason) {
    if (Error) *Error = QStringLiteral("Cannot create the folder \"%1\": %2").arg(Path, Reason);
    return false;
  };
  const QString Target = QDir::cleanPath(Folder);
  if (Target.isEmpty()) return Fail(Folder, QStringLiteral("no folder name"));

  // The missing folders, deepest first.
  std::vector<QString> Missing;
  for (QString Path = Target;;) {
    struct stat St {};
    if (::stat(Native(Path).constData(), &St) == 0) {
      if (!S_ISDIR(St.st_mode))
        return Fail(Path, QStringLiteral("it is %1, not a folder").arg(KindOf(St.st_mode)));
      break;
    }
    if (errno != ENOENT && errno != ENOTDIR) return Fail(Path, SystemReason(errno));
    Missing.push_back(Path);
    const QString Parent = QFileInfo(Path).path();
    if (Parent == Path) break;
    Path = Parent;
  }
  for (auto It = Missing.rbegin(); It != Missing.rend(); ++It) {
    const QByteArray Path = Native(*It);
    if (::mkdir(Path.constData(), 0700) != 0) {
      // Another program may have made it in the meantime; a folder is all that is asked for.
      const int Reason = errno;
      struct stat St {};
      if (Reason == EEXIST && ::stat(Path.constData(), &St) == 0 && S_ISDIR(St.st_mode)) continue;
      return Fail(*It, SystemReason(Reason));
    }
    // The umask may have taken bits away, never added any; 0700 is what a new folder gets.
    ::chmod(Path.constData(), 0700);
  }
  return true;
}

// ---- writing ----

SafeFileWriter::SafeFileWriter(const QString& FileName) : FFileName(FileName) {}

SafeFileWriter::~SafeFileWriter() { cancel(); }

bool SafeFileWriter::fail(const QString& Reason) {
  if (FError.isEmpty()) FError = Reason;
  cancel();
  return false;
}

bool SafeFileWriter::open() {
  FError.clear();
  if (FFileName.isEmpty()) return fail(QStringLiteral("no file name"));
  const QByteArray Path = Native(FFileName);

  struct stat St {};
  if (::lstat(Path.constData(), &St) == 0) {
    if (S_ISLNK(St.st_mode)) {
      const QString Target = QFile::symLinkTarget(FFileName);
      return fail(QStringLiteral("it is a symbolic link%1, and files are never written through a link; "
                                 "it was left as it is")
                      .arg(Target.isEmpty() ? QString() : QStringLiteral(" to \"%1\"").arg(Target)));
    }
    if (!S_ISREG(St.st_mode))
      return fail(NotAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
    if ((St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(Path.constData(), W_OK) != 0)
      return fail(QStringLiteral("the file is read-only"));
  } else if (errno != ENOENT) {
    return fail(SystemReason(errno));
  }

  // Unbuffered: a write that does not fit fails then and there, not later inside the commit
  // where the failure of the last flush would go unreported.
  FFile = std::make_unique<QSaveFile>(FFileName);
  if (!FFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(FFile->errorString());
  // Before anything is written: the file may hold a password.
  if (::fchmod(FFile->handle(), 0600) != 0) return fail(SystemReason(errno));
  return true;
}

bool SafeFileWriter::write(const char* Data, qsizetype Size) {
  if (!FFile) return fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
  while (Size > 0) {
    const qint64 Written = FFile->write(Data, Size);
    if (Written <= 0) return fail(FFile->errorString());
    Data += Written;
    Size -= Written;
  }
  return true;
}

bool SafeFileWriter::commit() {
  if (!FFile) return fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
  if (!FFile->flush()) return fail(FFile->errorString());
  // A file system that cannot sync (EINVAL) has nothing more to give; any other failure means
  // the bytes may not be on the disk.
  while (::fsync(FFile->handle()) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL) break;
    return fail(SystemReason(errno));
  }
  const bool Committed = FFile->commit();
  const QString Reason = FFile->errorString();
  FFile.reset();
  if (!Committed) return fail(Reason);

  // The rename reaches the disk with the folder's own sync; the file is in place already, so a
  // failure here is not reported as a failed save.
  const int Folder =
      ::open(Native(QFileInfo(FFileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Folder >= 0) {
    ::fsync(Folder);
    ::close(Folder);
  }
  return true;
}

void SafeFileWriter::cancel() {
  if (!FFile) return;
  FFile->cancelWriting();
  FFile.reset();
}

bool WriteFileSafely(const QString& FileName, const QByteArray& Bytes, QString* Error) {
  SafeFileWriter Writer(FileName);
  const bool Written = Writer.open() && Writer.write(Bytes) && Writer.commit();
  if (!Written && Error) *Error = Writer.errorString();
  return Written;
}

// ---- appending ----

SafeFileAppender::SafeFileAppender(const QString& FileName) : FFileName(FileName) {}

SafeFileAppender::~SafeFileAppender() { close(); }

bool SafeFileAppender::fail(const QString& Reason) {
  if (FError.isEmpty()) FError = Reason;
  close();
  return false;
}

bool SafeFileAppender::open() {
  close();
  FError.clear();
  if (FFileName.isEmpty()) return fail(QStringLiteral("no file name"));
  const QByteArray Path = Native(FFileName);
  // Non-blocking, so that a named pipe in the file's place cannot stall the program before it is
  // seen for what it is; O_NOFOLLOW refuses a link even if one appears after the look below.
  const int Fd = ::open(Path.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (Fd < 0) {
    const int Reason = errno;
    struct stat St {};
    if (::lstat(Path.constData(), &St) == 0 && S_ISLNK(St.st_mode))
      return fail(
          QStringLiteral("it is a symbolic link, and files are never written through a link; "
                         "it was left as it is"));
    if (Reason == ENXIO && ::lstat(Path.constData(), &St) == 0)
      return fail(NotAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
    return fail(SystemReason(Reason));
  }
  FHandle = Fd;
  struct stat St {};
  if (::fstat(Fd, &St) != 0) return fail(SystemReason(errno));
  if (!S_ISREG(St.st_mode))
    return fail(NotAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
  if ((St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return fail(QStringLiteral("the file is read-only"));
  if (::flock(Fd, LOCK_EX | LOCK_NB) != 0)
    return fail(errno == EWOULDBLOCK ? QStringLiteral("another program is writing to it")
                                     : SystemReason(errno));
  if ((St.st_mode & 07777) != 0600 && ::fchmod(Fd, 0600) != 0) return fail(SystemReason(errno));
  ::fcntl(Fd, F_SETFL, O_WRONLY | O_APPEND);
  FSize = St.st_size;
  return true;
}

bool SafeFileAppender::append(const char* Data, qsizetype Size) {
  if (FHandle < 0) return fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
  const qint64 Before = FSize;
  while (Size > 0) {
    const ssize_t Written = ::write(FHandle, Data, static_cast<size_t>(Size));
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) {
      const QString Reason = Written < 0 ? SystemReason(errno) : QStringLiteral("nothing could be written");
      if (FSize != Before) (void)::ftruncate(FHandle, Before);
      return fail(Reason);
    }
    Data += Written;
    Size -= Written;
    FSize += Written;
  }
  return true;
}

bool SafeFileAppender::truncate(qint64 Size) {
  if (FHandle < 0) return fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
  if (Size < 0 || Size >= FSize) return true;
  if (::ftruncate(FHandle, Size) != 0) return fail(SystemReason(errno));
  FSize = Size;
  return true;
}

bool SafeFileAppender::sync() {
  if (FHandle < 0) return fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
  while (::fdatasync(FHandle) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL) break;
    return fail(SystemReason(errno));
  }
  return true;
}

void SafeFileAppender::close() {
  if (FHandle < 0) return;
  // Closing drops the lock with the handle.
  ::close(FHandle);
  FHandle = -1;
}

bool MoveFileSafely(const QString& From, const QString& To, QString* Error) {
  const auto Fail = [&](const QString& Reason) {
    if (Error) *Error = Reason;
    return false;
  };
  struct stat St {};
  if (::lstat(Native(From).constData(), &St) != 0) return Fail(SystemReason(errno));
  if (!S_ISREG(St.st_mode))
    return Fail(NotAFileReason(St.st_mode) + QStringLiteral("; it was left as it is"));
  if (::lstat(Native(To).constData(), &St) == 0 && !S_ISREG(St.st_mode))
    return Fail(
        QStringLiteral("\"%1\" is %2, not a regular file; it was left as it is").arg(To, KindOf(St.st_mode)));
  if (::rename(Native(From).constData(), Native(To).constData()) != 0) return Fail(SystemReason(errno));
  return true;
}

// ---- reading ----

namespace {

TFileContents ReadRegularFile(const QString& FileName, qint64 MaxBytes, bool TailOnly) {
  TFileContents Result;
  const auto Refuse = [&](const QString& Reason) {
    Result.Outcome = TReadOutcome::Refused;
    Result.Data.clear();
    Result.Error = Reason;
    return Result;
  };
  const QByteArray Path = Native(FileName);
  if (FileName.isEmpty()) return Result;

  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat St {};
  if (::stat(Path.constData(), &St) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Result : Refuse(SystemReason(errno));
  if (!S_ISREG(St.st_mode)) return Refuse(NotAFileReason(St.st_mode));

  // Non-blocking, so that a named pipe put in the file's place since cannot stall the program.
  const int Fd = ::open(Path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Fd < 0) return errno == ENOENT || errno == ENOTDIR ? Result : Refuse(SystemReason(errno));
  const auto Close = qScopeGuard([Fd] { ::close(Fd); });
  if (::fstat(Fd, &St) != 0) return Refuse(SystemReason(errno));
  if (!S_ISREG(St.st_mode)) return Refuse(NotAFileReason(St.st_mode));
  const QString TooLarge =
      QStringLiteral("it is larger than %1 bytes, more than such a file ever holds").arg(MaxBytes);
  if (St.st_size > MaxBytes) {
    if (!TailOnly) return Refuse(TooLarge);
    Result.Offset = St.st_size - MaxBytes;
    if (::lseek(Fd, Result.Offset, SEEK_SET) != Result.Offset) return Refuse(SystemReason(errno));
  }

  Result.Data.reserve(static_cast<qsizetype>(std::min<qint64>(St.st_size, MaxBytes)));
  char Buffer[64 * 1024];
  for (;;) {
    const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return Refuse(SystemReason(errno));
    if (N == 0) break;
    // It may grow while it is read; a tail is what it was when the reading began.
    if (Result.Data.size() + N > MaxBytes) {
      if (!TailOnly) return Refuse(TooLarge);
      Result.Data.append(Buffer, static_cast<qsizetype>(MaxBytes - Result.Data.size()));
      break;
    }
    Result.Data.append(Buffer, static_cast<qsizetype>(N));
  }
  Result.Outcome = TReadOutcome::Read;
  return Result;
}

}  // namespace

TFileContents ReadFileSafely(const QString& FileName, qint64 MaxBytes) {
  return ReadRegularFile(FileName, MaxBytes, false);
}

TFileContents ReadFileTail(const QString& FileName, qint64 MaxBytes) {
  return ReadRegularFile(FileName, MaxBytes, true);
}

// ---- text ----

TDecodedText DecodeText(const QByteArray& Bytes) {
  TDecodedText Result;
  const auto Encoding = QStringConverter::encodingForData(Bytes);
  // The decoder drops the byte-order mark it was chosen by.
  QStringDecoder Decoder(Encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::Stateless);
  Result.Text = Decoder.decode(Bytes);
  Result.Damaged = Decoder.hasError();
  if (Result.Damaged) {
    const qsizetype At = std::max<qsizetype>(0, Result.Text.indexOf(QChar(QChar::ReplacementCharacter)));
    Result.FirstDamagedLine = 1;
    for (qsizetype I = 0; I < At; ++I) {
      const QChar C = Result.Text[I];
      if (C == u'\n' || (C == u'\r' && Result.Text[I + 1] != u'\n')) ++Result.FirstDamagedLine;
    }
  }
  return Result;
}

QList<QStringView> SplitLines(QStringView Text) {
  QList<QStringView> Lines;
  qsizetype Begin = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text[I];
    if (C != u'\n' && C != u'\r') continue;
    Lines.append(Text.sliced(Begin, I - Begin));
    if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Begin = I + 1;
  }
  if (Begin < Text.size()) Lines.append(Text.sliced(Begin));
  return Lines;
}
