#include "app/paper/paper_view.h"

#include <QFontInfo>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

#include "app/preferences.h"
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

PaperView::PaperView(QWidget* Parent) : QListView(Parent), FDelegate(new PaperDelegate(this)) {
  setObjectName(QStringLiteral("LB"));
  setItemDelegate(FDelegate);
  setUniformItemSizes(true);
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
  const QModelIndex Index = model()->index(Row, 0);
  if (!Index.isValid()) return;
  selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect);
  scrollTo(Index, QAbstractItemView::EnsureVisible);
}
