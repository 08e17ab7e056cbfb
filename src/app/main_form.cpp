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
constexpr int ErrorFadeMilliseconds = 400;

// Buttons that press one key of the engine and add a fixed piece to the running text.
struct TEngineKeyDef {
  const char* Button;
  const TQorEngineKey* Key;
  const char* EqnText;
};

const std::array KeypadKeys{
    TEngineKeyDef{"AddBtn", &EngineKey("+"), "+"},
    TEngineKeyDef{"SubtractBtn", &EngineKey("-"), "-"},
    TEngineKeyDef{"MultiplyBtn", &EngineKey("*"), "*"},
    TEngineKeyDef{"DivideBtn", &EngineKey("/"), "/"},
    TEngineKeyDef{"PowerBtn", &EngineKey("^"), "^"},
    TEngineKeyDef{"PercentBtn", &EngineKey("%"), "%"},
    TEngineKeyDef{"LeftBracketBtn", &EngineKey("("), " ("},
    TEngineKeyDef{"RightBracketBtn", &EngineKey(")"), ") "},
    TEngineKeyDef{"ChangeSignBtn", &EngineKey("+/-"), " ChangeSign "},
    TEngineKeyDef{"ExpBtn", &EngineKey("exp"), "e"},
    TEngineKeyDef{"SquareBtn", &EngineKey("sqr"), " Sqr "},
    TEngineKeyDef{"SqRootBtn", &EngineKey("sqrt"), " Sqrt "},
    TEngineKeyDef{"InverseBtn", &EngineKey("1/x"), " Invert "},
    TEngineKeyDef{"LogBtn", &EngineKey("log"), " Log "},
    TEngineKeyDef{"LNBtn", &EngineKey("ln"), " Ln "},
    TEngineKeyDef{"Log2Btn", &EngineKey("lg2"), " Lg2 "},
    TEngineKeyDef{"SinBtn", &EngineKey("sin"), " Sin "},
    TEngineKeyDef{"CosBtn", &EngineKey("cos"), " Cos "},
    TEngineKeyDef{"TanBtn", &EngineKey("tan"), " Tan "},
    TEngineKeyDef{"InvBtn", &EngineKey("inv"), " Inv "},
    TEngineKeyDef{"HypBtn", &EngineKey("hyp"), " Hyp "},
    TEngineKeyDef{"PiBtn", &EngineKey("pi"), " Pi "},
    TEngineKeyDef{"EBtn", &EngineKey("e"), " NaturalConstant "},
};

const std::array<const char*, 10> DigitButtons{"ZeroBtn", "OneBtn", "TwoBtn",   "ThreeBtn", "FourBtn",
                                               "FiveBtn", "SixBtn", "SevenBtn", "EightBtn", "NineBtn"};

// The height of a window manager's title bar and borders, for as long as the window has not
// been framed yet (before its first showing, and on platforms that report no frame); taller
// than most, so that the window rather leaves a gap than runs off the screen.
constexpr int AssumedFrameHeight = 40;

int FrameHeight(const QWidget& Window) {
  const int Known = Window.frameGeometry().height() - Window.geometry().height();
  return Known > 0 ? Known : AssumedFrameHeight;
}

// Moves a shown window back onto the free part of its screen where it runs over an edge: the
// frame that the platform put around it may differ from the one the layout assumed.
void KeepOnScreen(QWidget& Window) {
  const QScreen* Screen = Window.screen();
  if (!Screen) return;
  const QRect Room = Screen->availableGeometry();
  QRect Frame = Window.frameGeometry();
  if (Room.contains(Frame)) return;
  Frame.moveRight(std::min(Frame.right(), Room.right()));
  Frame.moveBottom(std::min(Frame.bottom(), Room.bottom()));
  Frame.moveLeft(std::max(Frame.left(), Room.left()));
  Frame.moveTop(std::max(Frame.top(), Room.top()));
  Window.move(Frame.topLeft());
}

