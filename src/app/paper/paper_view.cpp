/*
 * Draws the roll as a list of equal-height lines, where the row under a pixel is topRow plus the
 * pixel's y divided by lineHeight. The vertical scroll bar counts rows, not pixels: its value is
 * the top row, and its maximum leaves the last page of lines in view. PaperDelegate holds the line
 * height and paints each line; applyLook sets that height from the font, and every geometry method
 * reads it through lineHeight. Removed rows, resets, layout changes and inserted rows all lead to
 * rowsChanged, which resets the scroll range and repaints.
 */
#include "app/paper/paper_view.h"

#include <QFontInfo>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/data/preferences.h"
#include "controls/colors.h"

// A font size of 0 or less becomes 1 point.
PaperLook PaperLook::fromPreferences() {
  PaperLook look;
  look.background = colorToQColor(Preferences.paperColour);
  look.textColour = colorToQColor(Preferences.paperFontColour);
  look.font = QFont(Preferences.paperFontName);
  look.font.setPointSize(std::max(Preferences.paperFontSize, 1));
  return look;
}

// Integer division rounds the half down: 16 gives 16 + 8 = 24, 15 gives 15 + 7 = 22.
int paperLineHeight(int charHeight) { return charHeight + charHeight / 2; }

// Example: 19-pixel lines and 10 lines give 190 + 9 = 199 pixels; a negative count is taken as 0,
// which leaves half a line.
int paperListHeight(int lineHeight, int lines) { return lineHeight * std::max(lines, 0) + lineHeight / 2; }

// At least 1, so the line height built from it never reaches 0.
int paperCharHeight(const QFont& font) { return std::max(QFontInfo(font).pixelSize(), 1); }

// The colours come from the option's palette, which paintEvent fills from the view's palette as
// set by applyLook; save and restore keep one row's pen and font from carrying over to the next.
void PaperDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->save();
  painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  painter->drawText(option.rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                    index.data().toString());
  painter->restore();
}

// Every row gets the same height, whatever its text.
QSize PaperDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), m_lineHeight};
}

// At least 1 pixel, because the view divides by the line height to find rows.
void PaperDelegate::setLineHeight(int value) {
  value = std::max(value, 1);
  if (value == m_lineHeight) return;
  m_lineHeight = value;
  // The view caches the one size of its uniform items; this makes it lay them out again.
  emit sizeHintChanged(QModelIndex());
}

// The delegate is a child of the view, so it is deleted with it. NoFocus keeps the keys with the
// main window, and ScrollPerItem matches a scroll bar counted in rows.
PaperView::PaperView(QWidget* parent) : QAbstractItemView(parent), m_delegate(new PaperDelegate(this)) {
  setObjectName(QStringLiteral("LB"));
  setItemDelegate(m_delegate);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
}

// Only the Active and Inactive groups change, and an invalid colour keeps the palette's own; the
// line height is set again from the new font.
void PaperView::applyLook(const PaperLook& look) {
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    if (look.background.isValid()) colours.setColor(group, QPalette::Base, look.background);
    if (look.textColour.isValid()) colours.setColor(group, QPalette::Text, look.textColour);
  }
  setPalette(colours);
  setFont(look.font);
  m_delegate->setLineHeight(paperLineHeight(paperCharHeight(look.font)));
}

// SingleSelection leaves at most one selected row.
int PaperView::selectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// A row that has no index, such as -1 or one past the end, does nothing.
void PaperView::selectRow(int row) {
  if (!model() || !selectionModel()) return;
  const QModelIndex index = model()->index(row, 0, rootIndex());
  if (!index.isValid()) return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

// The scroll bar's value is a row number, since updateGeometries sets its range and steps in rows.
int PaperView::topRow() const { return verticalScrollBar()->value(); }

void PaperView::setModel(QAbstractItemModel* newModel) {
  // The old model is disconnected first so its signals no longer reach rowsChanged.
  if (model()) disconnect(model(), nullptr, this, nullptr);
  QAbstractItemView::setModel(newModel);
  if (!newModel) return;
  // Inserted rows arrive through rowsInserted; the rest only change the scroll range.
  connect(newModel, &QAbstractItemModel::rowsRemoved, this, &PaperView::rowsChanged);
  connect(newModel, &QAbstractItemModel::modelReset, this, &PaperView::rowsChanged);
  connect(newModel, &QAbstractItemModel::layoutChanged, this, &PaperView::rowsChanged);
}

int PaperView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// Example: a 200-pixel viewport with 19-pixel lines holds 10 whole lines; a viewport smaller than
// one line still counts as 1.
int PaperView::wholeLines() const { return std::max(viewport()->height() / lineHeight(), 1); }

QRect PaperView::visualRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  // Rows above the top row get a negative y.
  return {0, (index.row() - topRow()) * lineHeight(), viewport()->width(), lineHeight()};
}

