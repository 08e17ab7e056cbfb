#pragma once

#include <QString>
#include <QStringView>

#include "app/paper/paper_model.h"
#include "foundation/safe_file.h"

// What a journal held when it was read back.
struct PaperJournalContents {
  PaperLines lines;
  // Bytes of the file that end in a whole line; what follows them is a line torn by a crash and
  // is cut off before anything more is appended.
  qint64 wholeBytes = 0;
  // Lines that could not be read (a torn last line, a damaged one) and were left out.
  qsizetype droppedLines = 0;
  // Only the newest part of a very long journal was read.
  bool shortened = false;
  // Why the journal could not be read at all; empty when it was read or is not there.
  QString error;
};

// The kept paper trail: every line of the roll, appended to a file as it is written, so that
// the next start can show the tape again.
//
// The file ("paperjournal.txt" in the program's data folder) is only ever appended to and cut,
// never rewritten in place, so a crash or a kill loses at most the line being written. Each
// line of it is the line's time stamp in seconds since 1970 (UTC), a tab and the line's text
// in UTF-8, with backslash, tab, carriage return and line feed written as \\, \t, \r and \n; a
// first line starting with "#" names the format. A line that does not end in a line feed was
// torn by a crash: it is left out on reading and cut off before the next append.
//
// Starting a new journal keeps the old one as "paperjournal.1.txt", replacing an older one.
class PaperJournal {
 public:
  // $XDG_DATA_HOME/AbaconPro (the generic data location of the platform).
  static QString defaultFolder();
  // The newest bytes of a journal that are read back; an older part of a longer one is left out.
  static constexpr qint64 maxReadBytes = qint64(256) << 20;

  explicit PaperJournal(const QString& folder);
  ~PaperJournal() { close(); }
  PaperJournal(const PaperJournal&) = delete;
  PaperJournal& operator=(const PaperJournal&) = delete;

  QString fileName() const;
  QString backupFileName() const;

  // The lines kept so far.
  PaperJournalContents read() const;

  // Opens the journal for appending, making the folder (with its parents) and the file as
  // needed. wholeBytes from read() cuts off a torn last line first; -1 keeps the file as it is.
  bool open(qint64 wholeBytes = -1);
  bool isOpen() const { return m_file.isOpen(); }
  void close();
  // One line, handed to the system at once.
  bool append(quint32 time, QStringView text);
  // Closes the journal, keeps it as the backup, and opens an empty one.
  bool startNew();
  // Puts what was appended on the disk.
  bool sync() { return !isOpen() || m_file.sync(); }

  QString errorString() const { return m_error; }

  // One line of the file for a line of the roll, line feed included; and back (false for a line
  // that is not one of them).
  static QByteArray encodeLine(quint32 time, QStringView text);
  static bool decodeLine(QStringView Line, PaperLines& into);

 private:
  bool fail(const QString& reason);

  QString m_folder;
  SafeFileAppender m_file;
  QString m_error;
};
