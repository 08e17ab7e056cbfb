/*
 * Runs the calculator's main window, which stacks the paper trail, the keypad and a one-line error
 * status from top to bottom. It connects the keypad's buttons, menus and tool dialogs to the
 * calculation commands and the engine. Presses go to CalcCommands or straight to the engine, and
 * the engine answers through callbacks set in subscribeToEngine; these copy its display, memory,
 * toggles, decimal places and history lines into the keypad and the paper roll. Start-up waits for
 * the first showing, where formActivate loads preferences, style, memory and journal and places
 * the window. The same m_start flag decides at destruction whether preferences are saved.
 */
#include "main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/data/general_dm.h"
#include "app/data/preference_store.h"
#include "app/data/preferences.h"
#include "app/dialogs/between_dates_form.h"
#include "app/dialogs/comment_form.h"
#include "app/dialogs/constants_menu.h"
#include "app/dialogs/desc_stats_form.h"
#include "app/dialogs/dialog_support.h"
#include "app/dialogs/dms_dlg.h"
#include "app/dialogs/expression_dlg.h"
#include "app/dialogs/fractions_dlg.h"
#include "app/dialogs/hexadecimal_dlg.h"
#include "app/dialogs/history_menu.h"
#include "app/dialogs/msg_dlg.h"
#include "app/dialogs/pref_form.h"
#include "app/dialogs/round_dlg.h"
#include "app/dialogs/update_form.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "app/shell/hot_key.h"
#include "app/shell/tray_icon.h"
#include "calendar/calendar_globals.h"
#include "controls/colors.h"
#include "controls/ui_ctrl.h"
#include "display_styles.h"
#include "engine/calculator.h"
#include "engine/engine_keys.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"
#include "functions_menu.h"
#include "hint_ctrl.h"
#include "info_menu.h"
#include "keyboard.h"
#include "keypad.h"
#include "tools/desc_stats.h"

namespace {

// A screen shorter than this starts without the paper trail on the first run.
constexpr int PaperScreenHeight = 500;

// The value display's hint, and how long the error line takes to fade.
const QString ValueHint = QStringLiteral("Current <b>Value</b>.");
// Duration of the opacity animation in fadeErrorStatus, from fully shown to cleared.
constexpr int ErrorFadeMilliseconds = 400;

// Buttons that press one key of the engine and add a fixed piece to the running text.
struct EngineKeyDef {
  // Object name of the keypad button that triggers this entry.
  const char* button;
  // The address of what engineKey returns for the symbol, looked up once when the table is built.
  const EngineKey* key;
  // Passed to CalcCommands::key with the key; spaces are placed so that words and brackets stay
  // apart in the running text.
  const char* eqnText;
};

// wireKeypad connects each entry's button to one CalcCommands::key call; an entry whose button the
// keypad lacks is left unconnected.
const std::array KeypadKeys{
    EngineKeyDef{"AddBtn", &engineKey("+"), "+"},
    EngineKeyDef{"SubtractBtn", &engineKey("-"), "-"},
    EngineKeyDef{"MultiplyBtn", &engineKey("*"), "*"},
    EngineKeyDef{"DivideBtn", &engineKey("/"), "/"},
    EngineKeyDef{"PowerBtn", &engineKey("^"), "^"},
    EngineKeyDef{"PercentBtn", &engineKey("%"), "%"},
    EngineKeyDef{"LeftBracketBtn", &engineKey("("), " ("},
    EngineKeyDef{"RightBracketBtn", &engineKey(")"), ") "},
    EngineKeyDef{"ChangeSignBtn", &engineKey("+/-"), " ChangeSign "},
    EngineKeyDef{"ExpBtn", &engineKey("exp"), "e"},
    EngineKeyDef{"SquareBtn", &engineKey("sqr"), " Sqr "},
    EngineKeyDef{"SqRootBtn", &engineKey("sqrt"), " Sqrt "},
    EngineKeyDef{"InverseBtn", &engineKey("1/x"), " Invert "},
    EngineKeyDef{"LogBtn", &engineKey("log"), " Log "},
    EngineKeyDef{"LNBtn", &engineKey("ln"), " Ln "},
    EngineKeyDef{"Log2Btn", &engineKey("lg2"), " Lg2 "},
    EngineKeyDef{"SinBtn", &engineKey("sin"), " Sin "},
    EngineKeyDef{"CosBtn", &engineKey("cos"), " Cos "},
    EngineKeyDef{"TanBtn", &engineKey("tan"), " Tan "},
    EngineKeyDef{"InvBtn", &engineKey("inv"), " Inv "},
    EngineKeyDef{"HypBtn", &engineKey("hyp"), " Hyp "},
    EngineKeyDef{"PiBtn", &engineKey("pi"), " Pi "},
    EngineKeyDef{"EBtn", &engineKey("e"), " NaturalConstant "},
};

// Indexed by digit value: wireKeypad connects the button at index n to digit(n), so the order must
// stay 0 to 9.
const std::array<const char*, 10> DigitButtons{"ZeroBtn", "OneBtn", "TwoBtn",   "ThreeBtn", "FourBtn",
                                               "FiveBtn", "SixBtn", "SevenBtn", "EightBtn", "NineBtn"};

// The height of a window manager's title bar and borders, for as long as the window has not
// been framed yet (before its first showing, and on platforms that report no frame); taller
// than most, so that the window rather leaves a gap than runs off the screen.
constexpr int AssumedFrameHeight = 40;

// Frame height is the framed height minus the client height. For example, 530 − 500 gives 30,
// while an unframed window gives 0 and falls back to 40.
int frameHeight(const QWidget& window) {
  const int known = window.frameGeometry().height() - window.geometry().height();
  return known > 0 ? known : AssumedFrameHeight;
}

// Moves a shown window back onto the free part of its screen where it runs over an edge: the
// frame that the platform put around it may differ from the one the layout assumed.
void keepOnScreen(QWidget& window) {
  // Without a screen there is nothing to measure against, and the window stays where it is.
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  if (room.contains(frame)) return;
  // Right and bottom are pulled in first, then left and top, so a frame larger than the room ends
  // up aligned to the room's top-left corner. For example, with a room of 0..1919, a 300-wide
  // frame at left 1800 has its right edge at 2099, which moves it to right 1919 and left 1620.
  frame.moveRight(std::min(frame.right(), room.right()));
  frame.moveBottom(std::min(frame.bottom(), room.bottom()));
  frame.moveLeft(std::max(frame.left(), room.left()));
  frame.moveTop(std::max(frame.top(), room.top()));
  window.move(frame.topLeft());
}

// Used by writeStartUpLines for the on/off start-up lines on the paper.
QString onOff(bool value) { return value ? QStringLiteral("ON") : QStringLiteral("OFF"); }

// Falls back when colorToQColor gives an invalid colour, so the style sheet always receives a
// colour name.
QString colourName(Color colour, const QColor& fallback) {
  const QColor drawn = colorToQColor(colour);
  return (drawn.isValid() ? drawn : fallback).name();
}

}  // namespace

