#include "app/paper/paper_model.h"

#include <algorithm>

namespace {

// Dropped front lines are only erased from the offsets once they outnumber the live ones and
// this floor, which keeps the erase amortised O(1) per dropped line.
constexpr qsizetype CompactFloor = 1024;

}  // namespace

PaperModel::PaperModel(QObject* Parent) : QAbstractListModel(Parent) {}

int PaperModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(count());
}

QVariant PaperModel::data(const QModelIndex& Index, int Role) const {
  if (Role != Qt::DisplayRole || !Index.isValid() || Index.row() >= count()) return {};
  return line(Index.row());
}

QStringView PaperModel::lineView(qsizetype Row) const {
  if (Row < 0 || Row >= count()) return {};
  const qsizetype Physical = FHead + Row;
  const qsizetype Start = startOf(Physical);
  return QStringView(FText.data() + Start, FEnds[Physical] - Start);
}

void PaperModel::addLine(QStringView Text) {
  if (count() > 0 && lineView(0).isEmpty()) {
    beginRemoveRows(QModelIndex(), 0, 0);
    ++FHead;
    if (FHead >= CompactFloor && FHead > count()) {
      FEnds.erase(FEnds.begin(), FEnds.begin() + FHead);
      FHead = 0;
    }
    endRemoveRows();
  }
  const int Row = static_cast<int>(count());
  beginInsertRows(QModelIndex(), Row, Row);
  FText.insert(FText.end(), Text.utf16(), Text.utf16() + Text.size());
  FEnds.push_back(static_cast<qsizetype>(FText.size()));
  endInsertRows();
}

void PaperModel::clear(int BlankLines) {
  beginResetModel();
  // Swapping with fresh vectors gives the memory of a long roll back.
  std::vector<char16_t>().swap(FText);
  std::vector<qsizetype>().swap(FEnds);
  FHead = 0;
  FEnds.assign(static_cast<size_t>(std::max(BlankLines, 0)), 0);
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
  return static_cast<qsizetype>(FText.capacity() * sizeof(char16_t) + FEnds.capacity() * sizeof(qsizetype));
}
