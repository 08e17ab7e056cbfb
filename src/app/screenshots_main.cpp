// abacon-screenshots: renders the calculator window and its boxes to PNG files, for the
// documentation and for looking at a change without clicking through the program by hand.
//
//   abacon-screenshots [OUTPUT-FOLDER]      (default: screenshots)
//
// Runs on any Qt platform, the offscreen one included; it never touches the user's settings.

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "app/dialogs/about_dlg.h"
#include "app/dialogs/between_dates_form.h"
#include "app/dialogs/comment_form.h"
#include "app/dialogs/desc_stats_form.h"
#include "app/dialogs/dms_dlg.h"
#include "app/dialogs/expression_dlg.h"
#include "app/dialogs/fractions_dlg.h"
#include "app/dialogs/hexadecimal_dlg.h"
#include "app/dialogs/msg_dlg.h"
#include "app/dialogs/pref_form.h"
#include "app/dialogs/round_dlg.h"
#include "app/dialogs/update_form.h"
#include "app/display_styles.h"
#include "app/hint_ctrl.h"
#include "app/main_form.h"
#include "app/shell/tray_icon.h"
#include "format/formatter_component.h"
#include "tools/desc_stats.h"

namespace {

constexpr int SettleMs = 60;
constexpr int MenuWaitMs = 3000;

void Settle(int Ms = SettleMs) {
  const QDeadlineTimer Deadline(Ms);
  while (!Deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class TShooter {
 public:
  explicit TShooter(const QString& Folder) : FFolder(Folder) {}

  bool Save(const QPixmap& Picture, const QString& Name) {
    const QString Path = FFolder.filePath(Name + QStringLiteral(".png"));
    if (Picture.isNull() || !Picture.save(Path)) {
      std::fprintf(stderr, "abacon-screenshots: could not write %s\n", qPrintable(Path));
      FFailed = true;
      return false;
    }
    std::printf("%s\n", qPrintable(Path));
    return true;
  }

  // The window with popups (menus) drawn over it where the desktop would show them.
  bool SaveComposite(QWidget& Window, const std::vector<QWidget*>& Popups, const QString& Name) {
    const QPoint WindowOrigin = Window.mapToGlobal(QPoint(0, 0));
    QRect Area(WindowOrigin, Window.size());
    for (QWidget* Popup : Popups) Area |= QRect(Popup->mapToGlobal(QPoint(0, 0)), Popup->size());
    QPixmap Canvas(Area.size());
    Canvas.fill(Qt::white);
    QPainter Painter(&Canvas);
    Painter.drawPixmap(WindowOrigin - Area.topLeft(), Window.grab());
    for (QWidget* Popup : Popups) {
      const QPoint At = Popup->mapToGlobal(QPoint(0, 0)) - Area.topLeft();
      Painter.fillRect(QRect(At + QPoint(3, 3), Popup->size()), QColor(0, 0, 0, 60));
      Painter.drawPixmap(At, Popup->grab());
    }
    Painter.end();
    return Save(Canvas, Name);
  }

  bool Failed() const { return FFailed; }

 private:
  QDir FFolder;
  bool FFailed = false;
};

// Sends a key as the keyboard would: to the control with the focus, else to the window.
void Press(TMainForm& Form, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
           const QString& Text = {}) {
  QWidget* Target = QApplication::focusWidget();
  if (!Target || Target->window() != &Form) Target = &Form;
  QKeyEvent Down(QEvent::KeyPress, Key, Modifiers, Text);
  QApplication::sendEvent(Target, &Down);
  QKeyEvent Up(QEvent::KeyRelease, Key, Modifiers, Text);
  QApplication::sendEvent(Target, &Up);
}

void Type(TMainForm& Form, const QString& Keys) {
  for (QChar C : Keys) {
    const int Key = C == u'=' ? int(Qt::Key_Equal) : int(C.toUpper().unicode());
    Press(Form, Key, Qt::NoModifier, QString(C));
  }
  Settle();
}

// Drops a menu down the way the user does (its key), captures it over the window, and closes
// it again. The menu may run its own event loop or just pop up; both end up here.
void ShootMenu(TShooter& Shooter, TMainForm& Form, QMenu& Menu, const std::function<void()>& DropDown,
               const QString& Name, const QString& SubMenuTitle = {}) {
  bool Done = false;
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    if (Done || !Menu.isVisible()) return;
    Done = true;
    Poll.stop();
    std::vector<QWidget*> Popups{&Menu};
    QMenu* Sub = nullptr;
    for (QAction* Action : Menu.actions()) {
      if (!SubMenuTitle.isEmpty() && Action->menu() && Action->text() == SubMenuTitle) {
        Sub = Action->menu();
        Menu.setActiveAction(Action);
        Sub->popup(Menu.mapToGlobal(Menu.actionGeometry(Action).topRight()));
        Settle();
        Popups.push_back(Sub);
      }
    }
    Shooter.SaveComposite(Form, Popups, Name);
    if (Sub) Sub->close();
    Menu.close();
  });
  Poll.start(20);
  DropDown();
  const QDeadlineTimer Deadline(MenuWaitMs);
  while (!Done && !Deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  Poll.stop();
  if (Menu.isVisible()) Menu.close();
  if (!Done) std::fprintf(stderr, "abacon-screenshots: the menu for %s did not open\n", qPrintable(Name));
  Settle();
}

QString Slug(const QString& Text) {
  static const QRegularExpression NotWord(QStringLiteral("[^a-z0-9]+"));
  return Text.toLower()
      .replace(NotWord, QStringLiteral("-"))
      .remove(QRegularExpression(QStringLiteral("^-|-$")));
}

void ShootDialog(TShooter& Shooter, QDialog& Dialog, const QString& Name) {
  Dialog.show();
  Settle();
  Shooter.Save(Dialog.grab(), Name);
  Dialog.close();
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  // A private configuration folder: the pictures show the factory settings, and the user's own
  // settings are neither read nor written.
  QTemporaryDir ConfigHome;
  qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  const QString Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  if (!QDir().mkpath(Folder)) {
    std::fprintf(stderr, "abacon-screenshots: cannot make %s\n", qPrintable(Folder));
    return 1;
  }
  TShooter Shooter(Folder);

  TGeneralDM DM;
  TMainForm Form(DM);
  Form.ScreenHeight = [] { return 1080; };
  QApplication::setStyle(Form.Hints().CreateStyle());
  Form.show();
  Form.activateWindow();
  Settle(200);

  // A short calculation, so that the displays and the paper trail have something to show.
  Type(Form, QStringLiteral("1234.5+789="));
  Type(Form, QStringLiteral("*3="));
  Press(Form, Qt::Key_F7);
  Type(Form, QStringLiteral("100/7="));

  Shooter.Save(Form.grab(), QStringLiteral("main-paper-shown"));
  Press(Form, Qt::Key_P, Qt::AltModifier);
  Settle();
  Shooter.Save(Form.grab(), QStringLiteral("main-paper-hidden"));
  Press(Form, Qt::Key_P, Qt::AltModifier);
  Settle();

  const QStringList& Styles = DisplayStyleNames();
  const int SavedStyle = Preferences.WindowStyle;
  for (int Index = 0; Index < Styles.size(); ++Index) {
    Preferences.WindowStyle = Index;
    Form.UpdateStyle();
    Settle();
    Shooter.Save(Form.grab(),
                 QStringLiteral("style-%1-%2").arg(Index, 2, 10, QChar(u'0')).arg(Slug(Styles[Index])));
  }
  Preferences.WindowStyle = SavedStyle;
  Form.UpdateStyle();
  Settle();

  ShootMenu(
      Shooter, Form, Form.FunctionsMenu(),
      [&] { Press(Form, Qt::Key_F, Qt::NoModifier, QStringLiteral("f")); }, QStringLiteral("menu-functions"));
  ShootMenu(
      Shooter, Form, Form.ConstantsMenu(), [&] { Press(Form, Qt::Key_K, Qt::AltModifier); },
      QStringLiteral("menu-constants"));
  ShootMenu(
      Shooter, Form, Form.ConstantsMenu(), [&] { Press(Form, Qt::Key_K, Qt::AltModifier); },
      QStringLiteral("menu-constants-physical"), QStringLiteral("&Physical"));
  ShootMenu(
      Shooter, Form, Form.HistoryMenu(), [&] { Press(Form, Qt::Key_H, Qt::AltModifier); },
      QStringLiteral("menu-history"));
  ShootMenu(
      Shooter, Form, Form.InformationMenu(), [&] { Press(Form, Qt::Key_I, Qt::AltModifier); },
      QStringLiteral("menu-information"));
  if (auto* Tray = Form.findChild<TTrayIcon*>(QStringLiteral("TrayIcon"))) {
    Tray->Menu()->adjustSize();
    Shooter.Save(Tray->Menu()->grab(), QStringLiteral("menu-tray"));
  }

  {
    TMsgForm Box(mkInformation, QStringLiteral("Information"), QStringLiteral("No Error currently"), &Form);
    ShootDialog(Shooter, Box, QStringLiteral("box-information"));
  }
  {
    TMsgForm Box(mkWarning, QStringLiteral("Information"), QStringLiteral("Preferences have been saved!"),
                 &Form);
    ShootDialog(Shooter, Box, QStringLiteral("box-warning"));
  }
  {
    TConfirmMsgForm Box(QStringLiteral("Please Confirm"),
                        QStringLiteral("Do you wish to CLEAR the History List?"), &Form);
    ShootDialog(Shooter, Box, QStringLiteral("box-confirmation"));
  }
  {
    TAboutForm Box(&Form);
    ShootDialog(Shooter, Box, QStringLiteral("box-about"));
  }

  // The tool dialogs, each opened on the value 1.75 as the calculator would open it.
  const TToolLinks Links{&DM.DefFormatter(), &DM.DefUICtrl()};
  {
    TFractionsForm Tool(Links, &Form);
    Tool.ImproperFraction()->SetAsFloat(1.75L);
    Tool.UpdateFraction();
    ShootDialog(Shooter, Tool, QStringLiteral("tool-fractions"));
  }
  {
    TDMSForm Tool(Links, &Form);
    Tool.DMSEdit()->SetAsFloat(1.75L);
    Tool.UpdateDMS();
    ShootDialog(Shooter, Tool, QStringLiteral("tool-dms"));
  }
  {
    THexadecimalForm Tool(Links, &Form);
    Tool.HexEdit()->SetAsFixedUInt(1);
    Tool.UpdateHexadecimal();
    ShootDialog(Shooter, Tool, QStringLiteral("tool-hexadecimal"));
  }
  {
    TRoundForm Tool(Links, &Form);
    Tool.SetValue(1.75L);
    ShootDialog(Shooter, Tool, QStringLiteral("tool-round"));
  }
  {
    TExpressionForm Tool(Links, &Form);
    Tool.Expression()->EnterText(QStringLiteral("1+3/4"));
    ShootDialog(Shooter, Tool, QStringLiteral("tool-expression"));
  }

  // The statistics tool with its chart, the time between and the paper comments.
  {
    TQorDescStats Stats;
    Stats.SetFormatter(&DM.DefFormatter().GetFloatFormatter());
    for (int Value : {2, 4, 4, 4, 5, 5, 7, 9, 12, 3, 6, 6, 8, 5, 4, 10}) Stats.Add(Extended(Value));
    TDescStatsForm Tool(Stats, {&DM.DefFormatter(), &DM.DefUICtrl()}, &Form);
    ShootDialog(Shooter, Tool, QStringLiteral("tool-statistics"));
  }
  {
    TBetweenDatesForm Tool({&DM.DefFormatter(), &DM.DefUICtrl()}, &Form);
    Tool.SetCompareType(bcDateTime);
    ShootDialog(Shooter, Tool, QStringLiteral("tool-time-between"));
  }
  {
    TCommentForm Tool(&Form);
    Tool.SetChoices(Preferences.PaperComments);
    ShootDialog(Shooter, Tool, QStringLiteral("dialog-comments"));
  }

  // The preferences page by page, and the version check on its own. The pictures never ask the
  // desktop's keyring for the proxy password.
  TSecretStore NoKeyring;
  NoKeyring.Read = [] { return TSecretLookup{true, QString()}; };
  NoKeyring.Write = [](const QString&) { return true; };
  TProxyPassword::Store() = NoKeyring;
  {
    TPrefHost Host;
    Host.StyleNames = DisplayStyleNames();
    TPrefForm Prefs(DM, Host, &Form);
    Prefs.show();
    for (int Page = 0; Page < Prefs.Pages()->count(); ++Page) {
      Prefs.Pages()->setCurrentIndex(Page);
      Settle();
      Shooter.Save(Prefs.grab(),
                   QStringLiteral("options-%1-%2").arg(Page + 1).arg(Slug(Prefs.Pages()->tabText(Page))));
    }
    Prefs.close();
    Settle();
  }
  {
    TUpdateForm Window(&Form);
    ShootDialog(Shooter, Window, QStringLiteral("dialog-check-for-updates"));
  }

  Form.close();
  return Shooter.Failed() ? 1 : 0;
}
