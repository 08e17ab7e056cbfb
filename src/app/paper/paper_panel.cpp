/*
 * Builds the paper panel: a model, a view showing it, and a PaperTrail that holds both and runs
 * the commands. Buttons, the double-click and the context menu items only forward to the trail's
 * methods, through lambdas that capture the trail pointer. A hidden find field is shown over the
 * foot of the list. Its keys pass through eventFilter, which calls findNext or closeFind. Children
 * are placed by hand in placeChildren, which runs on each resize, after the look changes, and
 * before the find field shows.
 */
#include "app/paper/paper_panel.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "app/data/preferences.h"
#include "app/dialogs/dialog_support.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_trail.h"
#include "app/paper/paper_view.h"

namespace {

// Margin in pixels around the list and the buttons; placeChildren, sizeHint and wantedHeight all
// rely on it.
constexpr int margin = 4;
constexpr QSize ButtonSize(32, 30);
constexpr QSize IconSize(20, 20);

}  // namespace

PaperPanel::PaperPanel(QWidget* parent)
    : QWidget(parent), m_model(new PaperModel(this)), m_view(new PaperView(this)) {
  setObjectName(QStringLiteral("PaperPanel"));
  // The model is attached before the trail is created, and the trail keeps references to both the
  // model and the view.
  m_view->setModel(m_model);
  m_trail = std::make_unique<PaperTrail>(*m_model, *m_view);
  m_trail->dialogParent = this;

  m_clearPaperBtn = makeButton("ClearPaperBtn", Glyph::ClearPaper, QStringLiteral("Clear"));
  m_copySelBtn = makeButton("CopySelBtn", Glyph::CopyLine, QStringLiteral("Copy Line"));
  m_copyAllBtn = makeButton("CopyAllBtn", Glyph::CopyAll, QStringLiteral("Copy All"));
  m_transferBtn = makeButton("TransferBtn", Glyph::Transfer, QStringLiteral("Transfer"));
  m_saveBtn = makeButton("SaveBtn", Glyph::Save, QStringLiteral("Save"));
  m_paperCommentsBtn = makeButton("PaperCommentsBtn", Glyph::Comments, QStringLiteral("Comments"));
  m_paperCommentsBtn->hide();

  // The lambdas capture the trail pointer, not this, and use the panel as their context object.
  PaperTrail* trail = m_trail.get();
  connect(m_clearPaperBtn, &QToolButton::clicked, this, [trail] { trail->clearPaperBtnClick(); });
  connect(m_copySelBtn, &QToolButton::clicked, this, [trail] { trail->copySelBtnClick(); });
  connect(m_copyAllBtn, &QToolButton::clicked, this, [trail] { trail->copyAllBtnClick(); });
  connect(m_transferBtn, &QToolButton::clicked, this, [trail] { trail->transferBtnClick(); });
  connect(m_saveBtn, &QToolButton::clicked, this, [trail] { trail->saveBtnClick(); });
  connect(m_paperCommentsBtn, &QToolButton::clicked, this, [trail] { trail->paperCommentsBtnClick(); });
  // A double-click on any line does the same as the Transfer button.
  connect(m_view, &QAbstractItemView::doubleClicked, this, [trail] { trail->transferBtnClick(); });

  setHint(m_view, PaperTexts::ListHint);
  setHint(m_clearPaperBtn, PaperTexts::ClearPaperHint);
  setHint(m_copySelBtn, PaperTexts::CopySelHint);
  setHint(m_copyAllBtn, PaperTexts::CopyAllHint);
  setHint(m_transferBtn, PaperTexts::TransferHint);
  setHint(m_saveBtn, PaperTexts::SaveHint);

  m_findEdit = new QLineEdit(this);
  m_findEdit->setObjectName(QStringLiteral("PaperFindEdit"));
  m_findEdit->setPlaceholderText(QStringLiteral("Find in the paper trail"));
  m_findEdit->setClearButtonEnabled(true);
  // Typed text belongs to the field, not to the calculator's keys.
  m_findEdit->setProperty("abaconOwnKeys", true);
  // The panel filters the field's key presses, so Enter, F3 and Esc drive the search instead of
  // reaching the field.
  m_findEdit->installEventFilter(this);
  m_findEdit->hide();
  // textEdited fires only for the user's edits, so typing clears the red "not found" colour but a
  // programmatic change does not.
  connect(m_findEdit, &QLineEdit::textEdited, this, [this] { m_findEdit->setStyleSheet(QString()); });

  buildMenu();
  // Applies the look from the preferences and places the children once before the panel is first
  // shown.
  updatePaperTrail();
}

