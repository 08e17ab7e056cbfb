#include "app/paper/paper_panel.h"

#include <QIcon>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "app/dialogs/dialog_support.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_texts.h"
#include "app/paper/paper_trail.h"
#include "app/paper/paper_view.h"
#include "app/data/preferences.h"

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

  FClearPaperBtn = makeButton("ClearPaperBtn", QStringLiteral("edit-clear"), QStyle::SP_TrashIcon,
                              QStringLiteral("Clear"));
  FCopySelBtn =
      makeButton("CopySelBtn", QStringLiteral("edit-copy"), QStyle::SP_FileIcon, QStringLiteral("Copy Line"));
  FCopyAllBtn = makeButton("CopyAllBtn", QStringLiteral("edit-select-all"), QStyle::SP_FileDialogDetailedView,
                           QStringLiteral("Copy All"));
  FTransferBtn =
      makeButton("TransferBtn", QStringLiteral("go-down"), QStyle::SP_ArrowDown, QStringLiteral("Transfer"));
  FSaveBtn = makeButton("SaveBtn", QStringLiteral("document-save"), QStyle::SP_DialogSaveButton,
                        QStringLiteral("Save"));
  FPaperCommentsBtn = makeButton("PaperCommentsBtn", QStringLiteral("document-edit"),
                                 QStyle::SP_FileDialogInfoView, QStringLiteral("Comments"));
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

  UpdatePaperTrail();
}

PaperPanel::~PaperPanel() = default;

QToolButton* PaperPanel::makeButton(const char* Name, const QString& Theme, int StandardIcon,
                                    const QString& Text) {
  auto* Button = new QToolButton(this);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setIcon(
      QIcon::fromTheme(Theme, style()->standardIcon(static_cast<QStyle::StandardPixmap>(StandardIcon))));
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
  int Top = Margin;
  for (QToolButton* Button :
       {FClearPaperBtn, FCopySelBtn, FCopyAllBtn, FTransferBtn, FSaveBtn, FPaperCommentsBtn}) {
    Button->move(Margin + ListWidth + 2, Top);
    Top += Button->height();
  }
}