QString OnOff(bool Value) { return Value ? QStringLiteral("ON") : QStringLiteral("OFF"); }

QString ColourName(TColor Colour, const QColor& Fallback) {
  const QColor Drawn = ColorToQColor(Colour);
  return (Drawn.isValid() ? Drawn : Fallback).name();
}

}  // namespace

TMainForm::TMainForm(TGeneralDM& DM, QWidget* Parent)
    : QWidget(Parent), FDM(DM), FCommands(DM.QorCalculator(), DM.DefFormatter()) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Abacon Pro"));
  setWindowIcon(ApplicationIcon());
  ScreenHeight = [this] {
    const QScreen* Screen = screen() ? screen() : QGuiApplication::primaryScreen();
    // Panels and docks take their part of the screen: the window fits in what they leave.
    return Screen ? Screen->availableGeometry().height() : 768;
  };

  FHints = new THintCtrl(this);
  FPaper = new PaperPanel(this);
  FKeypad = new TKeypad(this);
  FTray = new TTrayIcon(this);
  FHotKey = new TGlobalHotKey(this);
  FDescStats = std::make_unique<TQorDescStats>();
  FDescStats->SetFormatter(&DM.DefFormatter().GetFloatFormatter());
  connect(FHotKey, &TGlobalHotKey::Activated, this, [this] { BringWindowToFront(this); });
  connect(FHotKey, &TGlobalHotKey::StatusChanged, FTray, [this] { FTray->SetNotice(FHotKey->Notice()); });

  FErrorStatus = new QLabel(this);
  FErrorStatus->setObjectName(QStringLiteral("ErrorStatus"));
  FErrorStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FErrorStatus->setTextFormat(Qt::PlainText);
  FErrorStatus->setGraphicsEffect(new QGraphicsOpacityEffect(FErrorStatus));

  WireKeypad();
  WirePaper();
  WireMenus();
  WireTools();
  connect(Button("OptionsBtn"), &QToolButton::clicked, this, [this] { OptionsCommand(); });

  FKeyboard = new TKeyboardHandler(
      *this, FKeypad->DPSpin(),
      {[this] { return FCommands.DecimalSeparator(); }, [this] { return FCommands.ThousandSeparator(); },
       [this](TKeyAction Action) { RunKeyAction(Action); }, [this] { return FPaper->tapeHasFocus(); }});
  // The next key or click fades the error line. Installed after the keyboard handler, so that it
  // is asked first: the handler takes the keys it uses, and they would not come here after it.
  qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  FormDestroy();
}

TQorCalcEngine& TMainForm::Engine() const { return FDM.QorCalculator().CalcEngine(); }

QToolButton* TMainForm::Button(const char* Name) const { return FKeypad->Button(QString::fromLatin1(Name)); }

// ---- wiring ----

void TMainForm::WireKeypad() {
  TCalcCommands& C = FCommands;
  const auto On = [this](const char* Name, auto Run) {
    if (QToolButton* B = Button(Name)) connect(B, &QToolButton::clicked, this, Run);
  };

  for (const TEngineKeyDef& Key : KeypadKeys) {
    const TQorEngineKey* Pressed = Key.Key;
    const QString EqnText = QString::fromLatin1(Key.EqnText);
    On(Key.Button, [&C, Pressed, EqnText] { C.Key(*Pressed, EqnText); });
  }
  for (int Digit = 0; Digit < 10; ++Digit) On(DigitButtons[Digit], [&C, Digit] { C.Digit(Digit); });
  On("PointBtn", [&C] { C.DecimalPoint(); });
  On("EqualsBtn", [&C] { C.Equals(); });
  On("RadBtn", [&C] { C.ToggleAngleMode(); });
  On("MemoryClearBtn", [&C] { C.MemoryClear(); });
  On("MemoryAddBtn", [&C] { C.MemoryAdd(); });
  On("MemorySubtractBtn", [&C] { C.MemorySubtract(); });
  On("MemoryRecallBtn", [&C] { C.MemoryRecall(); });
  On("AllClearBtn", [&C] { C.AllClear(Preferences.ACMemory); });
  On("ClearBtn", [&C] { C.Clear(); });
  On("BackSpaceBtn", [&C] { C.Backspace(); });
  On("HelpBtn", [] { TInfoMenu::ShowWindowHelp(); });

  C.OnResult = [](Extended Value) { PushHistoryValue(Value); };
  C.OnMemoryShown = [this] { EngineMemoryChanged(); };
  C.OnAngleModeShown = [this] { Button("RadBtn")->setText(Engine().GetAngleModeStr()); };
  C.OnError = [this](const QString& Message) { ShowError(Message); };

  connect(FKeypad->DPSpin(), &QSpinBox::valueChanged, this, [&C](int Places) { C.SetDecimalPlaces(Places); });
}