MainForm::MainForm(GeneralDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_commands(dm.qorCalculator(), dm.defFormatter()) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Abacon Pro"));
  setWindowIcon(applicationIcon());
  // The height is computed on each call from the screen the window is on at that moment, with 768
  // when no screen is known.
  screenHeight = [this] {
    const QScreen* onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    // Panels and docks take their part of the screen: the window fits in what they leave.
    return onScreen ? onScreen->availableGeometry().height() : 768;
  };

  m_hints = new HintCtrl(this);
  m_paper = new PaperPanel(this);
  m_keypad = new Keypad(this);
  m_tray = new TrayIcon(this);
  m_hotKey = new GlobalHotKey(this);
  m_descStats = std::make_unique<DescStats>();
  // The statistics tool formats its values with the float formatter of the default formatter.
  m_descStats->setFormatter(&dm.defFormatter().getFloatFormatter());
  // The global hot key raises this window, and status changes of the hot key show up as the tray
  // icon's notice.
  connect(m_hotKey, &GlobalHotKey::activated, this, [this] { bringWindowToFront(this); });
  connect(m_hotKey, &GlobalHotKey::statusChanged, m_tray, [this] { m_tray->setNotice(m_hotKey->notice()); });

  m_errorStatus = new QLabel(this);
  m_errorStatus->setObjectName(QStringLiteral("ErrorStatus"));
  m_errorStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_errorStatus->setTextFormat(Qt::PlainText);
  // The opacity effect is what fadeErrorStatus animates; showErrorStatus resets it to 1 for each
  // new error.
  m_errorStatus->setGraphicsEffect(new QGraphicsOpacityEffect(m_errorStatus));

  // wireMenus must run before wireTools, which reads the menu items of the functions menu that
  // wireMenus creates.
  wireKeypad();
  wirePaper();
  wireMenus();
  wireTools();
  connect(button("OptionsBtn"), &QToolButton::clicked, this, [this] { optionsCommand(); });

  // The keyboard handler asks the window for the current separators, whether the tape has focus,
  // and which KeyAction to run.
  m_keyboard = new KeyboardHandler(
      *this, m_keypad->dpSpin(),
      {[this] { return m_commands.decimalSeparator(); }, [this] { return m_commands.thousandSeparator(); },
       [this](KeyAction action) { runKeyAction(action); }, [this] { return m_paper->tapeHasFocus(); }});
  // The next key or click fades the error line. Installed after the keyboard handler, so that it
  // is asked first: the handler takes the keys it uses, and they would not come here after it.
  qApp->installEventFilter(this);
}

MainForm::~MainForm() {
  // Removed before formDestroy so that no event reaches this window's filter while it is being
  // torn down.
  qApp->removeEventFilter(this);
  formDestroy();
}

CalcEngine& MainForm::engine() const { return m_dm.qorCalculator().calcEngine(); }

// Returns null for a name the keypad has no button for.
QToolButton* MainForm::button(const char* name) const { return m_keypad->button(QString::fromLatin1(name)); }

