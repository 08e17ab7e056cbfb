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

constexpr int Margin = 4;
constexpr QSize ButtonSize(32, 30);
constexpr QSize IconSize(20, 20);

}  // namespace

PaperPanel::PaperPanel(QWidget* Parent)
    : QWidget(Parent), FModel(new PaperModel(this)), FView(new PaperView(this)) {
  setObjectName(QStringLiteral("PaperPanel"));
  FView->setModel(FModel);
  FTrail = std::make_unique<PaperTrail>(*FModel, *FView);
  FTrail->DialogParent = this;

  FClearPaperBtn = makeButton("ClearPaperBtn", TGlyph::ClearPaper, QStringLiteral("Clear"));
  FCopySelBtn = makeButton("CopySelBtn", TGlyph::CopyLine, QStringLiteral("Copy Line"));
  FCopyAllBtn = makeButton("CopyAllBtn", TGlyph::CopyAll, QStringLiteral("Copy All"));
  FTransferBtn = makeButton("TransferBtn", TGlyph::Transfer, QStringLiteral("Transfer"));
  FSaveBtn = makeButton("SaveBtn", TGlyph::Save, QStringLiteral("Save"));
  FPaperCommentsBtn = makeButton("PaperCommentsBtn", TGlyph::Comments, QStringLiteral("Comments"));
  FPaperCommentsBtn->hide();

  PaperTrail* Trail = FTrail.get();
  connect(FClearPaperBtn, &QToolButton::clicked, this, [Trail] { Trail->ClearPaperBtnClick(); });
  connect(FCopySelBtn, &QToolButton::clicked, this, [Trail] { Trail->CopySelBtnClick(); });
  connect(FCopyAllBtn, &QToolButton::clicked, this, [Trail] { Trail->CopyAllBtnClick(); });
  connect(FTransferBtn, &QToolButton::clicked, this, [Trail] { Trail->TransferBtnClick(); });
  connect(FSaveBtn, &QToolButton::clicked, this, [Trail] { Trail->SaveBtnClick(); });
  connect(FPaperCommentsBtn, &QToolButton::clicked, this, [Trail] { Trail->PaperCommentsBtnClick(); });
  connect(FView, &QAbstractItemView::doubleClicked, this, [Trail] { Trail->TransferBtnClick(); });

  SetHint(FView, PaperTexts::ListHint);
  SetHint(FClearPaperBtn, PaperTexts::ClearPaperHint);
  SetHint(FCopySelBtn, PaperTexts::CopySelHint);
  SetHint(FCopyAllBtn, PaperTexts::CopyAllHint);
  SetHint(FTransferBtn, PaperTexts::TransferHint);
  SetHint(FSaveBtn, PaperTexts::SaveHint);

  FFindEdit = new QLineEdit(this);
  FFindEdit->setObjectName(QStringLiteral("PaperFindEdit"));
  FFindEdit->setPlaceholderText(QStringLiteral("Find in the paper trail"));
  FFindEdit->setClearButtonEnabled(true);
  // Typed text belongs to the field, not to the calculator's keys.
  FFindEdit->setProperty("abaconOwnKeys", true);
  FFindEdit->installEventFilter(this);
  FFindEdit->hide();
  connect(FFindEdit, &QLineEdit::textEdited, this, [this] { FFindEdit->setStyleSheet(QString()); });

  buildMenu();
  UpdatePaperTrail();
}

void PaperPanel::buildMenu() {
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("PaperPM"));
  PaperTrail* Trail = FTrail.get();
  const auto Add = [this](const char* Name, const QString& Caption, auto Run) {
    QAction* Action = FMenu->addAction(Caption);
    Action->setObjectName(QString::fromLatin1(Name));
    connect(Action, &QAction::triggered, this, Run);
    return Action;
  };
  Add("CopyLineItem", QStringLiteral("&Copy Line\tF3"), [Trail] { Trail->CopySelBtnClick(); });
  Add("CopyAllItem", QStringLiteral("Copy &All\tF4"), [Trail] { Trail->CopyAllBtnClick(); });
  Add("TransferItem", QStringLiteral("&Transfer\tCtrl+T"), [Trail] { Trail->TransferBtnClick(); });
  FMenu->addSeparator();
  Add("FindItem", QStringLiteral("&Find...\tCtrl+F"), [this] { findInTape(); });
  Add("SaveItem", QStringLiteral("&Save...\tCtrl+S"), [Trail] { Trail->SaveBtnClick(); });
  Add("ExportItem", QStringLiteral("&Export..."), [Trail] { Trail->ExportClick(); });
  FMenu->addSeparator();
  FKeepItem = Add("KeepPaperTrailItem", QStringLiteral("&Keep Paper Trail"), [Trail](bool Keep) {
    Preferences.KeepPaperTrail = Keep;
    Trail->SetKeepPaperTrail(Keep);
  });
  FKeepItem->setCheckable(true);
  connect(FMenu, &QMenu::aboutToShow, this, [this] { FKeepItem->setChecked(Preferences.KeepPaperTrail); });

  FView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { FMenu->popup(FView->viewport()->mapToGlobal(At)); });
}

