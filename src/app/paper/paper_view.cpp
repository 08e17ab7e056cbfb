#include "app/paper/paper_view.h"

#include <QFontInfo>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/data/preferences.h"
#include "controls/colors.h"

PaperLook PaperLook::FromPreferences() {
  PaperLook Look;
  Look.Background = ColorToQColor(Preferences.PaperColour);
  Look.TextColour = ColorToQColor(Preferences.PaperFontColour);
  Look.Font = QFont(Preferences.PaperFontName);
  Look.Font.setPointSize(std::max(Preferences.PaperFontSize, 1));
  return Look;
}

int PaperLineHeight(int CharHeight) { return CharHeight + CharHeight / 2; }

int PaperListHeight(int LineHeight, int Lines) { return LineHeight * std::max(Lines, 0) + LineHeight / 2; }

int PaperCharHeight(const QFont& Font) { return std::max(QFontInfo(Font).pixelSize(), 1); }

void PaperDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const {
  const bool Selected = Option.state.testFlag(QStyle::State_Selected);
  Painter->save();
  Painter->fillRect(Option.rect, Selected ? Option.palette.highlight() : Option.palette.base());
  Painter->setPen(Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
  Painter->setFont(Option.font);
  Painter->drawText(Option.rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                    Index.data().toString());
  Painter->restore();
}

QSize PaperDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const {
  return {Option.rect.width(), FLineHeight};
}

void PaperDelegate::setLineHeight(int Value) {
  Value = std::max(Value, 1);
  if (Value == FLineHeight) return;
  FLineHeight = Value;
  // The view caches the one size of its uniform items; this makes it lay them out again.
  emit sizeHintChanged(QModelIndex());
}

PaperView::PaperView(QWidget* Parent) : QAbstractItemView(Parent), FDelegate(new PaperDelegate(this)) {
  setObjectName(QStringLiteral("LB"));
  setItemDelegate(FDelegate);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
}

void PaperView::applyLook(const PaperLook& Look) {
  QPalette Palette = palette();
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
    if (Look.Background.isValid()) Palette.setColor(Group, QPalette::Base, Look.Background);
    if (Look.TextColour.isValid()) Palette.setColor(Group, QPalette::Text, Look.TextColour);
  }
  setPalette(Palette);
  setFont(Look.Font);
  FDelegate->setLineHeight(PaperLineHeight(PaperCharHeight(Look.Font)));
}

int PaperView::selectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList Rows = selectionModel()->selectedRows();
  return Rows.isEmpty() ? -1 : Rows.first().row();
}

void PaperView::selectRow(int Row) {
  if (!model() || !selectionModel()) return;
  const QModelIndex Index = model()->index(Row, 0, rootIndex());
  if (!Index.isValid()) return;
  selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect);
  scrollTo(Index);
}

int PaperView::topRow() const { return verticalScrollBar()->value(); }

void PaperView::setModel(QAbstractItemModel* Model) {
  if (model()) disconnect(model(), nullptr, this, nullptr);
  QAbstractItemView::setModel(Model);
  if (!Model) return;
  // Inserted rows arrive through rowsInserted; the rest only change the scroll range.
  connect(Model, &QAbstractItemModel::rowsRemoved, this, &PaperView::rowsChanged);
  connect(Model, &QAbstractItemModel::modelReset, this, &PaperView::rowsChanged);
  connect(Model, &QAbstractItemModel::layoutChanged, this, &PaperView::rowsChanged);
}

int PaperView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int PaperView::wholeLines() const { return std::max(viewport()->height() / lineHeight(), 1); }

QRect PaperView::visualRect(const QModelIndex& Index) const {
  if (!Index.isValid()) return {};
  return {0, (Index.row() - topRow()) * lineHeight(), viewport()->width(), lineHeight()};
}

