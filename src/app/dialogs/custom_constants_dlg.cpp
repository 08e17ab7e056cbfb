/*
 * A dialog that edits "name=value" entries as a two-column grid of names and values and writes
 * them back to the preferences and their file. ConstantNameDelegate edits the name cells: it
 * records the editor it opened and raises a flag when a commit is refused. ConstantsGrid uses that
 * recorded editor to commit or drop an open edit on demand. acceptFields and done read and reset
 * the flag, so a name refused as Done is pressed keeps the dialog open. showCustomConstantsDialog
 * fills the form from Preferences.customConstants, runs it and saves the result, asking first when
 * the file was not read at start.
 */
#include "custom_constants_dlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "dialog_support.h"
#include "msg_dlg.h"

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
// The grid's fixed height in updateLayout is worked out from this many rows.
constexpr int VisibleEntries = 10;
// GridTop and BottomSpace are the layout's top and bottom margins and also go into the dialog's
// fixed height, so the two uses must stay equal.
constexpr int GridTop = 8;
constexpr int BottomSpace = 20;

// The item is handed straight to setItem, and the grid owns it from then on.
QTableWidgetItem* textItem(const QString& text) { return new QTableWidgetItem(text); }

}  // namespace

// The name cells: "=" cannot be typed, and a name that is empty or already taken is refused
// when the edit ends (the cell keeps its old name).
class ConstantNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The validator rejects "=" as it is typed. The editor is remembered so the grid can reach an
  // edit that is still open.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^=]*")), editor));
    m_editor = editor;
    return editor;
  }

  // The pointer is cleared only when it is the editor being destroyed, so an older editor going
  // away leaves a newer one reachable.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (editor == m_editor) m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  // On a refusal the model is not touched, so the cell keeps its old name. The flag is set for
  // acceptFields to read, and the reason shows in a tooltip just below the editor.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QString name = static_cast<QLineEdit*>(editor)->text().trimmed();
    const QString refusal = check(*model, index, name);
    if (!refusal.isEmpty()) {
      m_refused = true;
      QApplication::beep();
      QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), refusal, editor);
      return;
    }
    model->setData(index, name, Qt::EditRole);
  }

  QWidget* editor() const { return m_editor; }
  // True once since the last call when an edit was refused.
  bool takeRefusal() { return std::exchange(m_refused, false); }

 private:
  // The checks run in order: empty, then "=", then an unchanged name (accepted at once), then a
  // case-insensitive match against every other row. With rows "Alpha" and "beta", renaming row 0
  // to "BETA" is refused, while renaming row 1 to "Beta" passes, because its own row is skipped.
  static QString check(const QAbstractItemModel& model, const QModelIndex& index, const QString& name) {
    if (name.isEmpty()) return QStringLiteral("A constant needs a name.");
    if (name.contains(u'=')) return QStringLiteral("A name cannot hold an equals sign.");
    if (name == model.data(index).toString()) return {};
    for (int row = 0; row < model.rowCount(); ++row)
      if (row != index.row() &&
          model.data(model.index(row, NameColumn)).toString().compare(name, Qt::CaseInsensitive) == 0)
        return QStringLiteral("There is a constant of that name already.");
    return {};
  }

  // The delegate's overrides are const, so the state they update must be mutable.
  mutable QPointer<QWidget> m_editor;
  mutable bool m_refused = false;
};

// The grid, able to finish the edit in progress on demand.
class ConstantsGrid : public QTableWidget {
 public:
  // The grid starts with no rows and two columns; setConstants sets the row count.
  ConstantsGrid(ConstantNameDelegate* names, QWidget* parent) : QTableWidget(0, 2, parent), m_names(names) {}

