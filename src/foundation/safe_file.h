#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>

class QSaveFile;

// The one way this program makes folders, writes files and reads them back.

// ---- folders ----

// Creates Folder and every missing folder above it. The folders it creates are for their owner
// only (0700); folders that exist are left as they are. False when Folder is not a folder
// afterwards; Error (when given) then says why, naming the folder.
bool makeFolders(const QString& folder, QString* error = nullptr);

// ---- writing ----

// Replaces one file as a whole:
//  - Never through a symbolic link: a link in the file's place is refused and left alone, and so
//    is anything else that is not a regular file (a folder, a named pipe, a device).
//  - A file that allows no writing (no write bit set, or not writable by this user) is refused:
//    somebody made it read-only on purpose.
//  - The bytes go to a new file beside the old one, unbuffered, so that every write reports its
//    own failure (a full disk, a file size limit); the new file is then synced to the disk, and
//    only then put in the old one's place in one step. Any failure on the way leaves the old
//    file as it was and removes the new one.
//  - The file is readable and writable by its owner only (0600), also when it replaces a file
//    that had other permissions.
// errorString() gives the reason of the first failure, in the system's words where it has them;
// it does not repeat the file's name, which the caller puts in its message.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const QString& fileName);
  ~SafeFileWriter();  // a writer that was not committed is cancelled
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  bool open();
  bool write(const char* data, qsizetype size);
  bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
  // Syncs the new file to the disk and puts it in place. False when anything failed, now or in
  // an earlier call; the old file is then untouched.
  bool commit();
  void cancel();

  const QString& fileName() const { return m_fileName; }
  const QString& errorString() const { return m_error; }

 private:
  bool fail(const QString& reason);

  QString m_fileName;
  std::unique_ptr<QSaveFile> m_file;
  QString m_error;
};

// Writes Bytes to fileName through SafeFileWriter. False with the reason in Error on failure.
bool writeFileSafely(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

// Adds to the end of one file and never rewrites what is in it, for a journal that must outlive
// a crash record by record:
//  - Never through a symbolic link, and nothing but a regular file; a read-only file is refused,
//    as by SafeFileWriter.
//  - The file is created, or made, readable and writable by its owner only (0600).
//  - The file is held exclusively while it is open: a second appender on it (another copy of the
//    program) is refused rather than mixing its records in.
//  - Each append() hands all its bytes to the system unbuffered, so what was appended survives
//    the program being killed the moment after. An append that fails part-way is cut off again,
//    so the file never ends in part of a record written here.
// errorString() gives the reason of the first failure; the appender is closed after it.
class SafeFileAppender {
 public:
  explicit SafeFileAppender(const QString& fileName);
  ~SafeFileAppender();
  SafeFileAppender(const SafeFileAppender&) = delete;
  SafeFileAppender& operator=(const SafeFileAppender&) = delete;

  bool open();
  bool isOpen() const { return m_handle >= 0; }
  bool append(const char* data, qsizetype size);
  bool append(const QByteArray& bytes) { return append(bytes.constData(), bytes.size()); }
  // Cuts the file back to Size bytes (a torn record at its end); a larger Size changes nothing.
  bool truncate(qint64 size);
  // Asks the system to put what was appended on the disk (an append alone survives a crash of the
  // program, not of the machine).
  bool sync();
  void close();

  // The file's size as this appender knows it.
  qint64 size() const { return m_size; }
  const QString& fileName() const { return m_fileName; }
  const QString& errorString() const { return m_error; }

 private:
  bool fail(const QString& reason);

  QString m_fileName;
  int m_handle = -1;
  qint64 m_size = 0;
  QString m_error;
};

// Gives the file From the name To in one step, replacing a file of that name. From must be a
// regular file (a link, folder or device is refused and left alone), and so must To where it
// exists. False with the reason in Error on failure; nothing is changed then.
bool moveFileSafely(const QString& from, const QString& to, QString* error = nullptr);

// ---- reading ----

enum class ReadOutcome {
  Read,     // Data holds the whole file
  Missing,  // there is no such file (or its folder is missing)
  Refused,  // the file is there but was not read: Error says why
};

struct FileContents {
  ReadOutcome outcome = ReadOutcome::Missing;
  QByteArray data;
  QString error;
  // Where Data starts in the file: 0 unless only the file's tail was read.
  qint64 offset = 0;
};

// Reads a whole regular file of at most maxBytes. Nothing is ever waited on: a named pipe, a
// device or a folder in the file's place is refused without being read, and so is a file larger
// than maxBytes (it is not read in part).
FileContents readFileSafely(const QString& fileName, qint64 maxBytes);
// The same for a file that may grow without bound (a journal): a file larger than maxBytes is not
// refused, its last maxBytes are read instead, and Offset says where they start.
FileContents readFileTail(const QString& fileName, qint64 maxBytes);

// ---- text ----

struct DecodedText {
  QString text;
  // Some bytes were not text in the file's encoding; each such sequence became U+FFFD.
  bool damaged = false;
  // The 1-based line of the first of them, when Damaged.
  qsizetype firstDamagedLine = 0;
};

// Text files are UTF-8; a leading byte-order mark of UTF-8, UTF-16 or UTF-32 selects that
// encoding instead and is dropped. Bytes that are not text in the encoding are replaced by U+FFFD,
// never read in another encoding.
DecodedText decodeText(const QByteArray& bytes);

// The lines of a text: a line ends at CR LF, at LF or at a lone CR. A line end at the very end
// of the text does not start another line, so "a\n" is one line and "" none.
QList<QStringView> splitLines(QStringView text);
