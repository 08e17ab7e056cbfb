#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringView>
#include <vector>

// Lines in bulk, as a journal reads them back: the texts back to back, the end offset of each
// line in Text, and the time each was written (see PaperModel::timeOf).
struct PaperLines {
  std::vector<char16_t> text;
  std::vector<qsizetype> ends;
  std::vector<quint32> times;

  qsizetype count() const { return static_cast<qsizetype>(ends.size()); }
  void add(QStringView Line, quint32 time);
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
  explicit PaperModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  qsizetype count() const { return static_cast<qsizetype>(m_ends.size()) - m_head; }
  // Row 0 is the oldest line; the view is valid until the roll next changes.
  QStringView lineView(qsizetype row) const;
  QString line(qsizetype row) const { return lineView(row).toString(); }
  // When the line was written; 0 when it has no time.
  quint32 timeOf(qsizetype row) const;

  void addLine(QStringView text, quint32 time = 0);
  // Appends many lines at once, announced as one insertion (a blank first line is not dropped
  // for each of them, only once, as for one line).
  void addLines(const PaperLines& lines);
  // Empties the roll and leaves blankLines empty lines in it (none for zero or less).
  void clear(int blankLines);

  // Every line followed by a carriage return and a line feed, empty lines included.
  QString text() const;

  // Bytes the roll holds on the heap for its texts and offsets (capacity, not size).
  qsizetype memoryUsage() const;

 private:
  qsizetype startOf(qsizetype physical) const { return physical == 0 ? 0 : m_ends[physical - 1]; }
  // Drops empty lines from the front, at most Most of them.
  void dropLeadingBlanks(qsizetype most);

  std::vector<char16_t> m_text;   // the texts of all lines, back to back
  std::vector<qsizetype> m_ends;  // end offset in m_text of each physical line
  std::vector<quint32> m_times;   // time stamp of each physical line
  // Physical index of row 0. Only empty lines are ever dropped from the front, so every
  // physical line before it is empty and m_text holds no dead characters.
  qsizetype m_head = 0;
};
