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
#include "constants_menu.h"
#include "dialog_support.h"
#include "msg_dlg.h"

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
constexpr int VisibleEntries = 10;
constexpr int GridTop = 8;
constexpr int BottomSpace = 20;

QTableWidgetItem* TextItem(const QString& Text) { return new QTableWidgetItem(Text); }

}  // namespace

// The name cells: "=" cannot be typed, and a name that is empty or already taken is refused
// when the edit ends (the cell keeps its old name).
class TConstantNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex&) const override {
    auto* Editor = new QLineEdit(Parent);
    Editor->setFrame(false);
    Editor->setFont(Option.font);
    Editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^=]*")), Editor));
    FEditor = Editor;
    return Editor;
  }

  void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override {
    if (Editor == FEditor) FEditor = nullptr;
    QStyledItemDelegate::destroyEditor(Editor, Index);
  }

  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    const QString Name = static_cast<QLineEdit*>(Editor)->text().trimmed();
    const QString Refusal = Check(*Model, Index, Name);
    if (!Refusal.isEmpty()) {
      FRefused = true;
      QApplication::beep();
      QToolTip::showText(Editor->mapToGlobal(QPoint(0, Editor->height())), Refusal, Editor);
      return;
    }
    Model->setData(Index, Name, Qt::EditRole);
  }

  QWidget* Editor() const { return FEditor; }
  // True once since the last call when an edit was refused.
  bool TakeRefusal() { return std::exchange(FRefused, false); }

 private:
  static QString Check(const QAbstractItemModel& Model, const QModelIndex& Index, const QString& Name) {
    if (Name.isEmpty()) return QStringLiteral("A constant needs a name.");
    if (Name.contains(u'=')) return QStringLiteral("A name cannot hold an equals sign.");
    if (Name == Model.data(Index).toString()) return {};
    for (int Row = 0; Row < Model.rowCount(); ++Row)
      if (Row != Index.row() &&
          Model.data(Model.index(Row, NameColumn)).toString().compare(Name, Qt::CaseInsensitive) == 0)
        return QStringLiteral("There is a constant of that name already.");
    return {};
  }

  mutable QPointer<QWidget> FEditor;
  mutable bool FRefused = false;
};

// The grid, able to finish the edit in progress on demand.
class TConstantsGrid : public QTableWidget {
 public:
  TConstantsGrid(TConstantNameDelegate* Names, QWidget* Parent) : QTableWidget(0, 2, Parent), FNames(Names) {}

  void FinishEdit() {
    if (QWidget* Editor = FNames->Editor()) {
      commitData(Editor);
      closeEditor(Editor, QAbstractItemDelegate::NoHint);
    }
  }

  void DropEdit() {
    if (QWidget* Editor = FNames->Editor()) closeEditor(Editor, QAbstractItemDelegate::RevertModelCache);
  }

 private:
  TConstantNameDelegate* FNames;
};

TCustomConstantsForm::TCustomConstantsForm(QWidget* Parent) : TToolForm(Parent, HelpTopicNumber) {
  setObjectName(QStringLiteral("CustomConstantsForm"));
  setWindowTitle(QStringLiteral("Define Custom Constants"));
  ExitBtn()->setText(QStringLiteral("Done"));
  SetHint(ExitBtn(), QString());

  FNameDelegate = new TConstantNameDelegate(this);
  FGrid = new TConstantsGrid(FNameDelegate, MainPanel());
  FGrid->setObjectName(QStringLiteral("ConstantsGrid"));
  FGrid->setHorizontalHeaderLabels({QStringLiteral("Name of Constant"), QStringLiteral("Value")});
  FGrid->setItemDelegateForColumn(NameColumn, FNameDelegate);
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
  FGrid->horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
  FGrid->horizontalHeader()->setHighlightSections(false);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  FGrid->setTabKeyNavigation(true);

  auto* Layout = new QVBoxLayout(MainPanel());
  Layout->setContentsMargins(8, GridTop, 8, BottomSpace);
  Layout->addWidget(FGrid);

  SetConstants(DefaultCustomConstants());
}

TCustomConstantsForm::~TCustomConstantsForm() = default;

QTableWidget* TCustomConstantsForm::Grid() const { return FGrid; }