void PaperPanel::focusTape() {
  if (FView->selectedRow() < 0 && FModel->count() > 0)
    FView->selectRow(static_cast<int>(FModel->count() - 1));
  FView->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::tapeHasFocus() const { return FView->hasFocus(); }

void PaperPanel::findInTape() {
  placeChildren();
  FFindEdit->show();
  FFindEdit->raise();
  FFindEdit->selectAll();
  FFindEdit->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::findNext(bool Forward) {
  const qsizetype Row = FindPaperLine(*FModel, FFindEdit->text(), FView->selectedRow(), Forward);
  // A field that found nothing says so in its colour until the text changes.
  FFindEdit->setStyleSheet(Row < 0 && !FFindEdit->text().isEmpty()
                               ? QStringLiteral("QLineEdit { background: #ffd6d6; color: #000000; }")
                               : QString());
  if (Row < 0) return false;
  FView->selectRow(static_cast<int>(Row));
  return true;
}

void PaperPanel::closeFind() {
  FFindEdit->hide();
  FView->setFocus(Qt::ShortcutFocusReason);
}

bool PaperPanel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != FFindEdit || Event->type() != QEvent::KeyPress) return QWidget::eventFilter(Watched, Event);
  const auto* Key = static_cast<QKeyEvent*>(Event);
  switch (Key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: findNext(!Key->modifiers().testFlag(Qt::ShiftModifier)); return true;
    case Qt::Key_F3: findNext(!Key->modifiers().testFlag(Qt::ShiftModifier)); return true;
    case Qt::Key_Escape: closeFind(); return true;
    default: return false;
  }
}

PaperPanel::~PaperPanel() = default;

QToolButton* PaperPanel::makeButton(const char* Name, TGlyph Glyph, const QString& Text) {
  auto* Button = new QToolButton(this);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setIcon(PaletteGlyphIcon(Glyph));
  Button->setIconSize(IconSize);
  Button->setFixedSize(ButtonSize);
  Button->setAccessibleName(Text);
  // A click leaves the keyboard with the calculator.
  Button->setFocusPolicy(Qt::NoFocus);
  return Button;
}

void PaperPanel::UpdatePaperTrail() {
  FView->applyLook(PaperLook::FromPreferences());
  placeChildren();
}

void PaperPanel::setCommentsButtonVisible(bool Visible) { FPaperCommentsBtn->setVisible(Visible); }

int PaperPanel::wantedHeight() const {
  return PaperListHeight(FView->lineHeight(), Preferences.PaperLines) + 6;
}

int PaperPanel::buttonWidth() const { return ButtonSize.width(); }

QSize PaperPanel::sizeHint() const {
  return {Margin + 240 + 2 + ButtonSize.width() + Margin, wantedHeight()};
}

void PaperPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  placeChildren();
}

void PaperPanel::placeChildren() {
  const int ListWidth = std::max(width() - ButtonSize.width() - 10, 0);
  const int ListHeight =
      std::min(PaperListHeight(FView->lineHeight(), Preferences.PaperLines), std::max(height() - 6, 0));
  FView->setGeometry(Margin, Margin, ListWidth, ListHeight);
  const int FindHeight = FFindEdit->sizeHint().height();
  FFindEdit->setGeometry(Margin, Margin + std::max(ListHeight - FindHeight, 0), ListWidth, FindHeight);
  int Top = Margin;
  for (QToolButton* Button :
       {FClearPaperBtn, FCopySelBtn, FCopyAllBtn, FTransferBtn, FSaveBtn, FPaperCommentsBtn}) {
    Button->move(Margin + ListWidth + 2, Top);
    Top += Button->height();
  }
}
