/*
 * Base dialog for the tool forms: a toolbar of Clear, optional Update, Cancel, Transfer and Help
 * buttons above an empty main panel that subclasses fill. A wait cursor is shown from construction
 * until the first show, when formActivate applies the stay-on-top preference, fonts and hints, and
 * then the layout. While it is visible, the dialog filters the whole application's key events, so
 * Enter, Esc, F1 and the registered Alt shortcuts reach the frame buttons before a field of this
 * window handles them. Closing with Transfer goes through done, where acceptFields can keep the
 * dialog open.
 */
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
#include "help_window.h"

namespace {

QPushButton* makeToolButton(QWidget* bar, const QString& name, const QString& caption, Glyph icon,
                            const QString& hint) {
  // Buttons are appended to the bar in creation order, so the constructor's call order sets their
  // left-to-right order. autoDefault is off so that only Transfer acts as default.
  auto* button = new QPushButton(paletteGlyphIcon(icon), caption, bar);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumWidth(80);
  setHint(button, hint);
  bar->layout()->addWidget(button);
  return button;
}

// Return on the main keyboard, Enter on the keypad.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The modifiers that decide a shortcut; the keypad flag only says where the key sits.
Qt::KeyboardModifiers held(const QKeyEvent& key) { return key.modifiers() & ~Qt::KeypadModifier; }

}  // namespace

ToolForm::ToolForm(QWidget* parent, int helpTopic, bool withUpdateBtn)
    : QDialog(popupParent(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                       Qt::MSWindowsFixedSizeDialogHint),
      m_helpTopic(helpTopic) {
  // Pushed once and recorded in m_busyCursor, so restoreCursor pops it exactly once, whether from
  // the first activation or from the destructor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_busyCursor = true;
  // The face the dialog is designed in, until the preference font replaces it.
  setFont(QFont(QStringLiteral("Verdana"), 8));

  m_toolBar = new QWidget(this);
  m_toolBar->setObjectName(QStringLiteral("ToolBar"));
  auto* bar = new QHBoxLayout(m_toolBar);
  bar->setContentsMargins(6, 6, 6, 6);
  bar->setSpacing(4);
  m_clearBtn = makeToolButton(m_toolBar, QStringLiteral("ClearBtn"), QStringLiteral("Clear"), Glyph::Reset,
                              QStringLiteral("<b>Clears</b> all the fields.<br>ShortCut: [Alt-L]"));
  // Without it m_updateBtn stays null, and its connection and shortcut are skipped.
  if (withUpdateBtn)
    m_updateBtn =
        makeToolButton(m_toolBar, QStringLiteral("UpdateBtn"), QStringLiteral("Update"), Glyph::Update,
                       QStringLiteral("<b>Updates</b> the Values.<br>ShortCut: [Alt-U]"));
  m_cancelBtn =
      makeToolButton(m_toolBar, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), Glyph::Cancel,
                     QStringLiteral("<b>Cancel</b> - no changes<br>applied - and exit.<br>ShortCut: [Esc]"));
  m_exitBtn =
      makeToolButton(m_toolBar, QStringLiteral("ExitBtn"), QStringLiteral("Transfer"), Glyph::Accept,
                     QStringLiteral("<b>Compute</b> expression<br>and transfer value.<br>ShortCut: [Enter]"));
  m_helpBtn = makeToolButton(m_toolBar, QStringLiteral("HelpBtn"), QStringLiteral("Help"), Glyph::Help,
                             QStringLiteral("Open <b>Help.</b>"));
  // The stretch after the buttons keeps them packed at the left.
  bar->addStretch(1);
  m_exitBtn->setDefault(true);

  m_mainPanel = new QWidget(this);
  m_mainPanel->setObjectName(QStringLiteral("MainPanel"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_mainPanel, 1);

  connect(m_clearBtn, &QPushButton::clicked, this, [this] { clearBtnClick(); });
  if (m_updateBtn) connect(m_updateBtn, &QPushButton::clicked, this, [this] { updateBtnClick(); });
  connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_exitBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_helpBtn, &QPushButton::clicked, this, [this] { helpBtnClick(); });

  addAltShortcut(Qt::Key_L, m_clearBtn);
  if (m_updateBtn) addAltShortcut(Qt::Key_U, m_updateBtn);
}