void TMainForm::WirePaper() {
  PaperTrail& Trail = FPaper->trail();
  Trail.OnEnterValue = [this](Extended Value) { FCommands.EnterValue(Value); };
  Trail.OnMemoryClear = [this] { Engine().MemoryClear(); };
  Trail.OnAllClear = [this] { Engine().AllClear(); };
  Trail.OnLayoutChange = [this] { UpdateLayout(); };
  Trail.OnPaperComments = [this] { PaperCommentsCommand(); };
  FPaper->setCommentsButtonVisible(true);
  SetHint(FPaper->paperCommentsBtn(),
          QStringLiteral("Allows you to insert<br><b>Paper Comments</b>, including<br>"
                         "Title, Date/Time<br>stamp, user, etc.<br>Shortcut: [Y]"));
  Trail.setFormatSettings(FDM.DefFormatter().FormatSettings().Settings());

  for (QToolButton* Key : FPaper->findChildren<QToolButton*>()) FKeypad->TakeFocusOnPress(Key);

  connect(Button("CopyBtn"), &QToolButton::clicked, this,
          [this] { FPaper->trail().CopyBtnClick(FKeypad->ValueDisplay()->text()); });
  connect(Button("CopyMemoryBtn"), &QToolButton::clicked, this,
          [this] { FPaper->trail().CopyMemoryBtnClick(FKeypad->MemoryDisplay()->text()); });
  connect(Button("PasteBtn"), &QToolButton::clicked, this, [this] { FPaper->trail().PasteBtnClick(); });
  connect(Button("PrintBtn"), &QToolButton::clicked, this, [this] { FPaper->trail().PrintBtnClick(); });
}

void TMainForm::WireMenus() {
  FFunctionsMenu = new TFunctionsMenu(FCommands, this);
  FInfoMenu = new TInfoMenu(Engine(), this);
  connect(FFunctionsMenu->DescStatsItem(), &QAction::triggered, this, [this] { DescStatsCommand(); });
  connect(FFunctionsMenu->TimeBetweenItem(), &QAction::triggered, this, [this] { TimeBetweenCommand(); });
  FHistoryMenu = new THistoryMenu(FDM.DefFormatter(), this);
  FHistoryMenu->OnValue = [this](Extended Value) { FCommands.EnterValue(Value); };
  FConstantsMenu = new TConstantsMenu(this);
  FConstantsMenu->OnConstant = [this](const TConstantChoice& Choice) {
    if (Choice.EngineInput)
      FCommands.EngineConstant(*Choice.EngineInput);
    else
      FCommands.EnterValue(Choice.Value);
  };

  const std::array<std::pair<const char*, QMenu*>, 4> DropDowns{{{"FunctionBtn", FFunctionsMenu},
                                                                 {"AboutBtn", FInfoMenu},
                                                                 {"HistoryBtn", FHistoryMenu},
                                                                 {"ConstantsBtn", FConstantsMenu}}};
  for (const auto& [Name, Menu] : DropDowns) {
    QToolButton* Key = Button(Name);
    Key->setMenu(Menu);
    Key->setPopupMode(QToolButton::InstantPopup);
  }
}

