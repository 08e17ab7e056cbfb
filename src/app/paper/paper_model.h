#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringView>
#include <vector>

// Lines in bulk, as a journal reads them back: the texts back to back, the end offset of each
// line in Text, and the time each was written (see PaperModel::timeOf).
struct PaperLines {
  std::vector<char16_t> Text;
  std::vector<qsizetype> Ends;
  std::vector<quint32> Times;

  qsizetype count() const { return static_cast<qsizetype>(Ends.size()); }
  void add(QStringView Line, quint32 Time);
};

// The lines of the paper roll, oldest first, as a list model for the paper view.
//
// The roll can grow to millions of lines in a long session, so the texts are kept in one
// UTF-16 buffer with the end offset of every line beside it and the time it was written (about
// 12 bytes a line besides the text itself) rather than one heap string per line.
//
// Time stamps are whole seconds since 1970 (UTC) in 32 bits, which lasts until 2106; 0 means no
// time (the blank lines of a cleared roll). The tool tip of a line (Qt::ToolTipRole) shows it.
//
// Blank-line filling: clear(N) leaves N empty lines. addLine() first drops the first line when
// it is empty, so a cleared roll fills from the bottom and keeps N lines until the blanks are
// used up; after that it grows without limit. Appending is amortised O(1) and announces itself
// with one rowsInserted (preceded by one rowsRemoved while a leading blank is dropped); clear()
// is a model reset.
class PaperModel : public QAbstractListModel {
 public:
  explicit PaperModel(QObject* Parent = nullptr);

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

  qsizetype count() const { return static_cast<qsizetype>(FEnds.size()) - FHead; }
  // Row 0 is the oldest line; the view is valid until the roll next changes.
  QStringView lineView(qsizetype Row) const;
  QString line(qsizetype Row) const { return lineView(Row).toString(); }
  // When the line was written; 0 when it has no time.
  quint32 timeOf(qsizetype Row) const;

  void addLine(QStringView Text, quint32 Time = 0);
  // Appends many lines at once, announced as one insertion (a blank first line is not dropped
  // for each of them, only once, as for one line).
  void addLines(const PaperLines& Lines);
  // Empties the roll and leaves BlankLines empty lines in it (none for zero or less).
  void clear(int BlankLines);

  // Every line followed by a carriage return and a line feed, empty lines included.
  QString text() const;

  // Bytes the roll holds on the heap for its texts and offsets (capacity, not size).
  qsizetype memoryUsage() const;

 private:
  qsizetype startOf(qsizetype Physical) const { return Physical == 0 ? 0 : FEnds[Physical - 1]; }
  // Drops empty lines from the front, at most Most of them.
  void dropLeadingBlanks(qsizetype Most);

  std::vector<char16_t> FText;   // the texts of all lines, back to back
  std::vector<qsizetype> FEnds;  // end offset in FText of each physical line
  std::vector<quint32> FTimes;   // time stamp of each physical line
  // Physical index of row 0. Only empty lines are ever dropped from the front, so every
  // physical line before it is empty and FText holds no dead characters.
  qsizetype FHead = 0;
};