// ---- wiring ----

void MainForm::wireKeypad() {
  CalcCommands& c = m_commands;
  // Connects only when the button exists, so a missing key leaves nothing wired instead of
  // failing.
  const auto on = [this](const char* name, auto run) {
    if (QToolButton* b = button(name)) connect(b, &QToolButton::clicked, this, run);
  };

  for (const EngineKeyDef& key : KeypadKeys) {
    const EngineKey* pressed = key.key;
    const QString eqnText = QString::fromLatin1(key.eqnText);
    // The key pointer and text are captured by value. c refers to the member m_commands, which
    // lives as long as this window, the context object of the connection.
    on(key.button, [&c, pressed, eqnText] { c.key(*pressed, eqnText); });
  }
  // digit is captured by value, so each button keeps its own number.
  for (int digit = 0; digit < 10; ++digit) on(DigitButtons[digit], [&c, digit] { c.digit(digit); });
  on("PointBtn", [&c] { c.decimalPoint(); });
  on("EqualsBtn", [&c] { c.equals(); });
  on("RadBtn", [&c] { c.toggleAngleMode(); });
  on("MemoryClearBtn", [&c] { c.memoryClear(); });
  on("MemoryAddBtn", [&c] { c.memoryAdd(); });
  on("MemorySubtractBtn", [&c] { c.memorySubtract(); });
  on("MemoryRecallBtn", [&c] { c.memoryRecall(); });
  // Preferences.acMemory is read at click time, so a changed preference takes effect without
  // rewiring.
  on("AllClearBtn", [&c] { c.allClear(Preferences.acMemory); });
  on("ClearBtn", [&c] { c.clear(); });
  on("BackSpaceBtn", [&c] { c.backspace(); });
  on("HelpBtn", [] { InfoMenu::showWindowHelp(); });

  // Each result of CalcCommands is pushed into the history list.
  c.onResult = [](Extended value) { pushHistoryValue(value); };
  c.onMemoryShown = [this] { engineMemoryChanged(); };
  // The angle mode key shows the engine's current mode name as its caption.
  c.onAngleModeShown = [this] { button("RadBtn")->setText(engine().getAngleModeStr()); };
  c.onError = [this](const QString& message) { showError(message); };

  // Setting the spinner from the engine emits valueChanged only when the value changes, so this
  // round trip settles after one step.
  connect(m_keypad->dpSpin(), &QSpinBox::valueChanged, this,
          [&c](int places) { c.setDecimalPlaces(places); });
}

void MainForm::wirePaper() {
  // Values from the paper roll go through the commands, while memory and all-clear go straight to
  // the engine.
  PaperTrail& trail = m_paper->trail();
  trail.onEnterValue = [this](Extended value) { m_commands.enterValue(value); };
  trail.onMemoryClear = [this] { engine().memoryClear(); };
  trail.onAllClear = [this] { engine().allClear(); };
  // A change of the roll's size or visibility lays the whole window out again.
  trail.onLayoutChange = [this] { updateLayout(); };
  trail.onPaperComments = [this] { paperCommentsCommand(); };
  m_paper->setCommentsButtonVisible(true);
  setHint(m_paper->paperCommentsBtn(),
          QStringLiteral("Allows you to insert<br><b>Paper Comments</b>, including<br>"
                         "Title, Date/Time<br>stamp, user, etc.<br>Shortcut: [Y]"));
  trail.setFormatSettings(m_dm.defFormatter().formatSettings().settings());

  // The paper panel's buttons hand the focus to the keypad when pressed, as the keypad's own keys
  // do.
  for (QToolButton* key : m_paper->findChildren<QToolButton*>()) m_keypad->takeFocusOnPress(key);

  // Copies the value display's text, which includes the trailing space added in
  // engineDisplayChanged.
  connect(button("CopyBtn"), &QToolButton::clicked, this,
          [this] { m_paper->trail().copyBtnClick(m_keypad->valueDisplay()->text()); });
  connect(button("CopyMemoryBtn"), &QToolButton::clicked, this,
          [this] { m_paper->trail().copyMemoryBtnClick(m_keypad->memoryDisplay()->text()); });
  connect(button("PasteBtn"), &QToolButton::clicked, this, [this] { m_paper->trail().pasteBtnClick(); });
  connect(button("PrintBtn"), &QToolButton::clicked, this, [this] { m_paper->trail().printBtnClick(); });
}