void TMainForm::SubscribeToEngine() {
  TQorCalcEngine& E = Engine();
  E.OnClearToggles = [this](TQorCalcEngine*) { EngineTogglesChanged(); };
  E.OnSetToggles = [this](TQorCalcEngine*) { EngineTogglesChanged(); };
  E.OnDisplayChange = [this](TQorCalcEngine*) { EngineDisplayChanged(); };
  E.OnMemoryChange = [this](TQorCalcEngine*) { EngineMemoryChanged(); };
  E.OnDecimalPlacesChange = [this](TQorCalcEngine*) { EngineDecimalPlacesChanged(); };
  E.OnHistoryChange = [this](TQorCalcEngine*) { EngineHistoryChanged(); };
  E.OnError = [this](TQorCalcEngine* Sender) { ShowErrorStatus(Sender->GetLastError()); };
}

void TMainForm::WireTools() {
  connect(Button("DMSBtn"), &QToolButton::clicked, this, [this] { DMSCommand(); });
  connect(Button("ExpressionBtn"), &QToolButton::clicked, this, [this] { ExpressionCommand(); });
  connect(FFunctionsMenu->FractionsItem(), &QAction::triggered, this, [this] { FractionsCommand(); });
  connect(FFunctionsMenu->HexadecimalItem(), &QAction::triggered, this, [this] { HexadecimalCommand(); });
  connect(FFunctionsMenu->RoundItem(), &QAction::triggered, this, [this] { RoundCommand(); });
}

// ---- engine events ----

void TMainForm::EngineDisplayChanged() {
  FKeypad->ValueDisplay()->setText(Engine().GetDisplayStr() + u' ');
  if (!FErrorDisplay.isEmpty() && Engine().GetDisplayStr() != FErrorDisplay) RestoreValueHint();
}

// ---- the reason of an error ----

void TMainForm::ShowErrorStatus(const QString& Reason) {
  if (Reason.isEmpty()) return;
  FErrorDisplay = Engine().GetDisplayStr();
  // Shown whatever "Hint State" says: it is the answer to what the display shows, not a hint.
  FKeypad->ValueDisplay()->setToolTip(ValueHint + QStringLiteral("<br><b>Error:</b> ") +
                                      Reason.toHtmlEscaped());
  if (auto* Fade = FErrorStatus->findChild<QPropertyAnimation*>()) Fade->stop();
  static_cast<QGraphicsOpacityEffect*>(FErrorStatus->graphicsEffect())->setOpacity(1);
  FErrorStatus->setText(Reason);
  FErrorStatus->setToolTip(Reason);
  // The key that raised the error is still on its way through the window; the next one fades it.
  FErrorFresh = true;
  QTimer::singleShot(0, this, [this] { FErrorFresh = false; });
}

