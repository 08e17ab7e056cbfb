#include "app/paper/paper_model.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Dropped front lines are only erased from the offsets once they outnumber the live ones and
// this floor, which keeps the erase amortised O(1) per dropped line.
constexpr qsizetype CompactFloor = 1024;

}  // namespace

void PaperLines::add(QStringView Line, quint32 Time) {
  Text.insert(Text.end(), Line.utf16(), Line.utf16() + Line.size());
  Ends.push_back(static_cast<qsizetype>(Text.size()));
  Times.push_back(Time);
}

PaperModel::PaperModel(QObject* Parent) : QAbstractListModel(Parent) {}

int PaperModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(count());
}

QVariant PaperModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= count()) return {};
  if (Role == Qt::DisplayRole) return line(Index.row());
  if (Role == Qt::ToolTipRole) {
    const quint32 Time = timeOf(Index.row());
    if (Time == 0) return {};
    return QStringLiteral("Written %1")
        .arg(QDateTime::fromSecsSinceEpoch(Time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return {};
}

quint32 PaperModel::timeOf(qsizetype Row) const {
  if (Row < 0 || Row >= count()) return 0;
  return FTimes[static_cast<size_t>(FHead + Row)];
}

QStringView PaperModel::lineView(qsizetype Row) const {
  if (Row < 0 || Row >= count()) return {};
  const qsizetype Physical = FHead + Row;
  const qsizetype Start = startOf(Physical);
  return QStringView(FText.data() + Start, FEnds[Physical] - Start);
}

void PaperModel::dropLeadingBlanks(qsizetype Most) {
  qsizetype Blanks = 0;
  while (Blanks < Most && Blanks < count() && lineView(Blanks).isEmpty()) ++Blanks;
  if (Blanks == 0) return;
  beginRemoveRows(QModelIndex(), 0, static_cast<int>(Blanks - 1));
  FHead += Blanks;
  if (FHead >= CompactFloor && FHead > count()) {
    FEnds.erase(FEnds.begin(), FEnds.begin() + FHead);
    FTimes.erase(FTimes.begin(), FTimes.begin() + FHead);
    FHead = 0;
  }
  endRemoveRows();
}

void PaperModel::addLine(QStringView Text, quint32 Time) {
  dropLeadingBlanks(1);
  const int Row = static_cast<int>(count());
  beginInsertRows(QModelIndex(), Row, Row);
  FText.insert(FText.end(), Text.utf16(), Text.utf16() + Text.size());
  FEnds.push_back(static_cast<qsizetype>(FText.size()));
  FTimes.push_back(Time);
  endInsertRows();
}

void PaperModel::addLines(const PaperLines& Lines) {
  if (Lines.count() == 0) return;
  dropLeadingBlanks(Lines.count());
  const int Row = static_cast<int>(count());
  beginInsertRows(QModelIndex(), Row, static_cast<int>(Row + Lines.count() - 1));
  const qsizetype Base = static_cast<qsizetype>(FText.size());
  FText.insert(FText.end(), Lines.Text.begin(), Lines.Text.end());
  FEnds.reserve(FEnds.size() + Lines.Ends.size());
  for (const qsizetype End : Lines.Ends) FEnds.push_back(Base + End);
  FTimes.insert(FTimes.end(), Lines.Times.begin(), Lines.Times.end());
  endInsertRows();
}

void PaperModel::clear(int BlankLines) {
  beginResetModel();
  // Swapping with fresh vectors gives the memory of a long roll back.
  std::vector<char16_t>().swap(FText);
  std::vector<qsizetype>().swap(FEnds);
  std::vector<quint32>().swap(FTimes);
  FHead = 0;
  FEnds.assign(static_cast<size_t>(std::max(BlankLines, 0)), 0);
  FTimes.assign(FEnds.size(), 0);
  endResetModel();
}

QString PaperModel::text() const {
  QString Result;
  Result.reserve(static_cast<qsizetype>(FText.size()) + 2 * count());
  for (qsizetype Row = 0; Row < count(); ++Row) {
    Result.append(lineView(Row));
    Result.append(u"\r\n");
  }
  return Result;
}

qsizetype PaperModel::memoryUsage() const {
  return static_cast<qsizetype>(FText.capacity() * sizeof(char16_t) + FEnds.capacity() * sizeof(qsizetype) +
                                FTimes.capacity() * sizeof(quint32));
}