  // commitData runs the delegate's setModelData, which may refuse the name; the editor is closed
  // either way.
  void finishEdit() {
    if (QWidget* editor = m_names->editor()) {
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }

  // Nothing is committed, so the text typed into the open editor is thrown away.
  void dropEdit() {
    if (QWidget* editor = m_names->editor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }

 private:
  ConstantNameDelegate* m_names;
};

CustomConstantsForm::CustomConstantsForm(QWidget* parent) : ToolForm(parent, helpTopicNumber) {
  setObjectName(QStringLiteral("CustomConstantsForm"));
  setWindowTitle(QStringLiteral("Define Custom Constants"));
  exitBtn()->setText(QStringLiteral("Done"));
  setHint(exitBtn(), QString());

  m_nameDelegate = new ConstantNameDelegate(this);
  m_grid = new ConstantsGrid(m_nameDelegate, mainPanel());
  m_grid->setObjectName(QStringLiteral("ConstantsGrid"));
  m_grid->setHorizontalHeaderLabels({QStringLiteral("Name of Constant"), QStringLiteral("Value")});
  m_grid->setItemDelegateForColumn(NameColumn, m_nameDelegate);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
  m_grid->horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
  m_grid->horizontalHeader()->setHighlightSections(false);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // AnyKeyPressed lets typing over a selected cell start an edit at once.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  m_grid->setTabKeyNavigation(true);

  auto* layout = new QVBoxLayout(mainPanel());
  layout->setContentsMargins(8, GridTop, 8, BottomSpace);
  layout->addWidget(m_grid);

  // The form starts with the defaults until setConstants is given the real list.
  setConstants(defaultCustomConstants());
}

CustomConstantsForm::~CustomConstantsForm() = default;

QTableWidget* CustomConstantsForm::grid() const { return m_grid; }

// Clearing the rows first discards every old item. Each entry is split at its first "=": "a=b=c"
// gives name "a" and value "b=c", and an entry with no "=" becomes a name with an empty value.
void CustomConstantsForm::setConstants(const QStringList& constants) {
  m_grid->setRowCount(0);
  m_grid->setRowCount(static_cast<int>(constants.size()));
  for (int row = 0; row < constants.size(); ++row) {
    const QString& entry = constants[row];
    const qsizetype equals = entry.indexOf(u'=');
    m_grid->setItem(row, NameColumn, textItem(equals < 0 ? entry : entry.left(equals)));
    m_grid->setItem(row, ValueColumn, textItem(equals < 0 ? QString() : entry.mid(equals + 1)));
  }
  if (!constants.isEmpty()) m_grid->setCurrentCell(0, NameColumn);
}

// A missing cell counts as empty text, so a row with neither name nor value joins to "=", which is
// written back as an empty entry.
QStringList CustomConstantsForm::constants() const {
  QStringList entries;
  for (int row = 0; row < m_grid->rowCount(); ++row) {
    const QTableWidgetItem* name = m_grid->item(row, NameColumn);
    const QTableWidgetItem* value = m_grid->item(row, ValueColumn);
    const QString entry = (name ? name->text() : QString()) + u'=' + (value ? value->text() : QString());
    // A blank line of the file stays a blank line, so the entries after it keep their places.
    entries << (entry == u"=" ? QString() : entry);
  }
  return entries;
}

void CustomConstantsForm::clearBtnClick() {
  // The open edit is committed and closed before the rows are replaced.
  m_grid->finishEdit();
  setConstants(defaultCustomConstants());
}

void CustomConstantsForm::updateLayout() {
  // Ten entries and the title row show without scrolling; the rows follow the font.
  const int rowHeight = m_grid->fontMetrics().height() + 8;
  // The minimum section size is set too, so rows cannot shrink below the font-based height.
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
  const int gridHeight =
      m_grid->horizontalHeader()->sizeHint().height() + VisibleEntries * rowHeight + 2 * m_grid->frameWidth();
  m_grid->setFixedHeight(gridHeight);
  m_grid->setColumnWidth(NameColumn, m_grid->fontMetrics().horizontalAdvance(u'M') * 14);
  m_grid->setMinimumWidth(m_grid->fontMetrics().horizontalAdvance(u'M') * 30);

  // Activating the layout first lets sizeHint reflect the grid's new fixed size. The dialog's
  // height then adds the same margins the layout uses.
  layout()->activate();
  const int width = qMax(sizeHint().width(), toolBar()->sizeHint().width());
  setFixedSize(width, toolBar()->sizeHint().height() + GridTop + gridHeight + BottomSpace);
}

void CustomConstantsForm::done(int result) {
  // Only a refusal while closing keeps the dialog open; on Cancel the edit is simply dropped.
  m_nameDelegate->takeRefusal();
  // On any result other than Accepted, an open editor is closed without committing its text.
  if (result != QDialog::Accepted) m_grid->dropEdit();
  ToolForm::done(result);
}

bool CustomConstantsForm::acceptFields() {
  // Any refusal raised by this commit is read on the next line.
  m_grid->finishEdit();
  // A name refused as the edit ended stays to be put right; the dialog does not close on it.
  return !m_nameDelegate->takeRefusal();
}

QStringList defaultCustomConstants() {
  QStringList defaults;
  // The defaults are built by padding an empty list.
  padCustomConstants(defaults);
  return defaults;
}

bool showCustomConstantsDialog(QWidget* parent) {
  CustomConstantsForm form(parent);
  form.setConstants(Preferences.customConstants);
  // On Cancel, Preferences is left as it was.
  if (!form.execute()) return false;

  // The list takes the new entries before the file is written, so a declined confirmation or a
  // failed write still leaves them in memory.
  Preferences.customConstants = form.constants();
  const QString fileName = Preferences.dataDir + GeneralDM::customConstantsFileName;
  // The messages below are rich text (they use <br> and <b>), so the file name and the reason are
  // HTML-escaped.
  const QString shownName = fileName.toHtmlEscaped();
  // The file was not read at start, so the grid did not show what it holds: it is replaced only
  // when the user says so.
  if (!Preferences.customConstantsRefusal.isEmpty() &&
      !confirmMsgWithHeader(
          QStringLiteral("File Not Read"),
          QStringLiteral("The custom constants file<br><b>%1</b><br>was not read at start: %2."
                         "<br>Replace it with these constants?")
              .arg(shownName, Preferences.customConstantsRefusal.toHtmlEscaped()),
          parent))
    return true;
  QString error;
  // The refusal is cleared only after a successful write, so later saves keep asking for
  // confirmation until the file has been replaced.
  if (writeCustomConstants(fileName, Preferences.customConstants, &error))
    Preferences.customConstantsRefusal.clear();
  else
    warningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The custom constants could not be saved in<br><b>%1</b><br>%2")
                             .arg(shownName, error.toHtmlEscaped()),
                         parent);
  // Done returns true even when the user declined the replacement or the write failed.
  return true;
}