void TMainForm::FadeErrorStatus() {
  if (FErrorStatus->text().isEmpty() || FErrorStatus->findChild<QPropertyAnimation*>()) return;
  auto* Fade = new QPropertyAnimation(FErrorStatus->graphicsEffect(), "opacity", FErrorStatus);
  Fade->setDuration(ErrorFadeMilliseconds);
  Fade->setEndValue(0.0);
  connect(Fade, &QPropertyAnimation::finished, FErrorStatus, [this] {
    FErrorStatus->clear();
    FErrorStatus->setToolTip(QString());
  });
  Fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TMainForm::RestoreValueHint() {
  FErrorDisplay.clear();
  SetHint(FKeypad->ValueDisplay(), ValueHint);
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if ((Type == QEvent::KeyPress || Type == QEvent::MouseButtonPress) && !FErrorFresh &&
      Watched->isWidgetType() && static_cast<QWidget*>(Watched)->window() == this)
    FadeErrorStatus();
  return QWidget::eventFilter(Watched, Event);
}

void TMainForm::EngineMemoryChanged() {
  FKeypad->MemoryDisplay()->setText(Engine().GetMemoryContents() + u' ');
}

void TMainForm::EngineDecimalPlacesChanged() { FKeypad->DPSpin()->setValue(Engine().DecimalPlaces()); }

void TMainForm::EngineTogglesChanged() {
  Button("InvBtn")->setChecked(Engine().IsInv());
  Button("HypBtn")->setChecked(Engine().IsHyp());
}

void TMainForm::EngineHistoryChanged() {
  if (FPauseTrail) return;
  FPaper->trail().AddLB(Engine().GetLastHistoryEntry());
  EngineDisplayChanged();
}

// ---- keys and menus ----

void TMainForm::RunKeyAction(TKeyAction Action) {
  switch (Action) {
    case TKeyAction::ThousandsSeparator: FCommands.ThousandsSeparator(); break;
    case TKeyAction::ClearDisplay: Engine().ClearDisplay(); break;
    case TKeyAction::CloseWindow: close(); break;
    case TKeyAction::EscapeExit:
      if (Preferences.EscAsExit) close();
      break;
    case TKeyAction::Help: TInfoMenu::ShowWindowHelp(); break;
    case TKeyAction::HistoryMenu: DropDown(Button("HistoryBtn"), *FHistoryMenu); break;
    case TKeyAction::InformationMenu: DropDown(Button("AboutBtn"), *FInfoMenu); break;
    case TKeyAction::ConstantsMenu: DropDown(Button("ConstantsBtn"), *FConstantsMenu); break;
    case TKeyAction::FunctionsMenu: DropDown(Button("FunctionBtn"), *FFunctionsMenu); break;
    case TKeyAction::RandomNumber: FFunctionsMenu->RandomNumberItem()->trigger(); break;
    case TKeyAction::TogglePaper: FPaper->trail().PaperBtnClick(); break;
    case TKeyAction::CopyPlainNumber:
      FPaper->trail().CopyPlainNumberClick(FKeypad->ValueDisplay()->text());
      break;
    case TKeyAction::MemoryClearOrTape:
      if (!Preferences.KeepPaperTrail) {
        Button("MemoryClearBtn")->click();
        break;
      }
      [[fallthrough]];
    case TKeyAction::EnterTape:
      // A hidden roll is shown first: the keys would otherwise move through lines nobody sees.
      if (!Preferences.PaperVisible) FPaper->trail().PaperBtnClick();
      FPaper->focusTape();
      break;
    case TKeyAction::LeaveTape: FKeypad->setFocus(Qt::ShortcutFocusReason); break;
    case TKeyAction::TapeTransfer: FPaper->trail().TransferBtnClick(); break;
    case TKeyAction::TapeCopy: FPaper->trail().CopySelBtnClick(); break;
    case TKeyAction::TapeFind: FPaper->findInTape(); break;
    case TKeyAction::PassToTape: break;
    case TKeyAction::ClickButton:
    case TKeyAction::ClickInvThenPower:
    case TKeyAction::DecimalPoint: break;
  }
}

// ---- statistics, time between and comments ----

void TMainForm::DescStatsCommand() {
  Extended Value = 0;
  QString Text;
  if (!ShowDescStatsDialog(*FDescStats, Value, Text, {&FDM.DefFormatter(), &FDM.DefUICtrl()}, this)) return;
  FPaper->trail().AddLB(Text);
  FCommands.EnterValue(Value);
}

void TMainForm::TimeBetweenCommand() {
  Extended Value = 0;
  QString Unit;
  if (!ShowBetweenDatesDialog(Value, Unit, {&FDM.DefFormatter(), &FDM.DefUICtrl()}, this)) return;
  FPaper->trail().AddLB(Unit + QStringLiteral(": "));
  FCommands.EnterValue(Value);
}

void TMainForm::PaperCommentsCommand() {
  TPaperComments& Comments = Preferences.PaperComments;
  if (!ShowCommentsDialog(Comments, this)) return;
  const TFormatSettings& Settings = FDM.DefFormatter().FormatSettings().Settings();
  for (const QString& Line : PaperCommentLines(Comments, CalendarNow(), Settings))
    FPaper->trail().AddLB(Line);
  if (Comments.UseDivider) Engine().PaperLine();
}

// ---- tools ----

TToolLinks TMainForm::ToolLinks() const { return {&FDM.DefFormatter(), &FDM.DefUICtrl()}; }

void TMainForm::EnterToolValue(const QString& PaperText, Extended Value) {
  FPaper->trail().AddLB(PaperText);
  FCommands.EnterValue(Value);
}

void TMainForm::FractionsCommand() {
  Extended Value = Engine().AsFloat();
  QString Text;
  if (ShowFractionsDialog(Value, Text, ToolLinks(), this))
    EnterToolValue(QStringLiteral("Fraction: ") + Text, Value);
}

void TMainForm::DMSCommand() {
  Extended Value = Engine().AsFloat();
  QString Text;
  if (ShowDMSDialog(Value, Text, ToolLinks(), this)) EnterToolValue(QStringLiteral("DMS: ") + Text, Value);
}

void TMainForm::HexadecimalCommand() {
  Extended Value = Engine().AsFloat();
  QString Text;
  if (ShowHexadecimalDialog(Value, Text, ToolLinks(), this))
    EnterToolValue(QStringLiteral("Hex: ") + Text, Value);
}

void TMainForm::RoundCommand() {
  const Extended Shown = Engine().AsFloat();
  Extended Value = Shown;
  if (!ShowRoundDialog(Value, FRndDP, ToolLinks(), this)) return;
  // The tool rounds the value it shows: one edited there is entered before it is rounded.
  if (Value != Shown) FCommands.EnterValue(Value);
  Engine().DoRound(FRndDP);
}

void TMainForm::ExpressionCommand() {
  QString Text = EqnForEditing(FCommands.Eqn());
  FCommands.SetEqn(Text);
  if (!ShowExpressionDialog(Text, ToolLinks(), this)) return;
  Text = EqnForEditing(Text);
  FCommands.SetEqn(Text);
  // The evaluation's own paper lines are not shown: the expression stands for them.
  Extended Result = 0;
  {
    FPauseTrail = true;
    const auto Resume = qScopeGuard([this] { FPauseTrail = false; });
    Result = FDM.QorCalculator().EvaluateStr(Text);
  }
  FPaper->trail().AddLB(Text);
  if (!Engine().GetLastError().isEmpty()) {
    // An expression that cannot be evaluated leaves its error on the display and the paper,
    // not a 0 in place of a result.
    FPaper->trail().AddLB(Engine().GetName(ectPaperErrLine));
    EngineDisplayChanged();
    return;
  }
  FDM.QorCalculator().SetValue(Result);
}

void TMainForm::DropDown(QToolButton* Key, QMenu& Menu) {
  if (Key && Key->menu() == &Menu)
    Key->showMenu();
  else
    Menu.exec(mapToGlobal(QPoint(0, 0)));
}

void TMainForm::ShowError(const QString& Message) {
  WarningMsgWithHeader(QStringLiteral("Error"), Message.toHtmlEscaped(), this);
}

// ---- preferences, style and layout ----

void TMainForm::UpdatePreferences() {
  QFont Font(Preferences.DisplayFontName);
  Font.setPointSize(std::max(1, Preferences.DisplayFontSize));
  setFont(Font);
  FKeypad->setFont(Font);

  FPaper->UpdatePaperTrail();
  UpdateLayout();

  FHints->SetPauses(Preferences.HintPause, Preferences.HintHidePause, Preferences.HintShortPause);
  FHints->SetColours(ColorToQColor(Preferences.HintColour), ColorToQColor(Preferences.HintFontColour),
                     Preferences.HintFontName);
  ApplyHints(this);
  UpdateStyle();

  FTray->SetActive(Preferences.UseTrayIcon);
}

void TMainForm::UpdateStyle() {
  const TTMSStyle Style = NorixStyle2TMSStyle(Preferences.WindowStyle);
  const QString ReadOnly = ColourName(FDM.DefUICtrl().ColorSettings().ReadOnlyColor(), Qt::white);
  const QString Sheet =
      StyleSheet(Style, Preferences.AllowACBtnColour) +
      QStringLiteral("#ValueDisplay, #MemoryDisplay { background-color: %1; }\n").arg(ReadOnly) +
      FHints->StyleSheet();
  // Setting a sheet re-polishes every widget of the application, so only a change does it.
  if (Sheet == FAppSheet) return;
  FAppSheet = Sheet;
  qApp->setPalette(StylePalette(Style, QApplication::style()->standardPalette()));
  qApp->setStyleSheet(Sheet);
  FKeypad->SetGlyphInk(StyleColours(Style).Text);
}

void TMainForm::UpdateLayout() {
  FKeypad->UpdateLayout();
  const int ClientWidth = FKeypad->width();
  // The room the screen leaves above the keypad, below the window's frame.
  const int Frame = FrameHeight(*this);
  // The error line keeps its room, so that an error never moves the window's edge.
  const int StatusHeight = fontMetrics().height() + 4;
  const int Available = ScreenHeight() - Frame - FKeypad->height() - StatusHeight;
  const int PaperHeight =
      Preferences.PaperVisible ? std::clamp(FPaper->wantedHeight(), 0, std::max(Available, 0)) : 0;

  FPaper->setGeometry(0, 0, ClientWidth, PaperHeight);
  FPaper->setVisible(PaperHeight > 0);
  FKeypad->move(0, PaperHeight);
  FErrorStatus->setGeometry(4, PaperHeight + FKeypad->height(), ClientWidth - 8, StatusHeight);
  setFixedSize(ClientWidth, PaperHeight + FKeypad->height() + StatusHeight);
}

void TMainForm::UpdateForm() {
  const bool OnTop = Preferences.StayOnTop;
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == OnTop) return;
  const bool Shown = isVisible();
  // Changing the flag takes the window off the screen; it comes back where it was, unactivated.
  const QPoint Place = pos();
  setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
  if (!Shown) return;
  const bool Activating = !testAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  move(Place);
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, !Activating);
}

