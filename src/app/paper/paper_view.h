#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

// The look of the roll, as the preferences give it.
struct PaperLook {
  QColor Background;  // invalid: the palette's own
  QColor TextColour;  // invalid: the palette's own
  QFont Font;

  // From Preferences: PaperColour, PaperFontColour, PaperFontName and PaperFontSize.
  static PaperLook FromPreferences();
};

// One line is the font's character height (its em height in pixels, 13 for a 10-point font
// on a 96-dpi screen) and half of it again, rounded down: 19 for 13.
int PaperLineHeight(int CharHeight);
// The list shows Lines lines and half a line more, so the roll reads as paper running on.
int PaperListHeight(int LineHeight, int Lines);
// The character height of a font on the screen.
int PaperCharHeight(const QFont& Font);

// Draws one line right-aligned like a printed tape: the text ends 2 pixels left of the
// line's right edge, at its top, on the list's background or the selection colour.
class PaperDelegate : public QStyledItemDelegate {
 public:
  explicit PaperDelegate(QObject* Parent = nullptr) : QStyledItemDelegate(Parent) {}

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

  int lineHeight() const { return FLineHeight; }
  void setLineHeight(int Value);

 private:
  int FLineHeight = 19;
};

// The roll on screen (objectName "LB"): one selectable line at a time, every line the same
// height, scrolled a whole line at a time like a list box; at the end of the roll the newest
// line is the last whole line shown.
//
// A view of its own rather than a QListView: QListView lays out every row again on each
// inserted row, which at a million lines costs tens of milliseconds per key. Here the row of
// a pixel is a division, so adding, painting and scrolling cost the same for any length.
//
// The view never takes the keyboard focus: the calculator's keys belong to the main window.
// Clicking selects a line; a double-click emits doubleClicked, which the panel turns into a
// transfer.
class PaperView : public QAbstractItemView {
 public:
  explicit PaperView(QWidget* Parent = nullptr);

  PaperDelegate& delegate() const { return *FDelegate; }

  // Colours and font; the line height follows the font (PaperLineHeight).
  void applyLook(const PaperLook& Look);
  int lineHeight() const { return FDelegate->lineHeight(); }

  // The selected row, or -1.
  int selectedRow() const;
  // Selects the row and scrolls it into view.
  void selectRow(int Row);
  // The row shown at the top.
  int topRow() const;

  void setModel(QAbstractItemModel* Model) override;
  QRect visualRect(const QModelIndex& Index) const override;
  void scrollTo(const QModelIndex& Index, ScrollHint Hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& Point) const override;

 protected:
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) override;
  QRegion visualRegionForSelection(const QItemSelection& Selection) const override;
  void updateGeometries() override;
  void rowsInserted(const QModelIndex& Parent, int Start, int End) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void paintEvent(QPaintEvent* Event) override;

 private:
  int rowCount() const;
  // Lines that fit whole in the viewport (at least one).
  int wholeLines() const;
  void rowsChanged();

  PaperDelegate* FDelegate;
};