void MainForm::wireMenus() {
  m_functionsMenu = new FunctionsMenu(m_commands, this);
  m_infoMenu = new InfoMenu(engine(), this);
  connect(m_functionsMenu->descStatsItem(), &QAction::triggered, this, [this] { descStatsCommand(); });
  connect(m_functionsMenu->timeBetweenItem(), &QAction::triggered, this, [this] { timeBetweenCommand(); });
  m_historyMenu = new HistoryMenu(m_dm.defFormatter(), this);
  m_historyMenu->onValue = [this](Extended value) { m_commands.enterValue(value); };
  m_constantsMenu = new ConstantsMenu(this);
  // A constant with an engine input is fed to the engine as that input; any other is entered as a
  // plain value.
  m_constantsMenu->onConstant = [this](const ConstantChoice& choice) {
    if (choice.engineInput)
      m_commands.engineConstant(*choice.engineInput);
    else
      m_commands.enterValue(choice.value);
  };

  // Four keys each own one drop-down menu; dropDown later relies on this ownership to open the
  // menu from its key.
  const std::array<std::pair<const char*, QMenu*>, 4> dropDowns{{{"FunctionBtn", m_functionsMenu},
                                                                 {"AboutBtn", m_infoMenu},
                                                                 {"HistoryBtn", m_historyMenu},
                                                                 {"ConstantsBtn", m_constantsMenu}}};
  for (const auto& [name, menu] : dropDowns) {
    QToolButton* key = button(name);
    key->setMenu(menu);
    // InstantPopup opens the menu on a plain click instead of after a press-and-hold.
    key->setPopupMode(QToolButton::InstantPopup);
  }
}

// Called once from formActivate, after its all-clear and mode setting, so those first changes
// reach no callback; formActivate refreshes the displays itself later.
void MainForm::subscribeToEngine() {
  CalcEngine& e = engine();
  e.onClearToggles = [this](CalcEngine*) { engineTogglesChanged(); };
  e.onSetToggles = [this](CalcEngine*) { engineTogglesChanged(); };
  e.onDisplayChange = [this](CalcEngine*) { engineDisplayChanged(); };
  e.onMemoryChange = [this](CalcEngine*) { engineMemoryChanged(); };
  e.onDecimalPlacesChange = [this](CalcEngine*) { engineDecimalPlacesChanged(); };
  e.onHistoryChange = [this](CalcEngine*) { engineHistoryChanged(); };
  // The roll keeps the lines as they come; the engine need not keep a second copy of them.
  e.setKeepPaper(false);
  // The engine's last error text goes to the status line; an empty text is ignored there.
  e.onError = [this](CalcEngine* sender) { showErrorStatus(sender->getLastError()); };
}

void MainForm::wireTools() {
  connect(button("DMSBtn"), &QToolButton::clicked, this, [this] { dmsCommand(); });
  connect(button("ExpressionBtn"), &QToolButton::clicked, this, [this] { expressionCommand(); });
  connect(m_functionsMenu->fractionsItem(), &QAction::triggered, this, [this] { fractionsCommand(); });
  connect(m_functionsMenu->hexadecimalItem(), &QAction::triggered, this, [this] { hexadecimalCommand(); });
  connect(m_functionsMenu->roundItem(), &QAction::triggered, this, [this] { roundCommand(); });
}

// ---- engine events ----

void MainForm::engineDisplayChanged() {
  // The display gets a trailing space, while the comparison uses the engine's own string. Once the
  // display no longer shows the string that was current at the error, the plain hint comes back.
  m_keypad->valueDisplay()->setText(engine().getDisplayStr() + u' ');
  if (!m_errorDisplay.isEmpty() && engine().getDisplayStr() != m_errorDisplay) restoreValueHint();
}

// ---- the reason of an error ----

void MainForm::showErrorStatus(const QString& reason) {
  // An empty reason changes nothing, so a cleared error keeps the status line as it is.
  if (reason.isEmpty()) return;
  // Remembers what the display showed at the error; engineDisplayChanged restores the hint when it
  // changes.
  m_errorDisplay = engine().getDisplayStr();
  // Shown whatever "Hint State" says: it is the answer to what the display shows, not a hint.
  m_keypad->valueDisplay()->setToolTip(ValueHint + QStringLiteral("<br><b>Error:</b> ") +
                                       reason.toHtmlEscaped());
  // A running fade is stopped and the opacity reset, so a new error always starts fully visible.
  if (auto* fade = m_errorStatus->findChild<QPropertyAnimation*>()) fade->stop();
  static_cast<QGraphicsOpacityEffect*>(m_errorStatus->graphicsEffect())->setOpacity(1);
  m_errorStatus->setText(reason);
  m_errorStatus->setToolTip(reason);
  // The key that raised the error is still on its way through the window; the next one fades it.
  m_errorFresh = true;
  // The zero-delay timer runs only after the current event has been handled, so the press that
  // caused the error cannot fade its own message.
  QTimer::singleShot(0, this, [this] { m_errorFresh = false; });
}