// ---- life cycle ----

void TMainForm::setVisible(bool Visible) {
  // The first showing sets everything up before the window reaches the screen, so it appears
  // at its place and size at once.
  const bool First = Visible && !FStart;
  if (First) FormActivate();
  QWidget::setVisible(Visible);
  if (First) KeepOnScreen(*this);
  if (First && !Preferences.StayOnTop) {
    raise();
    activateWindow();
  }
  // What the start-up met in the program's files is shown once the window is up.
  if (First)
    QTimer::singleShot(0, this, [this] {
      const QStringList Warnings = FDM.TakeWarnings();
      if (!Warnings.isEmpty())
        WarningMsgWithHeader(QStringLiteral("Warning"),
                             Warnings.join(u'\n').toHtmlEscaped().replace(u'\n', "<br><br>"), this);
    });
}

void TMainForm::FormActivate() {
  if (FStart) return;
  FStart = true;
  TQorCalcEngine& E = Engine();

  Button("PointBtn")->setText(FCommands.DecimalSeparator());
  E.AllClear();
  E.SetGradMode(true);
  SubscribeToEngine();

  Preferences.UseTrayIcon = false;
  LoadPreferences(FDM);
  if (Preferences.UseTrayIcon) FTray->SetActive(true);
  LoadPaperVisibility();

  UpdateStyle();
  LoadMemory();
  FHotKey->Register(Preferences.ShowCalcKey);
  Button("RadBtn")->setText(E.GetAngleModeStr());
  UpdatePreferences();
  PlaceWindow();

  FPaper->trail().ClearPaperBtnClick();
  if (Preferences.KeepPaperTrail)
    if (const QString Note = FPaper->trail().RestoreJournal(); !Note.isEmpty()) FDM.AddWarning(Note);
  FConstantsMenu->UpdateCustomConstants();

  FKeypad->DPSpin()->setValue(E.DecimalPlaces());
  EngineDisplayChanged();
  EngineMemoryChanged();
  FRndDP = E.DecimalPlaces();
  UpdateForm();
  FCommands.SetEqn(QString());

  WriteStartUpLines();
  E.PaperLine();
  FKeypad->setFocus(Qt::OtherFocusReason);
  StartWeeklyUpdateCheck(this);
}