ToolForm::~ToolForm() {
  // Removes the filter if the dialog is destroyed while still shown.
  if (m_filtering) qApp->removeEventFilter(this);
  restoreCursor();
}

bool ToolForm::execute() { return exec() == QDialog::Accepted; }

void ToolForm::restoreCursor() {
  if (!m_busyCursor) return;
  m_busyCursor = false;
  QApplication::restoreOverrideCursor();
}

void ToolForm::formActivate() {
  restoreCursor();
  // Cleared so that setVisible activates only on the first show.
  m_firstActivation = false;
  updateForm();
}

void ToolForm::updateForm() {
  // The layout comes last because the sizes depend on the preference font set just before.
  applyStayOnTop();
  updatePreferences();
  updateLayout();
}

void ToolForm::applyStayOnTop() {
  const bool onTop = Preferences.stayOnTop;
  // Does nothing when the flag already matches, so the window is not touched needlessly.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (isVisible() && windowHandle()) {
    // Changing the widget's flags would hide and recreate the window (and end a modal
    // loop); the platform window takes the new flag in place.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

void ToolForm::updatePreferences() {
  applyHints(this);
  setFont(preferenceFont());
  m_mainPanel->setFont(preferenceFont());
}

void ToolForm::updateLayout() {
  layout()->activate();
  // Fixes the dialog to its layout's size hint, so it follows its content and cannot be resized.
  setFixedSize(sizeHint());
}

void ToolForm::helpBtnClick() { showHelpTopic(m_helpTopic, this); }

// A second registration for the same key replaces the first.
void ToolForm::addAltShortcut(int key, QAbstractButton* button) { m_altShortcuts[key] = button; }

void ToolForm::setVisible(bool visible) {
  // Runs before QDialog::setVisible, so fonts and layout are in place before the window appears.
  if (visible && m_firstActivation) formActivate();
  if (visible != m_filtering) {
    // The dialog sees every key before its fields, as long as it is on screen.
    if (visible)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
    m_filtering = visible;
  }
  QDialog::setVisible(visible);
}

void ToolForm::done(int result) {
  // Moves focus off the field being edited before the fields are accepted.
  m_exitBtn->setFocus(Qt::OtherFocusReason);
  // A rejected result always closes; an accepted one closes only if acceptFields agrees.
  if (result == QDialog::Accepted && !acceptFields()) return;
  QDialog::done(result);
}

// With Act false it only reports whether the key belongs to the frame. Shift+Enter still counts as
// Transfer, but Alt+Shift+L is not Alt+L, since Alt shortcuts need Alt alone and a visible,
// enabled button.
bool ToolForm::frameKey(const QKeyEvent& key, bool Act) {
  QAbstractButton* target = nullptr;
  const Qt::KeyboardModifiers mods = held(key);
  if (isEnter(key.key()) && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    target = m_exitBtn;
  } else if (key.key() == Qt::Key_Escape && mods == Qt::NoModifier) {
    target = m_cancelBtn;
  } else if (key.key() == Qt::Key_F1 && mods == Qt::NoModifier) {
    if (Act) helpBtnClick();
    // F1 is claimed even when Act is false, so a field's shortcut on it is overridden.
    return true;
  } else if (mods == Qt::AltModifier) {
    const auto found = m_altShortcuts.find(key.key());
    if (found != m_altShortcuts.end() && found->second->isVisible() && found->second->isEnabled())
      target = found->second;
  }
  if (!target) return false;
  if (Act) target->click();
  return true;
}

bool ToolForm::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if (!press && event->type() != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only widgets of this dialog's window are handled, so keys meant for other windows pass
  // through.
  if (!widget || widget->window() != this) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  if (!press) {
    // Claim the frame's keys from any shortcut of a field, so they arrive as key presses.
    if (!frameKey(key, false)) return false;
    key.accept();
    return true;
  }
  // The form's own key handling gets the press first, and only keys it leaves are tried as frame
  // keys.
  if (dialogKeyPress(key)) return true;
  return frameKey(key, true);
}