void PaperView::scrollTo(const QModelIndex& Index, ScrollHint Hint) {
  if (!Index.isValid()) return;
  const int Row = Index.row();
  const int Lines = wholeLines();
  int Top = topRow();
  switch (Hint) {
    case PositionAtTop: Top = Row; break;
    case PositionAtBottom: Top = Row - Lines + 1; break;
    case PositionAtCenter: Top = Row - Lines / 2; break;
    case EnsureVisible:
      if (Row < Top)
        Top = Row;
      else if (Row >= Top + Lines)
        Top = Row - Lines + 1;
      break;
  }
  verticalScrollBar()->setValue(Top);
}

QModelIndex PaperView::indexAt(const QPoint& Point) const {
  if (!model() || Point.y() < 0) return {};
  const int Row = topRow() + Point.y() / lineHeight();
  return Row < rowCount() ? model()->index(Row, 0, rootIndex()) : QModelIndex();
}

QModelIndex PaperView::moveCursor(CursorAction Action, Qt::KeyboardModifiers) {
  if (!model() || rowCount() == 0) return {};
  const int Current = currentIndex().isValid() ? currentIndex().row() : rowCount() - 1;
  int Row = Current;
  switch (Action) {
    case MoveUp:
    case MovePrevious: Row = Current - 1; break;
    case MoveDown:
    case MoveNext: Row = Current + 1; break;
    case MovePageUp: Row = Current - wholeLines(); break;
    case MovePageDown: Row = Current + wholeLines(); break;
    case MoveHome: Row = 0; break;
    case MoveEnd: Row = rowCount() - 1; break;
    default: break;
  }
  return model()->index(std::clamp(Row, 0, rowCount() - 1), 0, rootIndex());
}

int PaperView::verticalOffset() const { return topRow() * lineHeight(); }

void PaperView::setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) {
  if (!model() || rowCount() == 0) return;
  const QRect Normal = Rect.normalized();
  const int First = std::clamp(topRow() + Normal.top() / lineHeight(), 0, rowCount() - 1);
  const int Last = std::clamp(topRow() + Normal.bottom() / lineHeight(), First, rowCount() - 1);
  selectionModel()->select(
      QItemSelection(model()->index(First, 0, rootIndex()), model()->index(Last, 0, rootIndex())), Command);
}

QRegion PaperView::visualRegionForSelection(const QItemSelection& Selection) const {
  QRegion Region;
  for (const QItemSelectionRange& Range : Selection) {
    const int First = std::max(Range.top(), topRow());
    const int Last = std::min(Range.bottom(), topRow() + wholeLines());
    if (First <= Last)
      Region +=
          QRect(0, (First - topRow()) * lineHeight(), viewport()->width(), (Last - First + 1) * lineHeight());
  }
  return Region;
}

void PaperView::updateGeometries() {
  const int Lines = wholeLines();
  verticalScrollBar()->setRange(0, std::max(rowCount() - Lines, 0));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(Lines);
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
}

void PaperView::rowsInserted(const QModelIndex& Parent, int Start, int End) {
  QAbstractItemView::rowsInserted(Parent, Start, End);
  rowsChanged();
}

void PaperView::rowsChanged() {
  updateGeometries();
  viewport()->update();
}

void PaperView::scrollContentsBy(int, int) { viewport()->update(); }

void PaperView::paintEvent(QPaintEvent* Event) {
  if (!model()) return;
  QPainter Painter(viewport());
  QStyleOptionViewItem Option;
  initViewItemOption(&Option);
  const int Height = lineHeight();
  const int First = topRow() + Event->rect().top() / Height;
  const int Last = std::min(topRow() + Event->rect().bottom() / Height, rowCount() - 1);
  for (int Row = First; Row <= Last; ++Row) {
    const QModelIndex Index = model()->index(Row, 0, rootIndex());
    Option.rect = QRect(0, (Row - topRow()) * Height, viewport()->width(), Height);
    Option.state = QStyle::State_Enabled;
    if (selectionModel() && selectionModel()->isSelected(Index)) Option.state |= QStyle::State_Selected;
    FDelegate->paint(&Painter, Option, Index);
  }
}