// ---- options ----

void TMainForm::OptionsCommand() {
  TPrefHost Host;
  Host.StyleNames = DisplayStyleNames();
  // Every change reaches the window at once, the red clear keys and the stay-on-top state too.
  Host.Apply = [this] {
    UpdatePreferences();
    UpdateForm();
  };
  Host.TakeWindowPlace = [this] {
    Preferences.WindowLeft = pos().x();
    Preferences.WindowTop = pos().y();
  };
  Host.KeepPaperTrail = [this](bool Keep) { FPaper->trail().SetKeepPaperTrail(Keep); };
  ShowPrefDialog(FDM, std::move(Host), this);
}

void TMainForm::LoadPaperVisibility() {
  if (Preferences.InitialRun) {
    // No configuration written yet: a small screen starts without the paper trail.
    Preferences.InitialRun = false;
    Preferences.PaperVisible = ScreenHeight() >= PaperScreenHeight;
  } else {
    Preferences.PaperVisible =
        FDM.StoreCtrl().ReadBoolean(QStringLiteral("Paper Visible"), Preferences.PaperVisible);
  }
}

void TMainForm::LoadMemory() {
  const Extended Memory =
      Preferences.UseMemory ? FDM.StoreCtrl().ReadExtended(QStringLiteral("Memory"), 0) : Extended(0);
  FDM.QorCalculator().SetMemory(Memory);
}