// QScrollBar::setValue clamps the new top to the scroll range, so the hints may ask for a top
// below 0 or past the end.
void PaperView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int lines = wholeLines();
  int top = topRow();
  switch (hint) {
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - lines + 1; break;
    case PositionAtCenter: top = row - lines / 2; break;
    // Example: 10 lines shown from row 0 and row 15 asked for gives top 6, so row 15 is the last
    // whole line.
    case EnsureVisible:
      if (row < top)
        top = row;
      else if (row >= top + lines)
        top = row - lines + 1;
      break;
  }
  verticalScrollBar()->setValue(top);
}

// The x coordinate is ignored; a point below the last row gives an invalid index.
QModelIndex PaperView::indexAt(const QPoint& point) const {
  if (!model() || point.y() < 0) return {};
  const int row = topRow() + point.y() / lineHeight();
  return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// With no current row the move starts from the last row, and the result is clamped: row 2 with 10
// lines and Page Up goes to -8, then 0.
QModelIndex PaperView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  if (!model() || rowCount() == 0) return {};
  const int current = currentIndex().isValid() ? currentIndex().row() : rowCount() - 1;
  int row = current;
  switch (action) {
    case MoveUp:
    case MovePrevious: row = current - 1; break;
    case MoveDown:
    case MoveNext: row = current + 1; break;
    case MovePageUp: row = current - wholeLines(); break;
    case MovePageDown: row = current + wholeLines(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rowCount() - 1; break;
    default: break;
  }
  return model()->index(std::clamp(row, 0, rowCount() - 1), 0, rootIndex());
}

// The base class works in pixels, so the top row is turned into a pixel offset.
int PaperView::verticalOffset() const { return topRow() * lineHeight(); }

void PaperView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags Command) {
  if (!model() || rowCount() == 0) return;
  const QRect normal = rect.normalized();
  // The rectangle's top and bottom become a row range, clamped to the roll, with last never above
  // first.
  const int first = std::clamp(topRow() + normal.top() / lineHeight(), 0, rowCount() - 1);
  const int last = std::clamp(topRow() + normal.bottom() / lineHeight(), first, rowCount() - 1);
  selectionModel()->select(
      QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())), Command);
}

QRegion PaperView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& Range : selection) {
    const int first = std::max(Range.top(), topRow());
    // topRow plus wholeLines also takes in the partly shown line below the last whole one.
    const int last = std::min(Range.bottom(), topRow() + wholeLines());
    if (first <= last)
      region +=
          QRect(0, (first - topRow()) * lineHeight(), viewport()->width(), (last - first + 1) * lineHeight());
  }
  return region;
}

void PaperView::updateGeometries() {
  const int lines = wholeLines();
  // Example: 100 rows and 10 whole lines give a range of 0 to 90, so at the end row 99 is the last
  // whole line.
  verticalScrollBar()->setRange(0, std::max(rowCount() - lines, 0));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(lines);
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
}

void PaperView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // The base class does its own bookkeeping for the new rows before the range and the picture are
  // brought up to date.
  QAbstractItemView::rowsInserted(parent, start, end);
  rowsChanged();
}

void PaperView::rowsChanged() {
  updateGeometries();
  viewport()->update();
}

// Nothing is shifted by pixels; rows are drawn from topRow, so the whole viewport is repainted.
void PaperView::scrollContentsBy(int, int) { viewport()->update(); }

void PaperView::paintEvent(QPaintEvent* event) {
  if (!model()) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int height = lineHeight();
  // Only rows that cross the damaged rectangle are painted; last is clamped to the final row, so
  // the space below the roll keeps the background.
  const int first = topRow() + event->rect().top() / height;
  const int last = std::min(topRow() + event->rect().bottom() / height, rowCount() - 1);
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    option.rect = QRect(0, (row - topRow()) * height, viewport()->width(), height);
    // The state is set again for each row, so one row's selection does not carry over to the next.
    option.state = QStyle::State_Enabled;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    m_delegate->paint(&painter, option, index);
  }
}
