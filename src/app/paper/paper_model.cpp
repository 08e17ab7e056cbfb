/*
 * Keeps the roll's lines in three parallel vectors: all texts back to back in m_text, each line's
 * end offset in m_ends and its time in m_times. A row is turned into a physical index by adding
 * m_head, which moves forward when leading blank lines are dropped. PaperLines uses the same
 * layout starting from offset 0, so addLines can copy a whole batch and only shift its end
 * offsets.
 */
#include "app/paper/paper_model.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Dropped front lines are only erased from the offsets once they outnumber the live ones and
// this floor, which keeps the erase amortised O(1) per dropped line.
constexpr qsizetype CompactFloor = 1024;

}  // namespace

// Each end offset is the buffer's size after the text is added, so line i starts where line i-1
// ends, and the first line starts at 0.
void PaperLines::add(QStringView Line, quint32 time) {
  text.insert(text.end(), Line.utf16(), Line.utf16() + Line.size());
  ends.push_back(static_cast<qsizetype>(text.size()));
  times.push_back(time);
}

PaperModel::PaperModel(QObject* parent) : QAbstractListModel(parent) {}

int PaperModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(count());
}

QVariant PaperModel::data(const QModelIndex& index, int role) const {
  // A row past the end returns an empty variant rather than reading outside the vectors.
  if (!index.isValid() || index.row() >= count()) return {};
  if (role == Qt::DisplayRole) return line(index.row());
  if (role == Qt::ToolTipRole) {
    const quint32 time = timeOf(index.row());
    // A time of 0 means the line has no time, so it gets no tool tip.
    if (time == 0) return {};
    return QStringLiteral("Written %1")
        .arg(QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return {};
}

quint32 PaperModel::timeOf(qsizetype row) const {
  if (row < 0 || row >= count()) return 0;
  return m_times[static_cast<size_t>(m_head + row)];
}

QStringView PaperModel::lineView(qsizetype row) const {
  if (row < 0 || row >= count()) return {};
  // The row is shifted by m_head because dropped blank lines stay in m_ends and m_times until a
  // compaction removes them.
  const qsizetype physical = m_head + row;
  const qsizetype start = startOf(physical);
  return QStringView(m_text.data() + start, m_ends[physical] - start);
}

void PaperModel::dropLeadingBlanks(qsizetype most) {
  qsizetype blanks = 0;
  while (blanks < most && blanks < count() && lineView(blanks).isEmpty()) ++blanks;
  if (blanks == 0) return;
  beginRemoveRows(QModelIndex(), 0, static_cast<int>(blanks - 1));
  m_head += blanks;
  // Only the offsets and times are erased, because every dropped line was empty and left no
  // characters in m_text. For example, with m_head at 1024 and 1000 live rows, both vectors lose
  // their first 1024 entries.
  if (m_head >= CompactFloor && m_head > count()) {
    m_ends.erase(m_ends.begin(), m_ends.begin() + m_head);
    m_times.erase(m_times.begin(), m_times.begin() + m_head);
    m_head = 0;
  }
  endRemoveRows();
}

void PaperModel::addLine(QStringView text, quint32 time) {
  // Dropping one leading blank before appending keeps a cleared roll at its length while it fills
  // from the bottom.
  dropLeadingBlanks(1);
  const int row = static_cast<int>(count());
  beginInsertRows(QModelIndex(), row, row);
  m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
  m_ends.push_back(static_cast<qsizetype>(m_text.size()));
  m_times.push_back(time);
  endInsertRows();
}

void PaperModel::addLines(const PaperLines& lines) {
  if (lines.count() == 0) return;
  // Up to as many leading blanks are dropped as there are new lines. After clear(5), adding 3
  // lines drops 3 blanks, so the roll still has 5 rows.
  dropLeadingBlanks(lines.count());
  const int row = static_cast<int>(count());
  beginInsertRows(QModelIndex(), row, static_cast<int>(row + lines.count() - 1));
  // Offsets in the batch count from 0, so each one is moved by the current text length. A buffer
  // of 10 characters and batch ends {3, 5} give 13 and 15.
  const qsizetype base = static_cast<qsizetype>(m_text.size());
  m_text.insert(m_text.end(), lines.text.begin(), lines.text.end());
  m_ends.reserve(m_ends.size() + lines.ends.size());
  for (const qsizetype end : lines.ends) m_ends.push_back(base + end);
  m_times.insert(m_times.end(), lines.times.begin(), lines.times.end());
  endInsertRows();
}

void PaperModel::clear(int blankLines) {
  beginResetModel();
  // Swapping with fresh vectors gives the memory of a long roll back.
  std::vector<char16_t>().swap(m_text);
  std::vector<qsizetype>().swap(m_ends);
  std::vector<quint32>().swap(m_times);
  m_head = 0;
  // Every blank line has end offset 0 in the empty buffer and time 0, which means no time.
  m_ends.assign(static_cast<size_t>(std::max(blankLines, 0)), 0);
  m_times.assign(m_ends.size(), 0);
  endResetModel();
}

QString PaperModel::text() const {
  QString result;
  // The two extra characters per line are for the carriage return and line feed added after each
  // line.
  result.reserve(static_cast<qsizetype>(m_text.size()) + 2 * count());
  for (qsizetype row = 0; row < count(); ++row) {
    result.append(lineView(row));
    result.append(u"\r\n");
  }
  return result;
}

qsizetype PaperModel::memoryUsage() const {
  return static_cast<qsizetype>(m_text.capacity() * sizeof(char16_t) + m_ends.capacity() * sizeof(qsizetype) +
                                m_times.capacity() * sizeof(quint32));
}