void TCustomConstantsForm::SetConstants(const QStringList& Constants) {
  FGrid->setRowCount(0);
  FGrid->setRowCount(static_cast<int>(Constants.size()));
  for (int Row = 0; Row < Constants.size(); ++Row) {
    const QString& Entry = Constants[Row];
    const qsizetype Equals = Entry.indexOf(u'=');
    FGrid->setItem(Row, NameColumn, TextItem(Equals < 0 ? Entry : Entry.left(Equals)));
    FGrid->setItem(Row, ValueColumn, TextItem(Equals < 0 ? QString() : Entry.mid(Equals + 1)));
  }
  if (!Constants.isEmpty()) FGrid->setCurrentCell(0, NameColumn);
}

QStringList TCustomConstantsForm::Constants() const {
  QStringList Entries;
  for (int Row = 0; Row < FGrid->rowCount(); ++Row) {
    const QTableWidgetItem* Name = FGrid->item(Row, NameColumn);
    const QTableWidgetItem* Value = FGrid->item(Row, ValueColumn);
    const QString Entry = (Name ? Name->text() : QString()) + u'=' + (Value ? Value->text() : QString());
    // A blank line of the file stays a blank line, so the entries after it keep their places.
    Entries << (Entry == u"=" ? QString() : Entry);
  }
  return Entries;
}

void TCustomConstantsForm::ClearBtnClick() {
  FGrid->FinishEdit();
  SetConstants(DefaultCustomConstants());
}

void TCustomConstantsForm::UpdateLayout() {
  // Ten entries and the title row show without scrolling; the rows follow the font.
  const int RowHeight = FGrid->fontMetrics().height() + 8;
  FGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
  FGrid->verticalHeader()->setMinimumSectionSize(RowHeight);
  const int GridHeight =
      FGrid->horizontalHeader()->sizeHint().height() + VisibleEntries * RowHeight + 2 * FGrid->frameWidth();
  FGrid->setFixedHeight(GridHeight);
  FGrid->setColumnWidth(NameColumn, FGrid->fontMetrics().horizontalAdvance(u'M') * 14);
  FGrid->setMinimumWidth(FGrid->fontMetrics().horizontalAdvance(u'M') * 30);

  layout()->activate();
  const int Width = qMax(sizeHint().width(), ToolBar()->sizeHint().width());
  setFixedSize(Width, ToolBar()->sizeHint().height() + GridTop + GridHeight + BottomSpace);
}

void TCustomConstantsForm::done(int Result) {
  // Only a refusal while closing keeps the dialog open; on Cancel the edit is simply dropped.
  FNameDelegate->TakeRefusal();
  if (Result != QDialog::Accepted) FGrid->DropEdit();
  TToolForm::done(Result);
}

bool TCustomConstantsForm::AcceptFields() {
  FGrid->FinishEdit();
  // A name refused as the edit ended stays to be put right; the dialog does not close on it.
  return !FNameDelegate->TakeRefusal();
}

QStringList DefaultCustomConstants() {
  QStringList Defaults;
  PadCustomConstants(Defaults);
  return Defaults;
}

bool ShowCustomConstantsDialog(QWidget* Parent) {
  TCustomConstantsForm Form(Parent);
  Form.SetConstants(Preferences.CustomConstants);
  if (!Form.Execute()) return false;

  Preferences.CustomConstants = Form.Constants();
  const QString FileName = Preferences.DataDir + TGeneralDM::CustomConstantsFileName;
  const QString ShownName = FileName.toHtmlEscaped();
  // The file was not read at start, so the grid did not show what it holds: it is replaced only
  // when the user says so.
  if (!Preferences.CustomConstantsRefusal.isEmpty() &&
      !ConfirmMsgWithHeader(
          QStringLiteral("File Not Read"),
          QStringLiteral("The custom constants file<br><b>%1</b><br>was not read at start: %2."
                         "<br>Replace it with these constants?")
              .arg(ShownName, Preferences.CustomConstantsRefusal.toHtmlEscaped()),
          Parent))
    return true;
  QString Error;
  if (WriteCustomConstants(FileName, Preferences.CustomConstants, &Error))
    Preferences.CustomConstantsRefusal.clear();
  else
    WarningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The custom constants could not be saved in<br><b>%1</b><br>%2")
                             .arg(ShownName, Error.toHtmlEscaped()),
                         Parent);
  return true;
}