void TMainForm::PlaceWindow() {
  // A place on a screen that is no longer there would leave the window out of reach.
  if (Preferences.WindowPosKnown &&
      QGuiApplication::screenAt(QPoint(Preferences.WindowLeft + 20, Preferences.WindowTop + 10))) {
    move(Preferences.WindowLeft, Preferences.WindowTop);
    return;
  }
  if (const QScreen* Screen = screen() ? screen() : QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - QPoint(width() / 2, (height() + FrameHeight(*this)) / 2));
}

void TMainForm::WriteStartUpLines() {
  const TQorCalculator& Calc = FDM.QorCalculator();
  const int Bits = Preferences.StartDisplay;
  PaperTrail& Trail = FPaper->trail();
  if (Bits & 1) Trail.AddLB(QStringLiteral("Precedence is ") + OnOff(Calc.GetPrecedence()));
  if (Bits & 2) Trail.AddLB(QStringLiteral("Prefix Functions are ") + OnOff(Calc.GetPrefixFunctions()));
  if (Bits & 4) Trail.AddLB(QStringLiteral("Angle Mode: ") + Engine().GetAngleModeStr());
  if (Bits & 8) Trail.AddLB(QStringLiteral("Binary % is ") + OnOff(Calc.GetBinaryPercent()));
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  if (FTray->HideToTrayOnClose()) {
    Event->ignore();
    return;
  }
  QWidget::closeEvent(Event);
}

void TMainForm::FormDestroy() {
  TQorCalcEngine& E = Engine();
  E.OnClearToggles = nullptr;
  E.OnSetToggles = nullptr;
  E.OnDisplayChange = nullptr;
  E.OnMemoryChange = nullptr;
  E.OnDecimalPlacesChange = nullptr;
  E.OnHistoryChange = nullptr;
  // A window that never started has read nothing, and must not overwrite the file with defaults.
  if (!FStart) return;
  Preferences.WindowLeft = pos().x();
  Preferences.WindowTop = pos().y();
  if (!SavePreferences(FDM))
    WarningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The settings of this session could not be saved.<br>%1")
                             .arg(FDM.StoreCtrl().LastError().toHtmlEscaped()),
                         this);
}
