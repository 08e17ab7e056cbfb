#include "tool_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/data/preferences.h"
#include "app/glyphs.h"
#include "dialog_support.h"

namespace {

QPushButton* MakeToolButton(QWidget* Bar, const QString& Name, const QString& Caption, TGlyph Icon,
                            const QString& Hint) {
  auto* Button = new QPushButton(PaletteGlyphIcon(Icon), Caption, Bar);
  Button->setObjectName(Name);
  Button->setAutoDefault(false);
  Button->setMinimumWidth(80);
  SetHint(Button, Hint);
  Bar->layout()->addWidget(Button);
  return Button;
}

bool IsEnter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

// The modifiers that decide a shortcut; the keypad flag only says where the key sits.
Qt::KeyboardModifiers Held(const QKeyEvent& Key) { return Key.modifiers() & ~Qt::KeypadModifier; }

}  // namespace

TToolForm::TToolForm(QWidget* Parent, int HelpTopic, bool WithUpdateBtn)
    : QDialog(PopupParent(Parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                       Qt::MSWindowsFixedSizeDialogHint),
      FHelpTopic(HelpTopic) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FBusyCursor = true;
  // The face the dialog is designed in, until the preference font replaces it.
  setFont(QFont(QStringLiteral("Verdana"), 8));

  FToolBar = new QWidget(this);
  FToolBar->setObjectName(QStringLiteral("ToolBar"));
  auto* Bar = new QHBoxLayout(FToolBar);
  Bar->setContentsMargins(6, 6, 6, 6);
  Bar->setSpacing(4);
  FClearBtn = MakeToolButton(FToolBar, QStringLiteral("ClearBtn"), QStringLiteral("Clear"), TGlyph::Reset,
                             QStringLiteral("<b>Clears</b> all the fields.<br>ShortCut: [Alt-L]"));
  if (WithUpdateBtn)
    FUpdateBtn =
        MakeToolButton(FToolBar, QStringLiteral("UpdateBtn"), QStringLiteral("Update"), TGlyph::Update,
                       QStringLiteral("<b>Updates</b> the Values.<br>ShortCut: [Alt-U]"));
  FCancelBtn =
      MakeToolButton(FToolBar, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), TGlyph::Cancel,
                     QStringLiteral("<b>Cancel</b> - no changes<br>applied - and exit.<br>ShortCut: [Esc]"));
  FExitBtn =
      MakeToolButton(FToolBar, QStringLiteral("ExitBtn"), QStringLiteral("Transfer"), TGlyph::Accept,
                     QStringLiteral("<b>Compute</b> expression<br>and transfer value.<br>ShortCut: [Enter]"));
  FHelpBtn = MakeToolButton(FToolBar, QStringLiteral("HelpBtn"), QStringLiteral("Help"), TGlyph::Help,
                            QStringLiteral("Open <b>Help.</b>"));
  Bar->addStretch(1);
  FExitBtn->setDefault(true);

  FMainPanel = new QWidget(this);
  FMainPanel->setObjectName(QStringLiteral("MainPanel"));

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(FToolBar);
  Layout->addWidget(FMainPanel, 1);

  connect(FClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
  if (FUpdateBtn) connect(FUpdateBtn, &QPushButton::clicked, this, [this] { UpdateBtnClick(); });
  connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(FExitBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(FHelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  AddAltShortcut(Qt::Key_L, FClearBtn);
  if (FUpdateBtn) AddAltShortcut(Qt::Key_U, FUpdateBtn);
}

TToolForm::~TToolForm() {
  if (FFiltering) qApp->removeEventFilter(this);
  RestoreCursor();
}

bool TToolForm::Execute() { return exec() == QDialog::Accepted; }

void TToolForm::RestoreCursor() {
  if (!FBusyCursor) return;
  FBusyCursor = false;
  QApplication::restoreOverrideCursor();
}

void TToolForm::FormActivate() {
  RestoreCursor();
  FFirstActivation = false;
  UpdateForm();
}

void TToolForm::UpdateForm() {
  ApplyStayOnTop();
  UpdatePreferences();
  UpdateLayout();
}

void TToolForm::ApplyStayOnTop() {
  const bool OnTop = Preferences.StayOnTop;
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == OnTop) return;
  Qt::WindowFlags Flags = windowFlags();
  Flags.setFlag(Qt::WindowStaysOnTopHint, OnTop);
  if (isVisible() && windowHandle()) {
    // Changing the widget's flags would hide and recreate the window (and end a modal
    // loop); the platform window takes the new flag in place.
    overrideWindowFlags(Flags);
    windowHandle()->setFlags(Flags);
  } else {
    setWindowFlags(Flags);
  }
}

void TToolForm::UpdatePreferences() {
  ApplyHints(this);
  setFont(PreferenceFont());
  FMainPanel->setFont(PreferenceFont());
}

void TToolForm::UpdateLayout() {
  layout()->activate();
  setFixedSize(sizeHint());
}

void TToolForm::HelpBtnClick() { ShowHelpTopic(FHelpTopic, this); }

void TToolForm::AddAltShortcut(int Key, QAbstractButton* Button) { FAltShortcuts[Key] = Button; }

void TToolForm::setVisible(bool Visible) {
  if (Visible && FFirstActivation) FormActivate();
  if (Visible != FFiltering) {
    // The dialog sees every key before its fields, as long as it is on screen.
    if (Visible)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
    FFiltering = Visible;
  }
  QDialog::setVisible(Visible);
}

void TToolForm::done(int Result) {
  FExitBtn->setFocus(Qt::OtherFocusReason);
  if (Result == QDialog::Accepted && !AcceptFields()) return;
  QDialog::done(Result);
}

bool TToolForm::FrameKey(const QKeyEvent& Key, bool Act) {
  QAbstractButton* Target = nullptr;
  const Qt::KeyboardModifiers Mods = Held(Key);
  if (IsEnter(Key.key()) && !(Mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    Target = FExitBtn;
  } else if (Key.key() == Qt::Key_Escape && Mods == Qt::NoModifier) {
    Target = FCancelBtn;
  } else if (Key.key() == Qt::Key_F1 && Mods == Qt::NoModifier) {
    if (Act) HelpBtnClick();
    return true;
  } else if (Mods == Qt::AltModifier) {
    const auto Found = FAltShortcuts.find(Key.key());
    if (Found != FAltShortcuts.end() && Found->second->isVisible() && Found->second->isEnabled())
      Target = Found->second;
  }
  if (!Target) return false;
  if (Act) Target->click();
  return true;
}

bool TToolForm::eventFilter(QObject* Watched, QEvent* Event) {
  const bool Press = Event->type() == QEvent::KeyPress;
  if (!Press && Event->type() != QEvent::ShortcutOverride) return false;
  auto* Widget = qobject_cast<QWidget*>(Watched);
  if (!Widget || Widget->window() != this) return false;
  auto& Key = static_cast<QKeyEvent&>(*Event);
  if (!Press) {
    // Claim the frame's keys from any shortcut of a field, so they arrive as key presses.
    if (!FrameKey(Key, false)) return false;
    Key.accept();
    return true;
  }
  if (DialogKeyPress(Key)) return true;
  return FrameKey(Key, true);
}
