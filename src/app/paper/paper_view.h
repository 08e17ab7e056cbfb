#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

// The look of the roll, as the preferences give it.
struct PaperLook {
  QColor background;  // invalid: the palette's own
  QColor textColour;  // invalid: the palette's own
  QFont font;

  // From Preferences: paperColour, paperFontColour, paperFontName and paperFontSize.
  static PaperLook fromPreferences();
};

// One line is the font's character height (its em height in pixels, 13 for a 10-point font
// on a 96-dpi screen) and half of it again, rounded down: 19 for 13.
int paperLineHeight(int charHeight);
// The list shows Lines lines and half a line more, so the roll reads as paper running on.
int paperListHeight(int lineHeight, int lines);
// The character height of a font on the screen.
int paperCharHeight(const QFont& font);

// Draws one line right-aligned like a printed tape: the text ends 2 pixels left of the
// line's right edge, at its top, on the list's background or the selection colour.
class PaperDelegate : public QStyledItemDelegate {
 public:
  explicit PaperDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  int lineHeight() const { return m_lineHeight; }
  void setLineHeight(int value);

 private:
  int m_lineHeight = 19;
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
  explicit PaperView(QWidget* parent = nullptr);

  PaperDelegate& delegate() const { return *m_delegate; }

  // Colours and font; the line height follows the font (paperLineHeight).
  void applyLook(const PaperLook& look);
  int lineHeight() const { return m_delegate->lineHeight(); }

  // The selected row, or -1.
  int selectedRow() const;
  // Selects the row and scrolls it into view.
  void selectRow(int row);
  // The row shown at the top.
  int topRow() const;

  void setModel(QAbstractItemModel* model) override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags Command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int rowCount() const;
  // Lines that fit whole in the viewport (at least one).
  int wholeLines() const;
  void rowsChanged();

  PaperDelegate* m_delegate;
};