void PaperPanel::buildMenu() {
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("PaperPM"));
  PaperTrail* trail = m_trail.get();
  // Creates a named action and connects triggered to run. A lambda without arguments ignores the
  // checked flag; the keep item's lambda receives it.
  const auto add = [this](const char* name, const QString& caption, auto run) {
    QAction* action = m_menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  add("CopyLineItem", QStringLiteral("&Copy Line\tF3"), [trail] { trail->copySelBtnClick(); });
  add("CopyAllItem", QStringLiteral("Copy &All\tF4"), [trail] { trail->copyAllBtnClick(); });
  add("TransferItem", QStringLiteral("&Transfer\tCtrl+T"), [trail] { trail->transferBtnClick(); });
  m_menu->addSeparator();
  add("FindItem", QStringLiteral("&Find...\tCtrl+F"), [this] { findInTape(); });
  add("SaveItem", QStringLiteral("&Save...\tCtrl+S"), [trail] { trail->saveBtnClick(); });
  add("ExportItem", QStringLiteral("&Export..."), [trail] { trail->exportClick(); });
  m_menu->addSeparator();
  // The choice is saved in the preferences first, then handed to the trail so it can start or stop
  // keeping the journal.
  m_keepItem = add("KeepPaperTrailItem", QStringLiteral("&Keep Paper Trail"), [trail](bool keep) {
    Preferences.keepPaperTrail = keep;
    trail->setKeepPaperTrail(keep);
  });
  m_keepItem->setCheckable(true);
  // The check mark is reread from the preferences each time the menu opens, so a change made
  // elsewhere shows here too.
  connect(m_menu, &QMenu::aboutToShow, this, [this] { m_keepItem->setChecked(Preferences.keepPaperTrail); });

  m_view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_menu->popup(m_view->viewport()->mapToGlobal(at)); });
}

void PaperPanel::focusTape() {
  // When no line is selected, the newest (last) line is selected so the arrow keys have a starting
  // point; an empty roll gets no selection.
  if (m_view->selectedRow() < 0 && m_model->count() > 0)
    m_view->selectRow(static_cast<int>(m_model->count() - 1));
  m_view->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::tapeHasFocus() const { return m_view->hasFocus(); }

void PaperPanel::findInTape() {
  placeChildren();
  m_findEdit->show();
  m_findEdit->raise();
  m_findEdit->selectAll();
  m_findEdit->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::findNext(bool forward) {
  // The search starts from the selected row and goes in the given direction; a negative result
  // means no line holds the text.
  const qsizetype row = findPaperLine(*m_model, m_findEdit->text(), m_view->selectedRow(), forward);
  // A field that found nothing says so in its colour until the text changes.
  m_findEdit->setStyleSheet(row < 0 && !m_findEdit->text().isEmpty()
                                ? QStringLiteral("QLineEdit { background: #ffd6d6; color: #000000; }")
                                : QString());
  if (row < 0) return false;
  m_view->selectRow(static_cast<int>(row));
  return true;
}

void PaperPanel::closeFind() {
  m_findEdit->hide();
  m_view->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses in the find field are handled here; everything else goes to the base class.
  if (watched != m_findEdit || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    // Enter and F3 search downwards, and with Shift upwards. Returning true keeps the key from the
    // field.
    case Qt::Key_Enter: findNext(!key->modifiers().testFlag(Qt::ShiftModifier)); return true;
    case Qt::Key_F3: findNext(!key->modifiers().testFlag(Qt::ShiftModifier)); return true;
    case Qt::Key_Escape: closeFind(); return true;
    // Any other key returns false so the field edits its text as usual.
    default: return false;
  }
}

// Defined here, where PaperTrail is a complete type, so the unique_ptr can destroy it.
PaperPanel::~PaperPanel() = default;

QToolButton* PaperPanel::makeButton(const char* name, Glyph glyph, const QString& text) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(paletteGlyphIcon(glyph));
  button->setIconSize(IconSize);
  button->setFixedSize(ButtonSize);
  button->setAccessibleName(text);
  // A click leaves the keyboard with the calculator.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void PaperPanel::updatePaperTrail() {
  m_view->applyLook(PaperLook::fromPreferences());
  placeChildren();
}

void PaperPanel::setCommentsButtonVisible(bool visible) { m_paperCommentsBtn->setVisible(visible); }

int PaperPanel::wantedHeight() const {
  // The 6 pixels cover the top and bottom margins; placeChildren takes the same 6 off the panel
  // height.
  return paperListHeight(m_view->lineHeight(), Preferences.PaperLines) + 6;
}

int PaperPanel::buttonWidth() const { return ButtonSize.width(); }

QSize PaperPanel::sizeHint() const {
  // The 2 is the gap that placeChildren leaves between the list and the button column.
  return {margin + 240 + 2 + ButtonSize.width() + margin, wantedHeight()};
}

void PaperPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void PaperPanel::placeChildren() {
  // The 10 pixels are two margins of 4 plus the 2-pixel gap. A panel 300 pixels wide gives a list
  // 300 − 32 − 10 = 258 wide.
  const int listWidth = std::max(width() - ButtonSize.width() - 10, 0);
  // The list takes the height wanted for PaperLines lines, or less on a short panel, and never a
  // negative height.
  const int listHeight =
      std::min(paperListHeight(m_view->lineHeight(), Preferences.PaperLines), std::max(height() - 6, 0));
  m_view->setGeometry(margin, margin, listWidth, listHeight);
  const int findHeight = m_findEdit->sizeHint().height();
  // The find field sits over the bottom of the list, covering its last lines. When the list is
  // shorter than the field, it is placed at the list's top.
  m_findEdit->setGeometry(margin, margin + std::max(listHeight - findHeight, 0), listWidth, findHeight);
  int top = margin;
  for (QToolButton* button :
       {m_clearPaperBtn, m_copySelBtn, m_copyAllBtn, m_transferBtn, m_saveBtn, m_paperCommentsBtn}) {
    button->move(margin + listWidth + 2, top);
    top += button->height();
  }
}