void MainForm::fadeErrorStatus() {
  // Nothing to fade when the line is empty, and no second animation while one is running, found as
  // a child of the label.
  if (m_errorStatus->text().isEmpty() || m_errorStatus->findChild<QPropertyAnimation*>()) return;
  // Parented to the label so that findChild finds it; it deletes itself when stopped.
  auto* fade = new QPropertyAnimation(m_errorStatus->graphicsEffect(), "opacity", m_errorStatus);
  fade->setDuration(ErrorFadeMilliseconds);
  fade->setEndValue(0.0);
  // Only at the end of the fade are text and tooltip cleared, which makes the line empty for the
  // next check.
  connect(fade, &QPropertyAnimation::finished, m_errorStatus, [this] {
    m_errorStatus->clear();
    m_errorStatus->setToolTip(QString());
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Forgets the error's display text and puts back the plain value hint without the error reason.
void MainForm::restoreValueHint() {
  m_errorDisplay.clear();
  setHint(m_keypad->valueDisplay(), ValueHint);
}

// Application-wide filter: any key or mouse press on a widget of this window fades the error line,
// except while the error is fresh. The base result is returned, so the event is never consumed
// here.
bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && !m_errorFresh &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
    fadeErrorStatus();
  return QWidget::eventFilter(watched, event);
}

void MainForm::engineMemoryChanged() {
  // The memory display gets the same trailing space as the value display.
  m_keypad->memoryDisplay()->setText(engine().getMemoryContents() + u' ');
}

// Setting the spinner also feeds the value back through its valueChanged connection to the
// commands.
void MainForm::engineDecimalPlacesChanged() { m_keypad->dpSpin()->setValue(engine().decimalPlaces()); }

void MainForm::engineTogglesChanged() {
  // The checkable toggle keys mirror the engine's inverse and hyperbolic flags.
  button("InvBtn")->setChecked(engine().isInv());
  button("HypBtn")->setChecked(engine().isHyp());
}

void MainForm::engineHistoryChanged() {
  // While an expression is evaluated, its own history lines are kept off the paper and the display
  // is not refreshed.
  if (m_pauseTrail) return;
  // The newest history entry goes onto the roll, then the display is refreshed.
  m_paper->trail().addLB(engine().getLastHistoryEntry());
  engineDisplayChanged();
}

// ---- keys and menus ----

void MainForm::runKeyAction(KeyAction action) {
  // Actions that need nothing from the window end in an empty case.
  switch (action) {
    case KeyAction::ThousandsSeparator: m_commands.thousandsSeparator(); break;
    case KeyAction::ClearDisplay: engine().clearDisplay(); break;
    case KeyAction::CloseWindow: close(); break;
    case KeyAction::EscapeExit:
      // Escape closes the window only when the preference asks for it.
      if (Preferences.escAsExit) close();
      break;
    case KeyAction::Help: InfoMenu::showWindowHelp(); break;
    case KeyAction::HistoryMenu: dropDown(button("HistoryBtn"), *m_historyMenu); break;
    case KeyAction::InformationMenu: dropDown(button("AboutBtn"), *m_infoMenu); break;
    case KeyAction::ConstantsMenu: dropDown(button("ConstantsBtn"), *m_constantsMenu); break;
    case KeyAction::FunctionsMenu: dropDown(button("FunctionBtn"), *m_functionsMenu); break;
    case KeyAction::RandomNumber: m_functionsMenu->randomNumberItem()->trigger(); break;
    case KeyAction::TogglePaper: m_paper->trail().paperBtnClick(); break;
    case KeyAction::CopyPlainNumber:
      m_paper->trail().copyPlainNumberClick(m_keypad->valueDisplay()->text());
      break;
    // When the paper trail is not kept, this acts as a click on the memory-clear key; otherwise it
    // falls through to entering the tape.
    case KeyAction::MemoryClearOrTape:
      if (!Preferences.keepPaperTrail) {
        button("MemoryClearBtn")->click();
        break;
      }
      [[fallthrough]];
    case KeyAction::EnterTape:
      // A hidden roll is shown first: the keys would otherwise move through lines nobody sees.
      if (!Preferences.paperVisible) m_paper->trail().paperBtnClick();
      // Given the focus, the roll's lines can be moved through with the keys.
      m_paper->focusTape();
      break;
    // Gives the focus back to the keypad, away from the tape.
    case KeyAction::LeaveTape: m_keypad->setFocus(Qt::ShortcutFocusReason); break;
    case KeyAction::TapeTransfer: m_paper->trail().transferBtnClick(); break;
    case KeyAction::TapeCopy: m_paper->trail().copySelBtnClick(); break;
    case KeyAction::TapeFind: m_paper->findInTape(); break;
    case KeyAction::PassToTape: break;
    case KeyAction::ClickButton:
    case KeyAction::ClickInvThenPower:
    case KeyAction::DecimalPoint: break;
  }
}

// ---- statistics, time between and comments ----

void MainForm::descStatsCommand() {
  Extended value = 0;
  QString text;
  // On cancel nothing changes; on acceptance the dialog's text goes onto the paper before its
  // value is entered.
  if (!showDescStatsDialog(*m_descStats, value, text, {&m_dm.defFormatter(), &m_dm.defUICtrl()}, this))
    return;
  m_paper->trail().addLB(text);
  m_commands.enterValue(value);
}

void MainForm::timeBetweenCommand() {
  Extended value = 0;
  QString unit;
  if (!showBetweenDatesDialog(value, unit, {&m_dm.defFormatter(), &m_dm.defUICtrl()}, this)) return;
  // Only the unit and a colon go onto the paper; the value follows through enterValue.
  m_paper->trail().addLB(unit + QStringLiteral(": "));
  m_commands.enterValue(value);
}

void MainForm::paperCommentsCommand() {
  // The dialog edits the comments kept in the preferences, so the choices persist with them.
  PaperComments& comments = Preferences.paperComments;
  if (!showCommentsDialog(comments, this)) return;
  const FormatSettings& settings = m_dm.defFormatter().formatSettings().settings();
  // Each line is built with the current time and the current number format.
  for (const QString& Line : paperCommentLines(comments, calendarNow(), settings))
    m_paper->trail().addLB(Line);
  // A divider is drawn through the engine's paper line when the comments ask for it.
  if (comments.useDivider) engine().paperLine();
}

// ---- tools ----

ToolLinks MainForm::toolLinks() const { return {&m_dm.defFormatter(), &m_dm.defUICtrl()}; }

// Shared by the tools: the paper line first, then the value, as in the statistics and dates
// commands.
void MainForm::enterToolValue(const QString& paperText, Extended value) {
  m_paper->trail().addLB(paperText);
  m_commands.enterValue(value);
}

void MainForm::fractionsCommand() {
  // The dialog starts from the engine's current value and may change it; the value is entered only
  // on acceptance.
  Extended value = engine().asFloat();
  QString text;
  if (showFractionsDialog(value, text, toolLinks(), this))
    enterToolValue(QStringLiteral("Fraction: ") + text, value);
}

void MainForm::dmsCommand() {
  Extended value = engine().asFloat();
  QString text;
  if (showDMSDialog(value, text, toolLinks(), this)) enterToolValue(QStringLiteral("DMS: ") + text, value);
}

void MainForm::hexadecimalCommand() {
  Extended value = engine().asFloat();
  QString text;
  if (showHexadecimalDialog(value, text, toolLinks(), this))
    enterToolValue(QStringLiteral("Hex: ") + text, value);
}

void MainForm::roundCommand() {
  const Extended shown = engine().asFloat();
  Extended value = shown;
  if (!showRoundDialog(value, m_rndDP, toolLinks(), this)) return;
  // The tool rounds the value it shows: one edited there is entered before it is rounded.
  if (value != shown) m_commands.enterValue(value);
  engine().doRound(m_rndDP);
}

void MainForm::expressionCommand() {
  // The running text is normalised and written back before the dialog opens, so a cancelled dialog
  // still leaves it in its editable form.
  QString text = eqnForEditing(m_commands.eqn());
  m_commands.setEqn(text);
  if (!showExpressionDialog(text, toolLinks(), this)) return;
  text = eqnForEditing(text);
  m_commands.setEqn(text);
  // The evaluation's own paper lines are not shown: the expression stands for them.
  Extended result = 0;
  {
    m_pauseTrail = true;
    // The guard clears the pause flag when the block ends, however evaluateStr returns.
    const auto resume = qScopeGuard([this] { m_pauseTrail = false; });
    result = m_dm.qorCalculator().evaluateStr(text);
  }
  // The expression stands on the paper in place of the evaluation's own lines.
  m_paper->trail().addLB(text);
  if (!engine().getLastError().isEmpty()) {
    // An expression that cannot be evaluated leaves its error on the display and the paper,
    // not a 0 in place of a result.
    m_paper->trail().addLB(engine().getName(ectPaperErrLine));
    engineDisplayChanged();
    return;
  }
  // Only an error-free evaluation sets the result as the calculator's value.
  m_dm.qorCalculator().setValue(result);
}

void MainForm::dropDown(QToolButton* key, QMenu& menu) {
  // A menu that belongs to the key drops down from that key; any other opens at the window's
  // top-left corner.
  if (key && key->menu() == &menu)
    key->showMenu();
  else
    menu.exec(mapToGlobal(QPoint(0, 0)));
}

void MainForm::showError(const QString& message) {
  // The message is escaped because the warning box shows rich text.
  warningMsgWithHeader(QStringLiteral("Error"), message.toHtmlEscaped(), this);
}

// ---- preferences, style and layout ----

void MainForm::updatePreferences() {
  QFont font(Preferences.displayFontName);
  // A font size of 0 or less becomes 1.
  font.setPointSize(std::max(1, Preferences.displayFontSize));
  setFont(font);
  // The font is set before updateLayout, which measures it for the displays and the error line.
  m_keypad->setFont(font);

  m_paper->updatePaperTrail();
  updateLayout();

  m_hints->setPauses(Preferences.hintPause, Preferences.hintHidePause, Preferences.hintShortPause);
  m_hints->setColours(colorToQColor(Preferences.hintColour), colorToQColor(Preferences.hintFontColour),
                      Preferences.hintFontName);
  // applyHints runs after the pauses and colours are set, so the widgets take the new hint
  // settings.
  applyHints(this);
  // updateStyle includes the hint style sheet, so it comes after the hint colours are set.
  updateStyle();

  m_tray->setActive(Preferences.useTrayIcon);
}

void MainForm::updateStyle() {
  // The sheet joins the window style, the read-only colour of the two displays and the hint sheet;
  // white is used when that colour is invalid.
  const TMSStyle style = norixStyle2TMSStyle(Preferences.windowStyle);
  const QString readOnly = colourName(m_dm.defUICtrl().colorSettings().readOnlyColor(), Qt::white);
  const QString sheet =
      styleSheetText(style, Preferences.allowACBtnColour) +
      QStringLiteral("#ValueDisplay, #MemoryDisplay { background-color: %1; }\n").arg(readOnly) +
      m_hints->styleSheetText();
  // Setting a sheet re-polishes every widget of the application, so only a change does it.
  if (sheet == m_appSheet) return;
  // The palette is set before the sheet, and the glyph icons are redrawn in the style's text
  // colour.
  m_appSheet = sheet;
  qApp->setPalette(stylePalette(style, QApplication::style()->standardPalette()));
  qApp->setStyleSheet(sheet);
  m_keypad->setGlyphInk(styleColours(style).text);
}

void MainForm::updateLayout() {
  m_keypad->updateLayout();
  const int clientWidth = m_keypad->width();
  // The room the screen leaves above the keypad, below the window's frame.
  const int frame = frameHeight(*this);
  // The error line keeps its room, so that an error never moves the window's edge.
  const int statusHeight = fontMetrics().height() + 4;
  // Example: a screen height of 768, a 30-pixel frame, a 308-pixel keypad and a 20-pixel error
  // line leave 410 pixels for the paper.
  const int available = screenHeight() - frame - m_keypad->height() - statusHeight;
  // A wanted height of 600 is cut to 410, a wanted height of 200 stays 200, and a negative room
  // gives 0, which hides the paper.
  const int paperHeight =
      Preferences.paperVisible ? std::clamp(m_paper->wantedHeight(), 0, std::max(available, 0)) : 0;

  m_paper->setGeometry(0, 0, clientWidth, paperHeight);
  m_paper->setVisible(paperHeight > 0);
  // The keypad sits right below the paper, at the top when the paper is hidden.
  m_keypad->move(0, paperHeight);
  m_errorStatus->setGeometry(4, paperHeight + m_keypad->height(), clientWidth - 8, statusHeight);
  // A fixed size: the window's height is always paper plus keypad plus error line.
  setFixedSize(clientWidth, paperHeight + m_keypad->height() + statusHeight);
}

void MainForm::updateForm() {
  const bool onTop = Preferences.stayOnTop;
  // Nothing happens when the flag already matches the preference.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool shown = isVisible();
  // Changing the flag takes the window off the screen; it comes back where it was, unactivated.
  const QPoint place = pos();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (!shown) return;
  // Remembers whether the attribute was off, then shows without activating and restores the
  // attribute's old value.
  const bool activating = !testAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  move(place);
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, !activating);
}

// ---- life cycle ----

void MainForm::setVisible(bool visible) {
  // The first showing sets everything up before the window reaches the screen, so it appears
  // at its place and size at once.
  const bool first = visible && !m_start;
  // formActivate runs before the window is first shown, so the window appears already placed and
  // sized; m_start keeps it to one run.
  if (first) formActivate();
  QWidget::setVisible(visible);
  // Checked only after showing, when the platform's real frame is known.
  if (first) keepOnScreen(*this);
  // A stay-on-top window is not raised and activated here.
  if (first && !Preferences.stayOnTop) {
    raise();
    activateWindow();
  }
  // What the start-up met in the program's files is shown once the window is up.
  if (first)
    QTimer::singleShot(0, this, [this] {
      // Warnings collected during start-up, the journal note among them, are shown once the event
      // loop runs after the first showing.
      const QStringList warnings = m_dm.takeWarnings();
      if (!warnings.isEmpty())
        warningMsgWithHeader(QStringLiteral("Warning"),
                             warnings.join(u'\n').toHtmlEscaped().replace(u'\n', "<br><br>"), this);
    });
}

void MainForm::formActivate() {
  // The guard makes later calls do nothing.
  if (m_start) return;
  m_start = true;
  CalcEngine& e = engine();

  // The decimal point key shows the separator of the current format.
  button("PointBtn")->setText(m_commands.decimalSeparator());
  e.allClear();
  e.setGradMode(true);
  // Subscribed only after the initial all-clear and angle mode, so those changes call none of the
  // window's callbacks.
  subscribeToEngine();

  // Reset before loading, so the tray stays off unless the stored preferences turn it on.
  Preferences.useTrayIcon = false;
  loadPreferences(m_dm);
  if (Preferences.useTrayIcon) m_tray->setActive(true);
  // Needs the loaded preferences, because it reads the first-run flag.
  loadPaperVisibility();

  // updatePreferences calls updateStyle again; that second call returns early when the sheet is
  // unchanged.
  updateStyle();
  loadMemory();
  m_hotKey->registerKey(Preferences.showCalcKey);
  button("RadBtn")->setText(e.getAngleModeStr());
  updatePreferences();
  // Placed after updatePreferences, because centring uses the size that updateLayout has just
  // fixed.
  placeWindow();

  m_paper->trail().clearPaperBtnClick();
  if (Preferences.keepPaperTrail)
    if (const QString note = m_paper->trail().restoreJournal(); !note.isEmpty()) m_dm.addWarning(note);
  m_constantsMenu->updateCustomConstants();

  m_keypad->dpSpin()->setValue(e.decimalPlaces());
  engineDisplayChanged();
  engineMemoryChanged();
  // The rounding tool starts from the engine's decimal places.
  m_rndDP = e.decimalPlaces();
  updateForm();
  // Starts with empty running text for the expression dialog.
  m_commands.setEqn(QString());

  // The start-up lines come before the first paper divider.
  writeStartUpLines();
  e.paperLine();
  m_keypad->setFocus(Qt::OtherFocusReason);
  startWeeklyUpdateCheck(this);
}

// ---- options ----

void MainForm::optionsCommand() {
  PrefHost host;
  // The preference dialog applies its changes through these callbacks: apply refreshes preferences
  // and stay-on-top, and takeWindowPlace stores the current position.
  host.styleNames = displayStyleNames();
  // Every change reaches the window at once, the red clear keys and the stay-on-top state too.
  host.apply = [this] {
    updatePreferences();
    updateForm();
  };
  host.takeWindowPlace = [this] {
    Preferences.windowLeft = pos().x();
    Preferences.windowTop = pos().y();
  };
  host.keepPaperTrail = [this](bool keep) { m_paper->trail().setKeepPaperTrail(keep); };
  showPrefDialog(m_dm, std::move(host), this);
}

void MainForm::loadPaperVisibility() {
  if (Preferences.initialRun) {
    // No configuration written yet: a small screen starts without the paper trail.
    Preferences.initialRun = false;
    // On the first run, for example, a 480-pixel screen starts without the paper trail and a
    // 768-pixel one with it.
    Preferences.paperVisible = screenHeight() >= PaperScreenHeight;
  } else {
    // Later runs read the stored flag, keeping the current value when it is not stored.
    Preferences.paperVisible =
        m_dm.storeCtrl().readBoolean(QStringLiteral("Paper Visible"), Preferences.paperVisible);
  }
}

void MainForm::loadMemory() {
  // Memory is restored only when the preference says to use it; otherwise it starts at 0.
  const Extended memory =
      Preferences.useMemory ? m_dm.storeCtrl().readExtended(QStringLiteral("Memory"), 0) : Extended(0);
  m_dm.qorCalculator().setMemory(memory);
}

void MainForm::placeWindow() {
  // A place on a screen that is no longer there would leave the window out of reach.
  if (Preferences.windowPosKnown &&
      QGuiApplication::screenAt(QPoint(Preferences.windowLeft + 20, Preferences.windowTop + 10))) {
    move(Preferences.windowLeft, Preferences.windowTop);
    return;
  }
  if (const QScreen* onScreen = screen() ? screen() : QGuiApplication::primaryScreen())
    move(onScreen->availableGeometry().center() - QPoint(width() / 2, (height() + frameHeight(*this)) / 2));
}

void MainForm::writeStartUpLines() {
  const Calculator& calc = m_dm.qorCalculator();
  // A bit set of start-up lines: 1 precedence, 2 prefix functions, 4 angle mode, 8 binary percent.
  // For example, 5 writes the precedence and angle mode lines.
  const int bits = Preferences.startDisplay;
  PaperTrail& trail = m_paper->trail();
  if (bits & 1) trail.addLB(QStringLiteral("Precedence is ") + onOff(calc.getPrecedence()));
  if (bits & 2) trail.addLB(QStringLiteral("Prefix Functions are ") + onOff(calc.getPrefixFunctions()));
  if (bits & 4) trail.addLB(QStringLiteral("Angle Mode: ") + engine().getAngleModeStr());
  if (bits & 8) trail.addLB(QStringLiteral("Binary % is ") + onOff(calc.getBinaryPercent()));
}

void MainForm::closeEvent(QCloseEvent* event) {
  // When the tray takes the window, the close is refused, so the window stays alive and nothing is
  // saved.
  if (m_tray->hideToTrayOnClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void MainForm::formDestroy() {
  // The engine belongs to the data module and lives on after this window, so its callbacks into
  // the window are cleared first.
  CalcEngine& e = engine();
  e.onClearToggles = nullptr;
  e.onSetToggles = nullptr;
  e.onDisplayChange = nullptr;
  e.onMemoryChange = nullptr;
  e.onDecimalPlacesChange = nullptr;
  e.onHistoryChange = nullptr;
  // A window that never started has read nothing, and must not overwrite the file with defaults.
  if (!m_start) return;
  // The window's last position is saved with the preferences.
  Preferences.windowLeft = pos().x();
  Preferences.windowTop = pos().y();
  // A failed save is reported with the store's last error.
  if (!savePreferences(m_dm))
    warningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The settings of this session could not be saved.<br>%1")
                             .arg(m_dm.storeCtrl().lastError().toHtmlEscaped()),
                         this);
}
