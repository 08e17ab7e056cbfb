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

// Time given to the event loop after each step so layouts, repaints and posted events are done
// before a grab.
constexpr int SettleMs = 60;
// How long shootMenu waits for a menu to appear before it gives up on it.
constexpr int MenuWaitMs = 3000;

// Runs the event loop for a fixed time instead of waiting for a condition; each processEvents call
// is capped at 10 ms so the deadline is checked often.
void settle(int ms = SettleMs) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Writes pictures into one folder and remembers whether any of them failed, which main turns into
// its exit code.
class Shooter {
 public:
  explicit Shooter(const QString& folder) : m_folder(folder) {}

  // A null picture counts as a failure; each written path goes to stdout, each failure to stderr,
  // and the other pictures are still taken.
  bool save(const QPixmap& picture, const QString& name) {
    const QString path = m_folder.filePath(name + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(path)) {
      std::fprintf(stderr, "abacon-screenshots: could not write %s\n", qPrintable(path));
      m_failed = true;
      return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
  }

  // The window with popups (menus) drawn over it where the desktop would show them.
  bool saveComposite(QWidget& window, const std::vector<QWidget*>& popups, const QString& name) {
    // Everything is measured in global coordinates and the canvas covers their union, so a menu
    // hanging past the window's edge makes the picture bigger; the parts outside both stay white.
    const QPoint windowOrigin = window.mapToGlobal(QPoint(0, 0));
    QRect area(windowOrigin, window.size());
    for (QWidget* popup : popups) area |= QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    QPixmap canvas(area.size());
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawPixmap(windowOrigin - area.topLeft(), window.grab());
    for (QWidget* popup : popups) {
      const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - area.topLeft();
      // A translucent shadow 3 pixels down and right, drawn before the popup so the popup covers
      // most of it.
      painter.fillRect(QRect(at + QPoint(3, 3), popup->size()), QColor(0, 0, 0, 60));
      painter.drawPixmap(at, popup->grab());
    }
    painter.end();
    return save(canvas, name);
  }

  bool failed() const { return m_failed; }

 private:
  QDir m_folder;
  bool m_failed = false;
};

// Sends a key as the keyboard would: to the control with the focus, else to the window.
void press(MainForm& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
  QWidget* target = QApplication::focusWidget();
  // A focus widget in another window, such as an open dialog, is passed over and the key goes to
  // the form.
  if (!target || target->window() != &form) target = &form;
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &up);
}

void type(MainForm& form, const QString& keys) {
  for (QChar c : keys) {
    // Each character becomes the key code of its upper-case Unicode value, which for ASCII
    // letters, digits and signs equals Qt's key code ('f' gives Qt::Key_F); the text carries the
    // character as typed.
    const int key = c == u'=' ? int(Qt::Key_Equal) : int(c.toUpper().unicode());
    press(form, key, Qt::NoModifier, QString(c));
  }
  settle();
}

// Drops a menu down the way the user does (its key), captures it over the window, and closes
// it again. The menu may run its own event loop or just pop up; both end up here.
void shootMenu(Shooter& shooter, MainForm& form, QMenu& menu, const std::function<void()>& dropDown,
               const QString& name, const QString& subMenuTitle = {}) {
  // The timer fires in whichever event loop is running, the menu's own or the wait loop below, so
  // the capture happens either way; done stops a second capture.
  bool done = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done || !menu.isVisible()) return;
    done = true;
    poll.stop();
    std::vector<QWidget*> popups{&menu};
    QMenu* sub = nullptr;
    for (QAction* action : menu.actions()) {
      // The submenu is opened by hand at the top right of its action and the action is made
      // active, as it looks when the user opens it.
      if (!subMenuTitle.isEmpty() && action->menu() && action->text() == subMenuTitle) {
        sub = action->menu();
        menu.setActiveAction(action);
        sub->popup(menu.mapToGlobal(menu.actionGeometry(action).topRight()));
        settle();
        popups.push_back(sub);
      }
    }
    shooter.saveComposite(form, popups, name);
    if (sub) sub->close();
    menu.close();
  });
  // The timer starts before dropDown, because dropDown may block inside the menu's own event loop.
  poll.start(20);
  dropDown();
  const QDeadlineTimer deadline(MenuWaitMs);
  while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  poll.stop();
  // A menu that opened only after the deadline is closed here, so it does not cover the later
  // pictures.
  if (menu.isVisible()) menu.close();
  if (!done) std::fprintf(stderr, "abacon-screenshots: the menu for %s did not open\n", qPrintable(name));
  settle();
}

// Lower case, each run of other characters becomes one dash, and a dash at either end is removed:
// "&Physical" gives "physical", "Dark Blue" gives "dark-blue".
QString slug(const QString& text) {
  static const QRegularExpression notWord(QStringLiteral("[^a-z0-9]+"));
  return text.toLower()
      .replace(notWord, QStringLiteral("-"))
      .remove(QRegularExpression(QStringLiteral("^-|-$")));
}

// The dialog is shown instead of executed, so no modal loop blocks the program.
void shootDialog(Shooter& shooter, QDialog& dialog, const QString& name) {
  dialog.show();
  settle();
  shooter.save(dialog.grab(), name);
  dialog.close();
  settle();
}

}  // namespace

int main(int argc, char** argv) {
  // A private configuration folder: the pictures show the factory settings, and the user's own
  // settings are neither read nor written.
  QTemporaryDir configHome;
  // Set before QApplication exists so that settings are looked up in the temporary folder, which
  // is removed when main returns.
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  // mkpath also makes missing parent folders; if it fails, nothing is taken and the exit code is
  // 1.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "abacon-screenshots: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  Shooter shooter(folder);

  GeneralDM dm;
  MainForm form(dm);
  // The form is given a 1080-pixel screen height whatever the real screen is, so the pictures do
  // not depend on the machine they are taken on.
  form.screenHeight = [] { return 1080; };
  QApplication::setStyle(form.hints().createStyle());
  form.show();
  form.activateWindow();
  settle(200);

  // A short calculation, so that the displays and the paper trail have something to show.
  type(form, QStringLiteral("1234.5+789="));
  type(form, QStringLiteral("*3="));
  press(form, Qt::Key_F7);
  type(form, QStringLiteral("100/7="));

  shooter.save(form.grab(), QStringLiteral("main-paper-shown"));
  // Alt+P hides the roll for one picture and a second Alt+P shows it again for the pictures after
  // it.
  press(form, Qt::Key_P, Qt::AltModifier);
  settle();
  shooter.save(form.grab(), QStringLiteral("main-paper-hidden"));
  press(form, Qt::Key_P, Qt::AltModifier);
  settle();

  const QStringList& styles = displayStyleNames();
  // The style in use is restored after the loop, so the later pictures use the starting style; the
  // index is padded to two digits so the files sort in order.
  const int savedStyle = Preferences.windowStyle;
  for (int index = 0; index < styles.size(); ++index) {
    Preferences.windowStyle = index;
    form.updateStyle();
    settle();
    shooter.save(form.grab(),
                 QStringLiteral("style-%1-%2").arg(index, 2, 10, QChar(u'0')).arg(slug(styles[index])));
  }
  Preferences.windowStyle = savedStyle;
  form.updateStyle();
  settle();

  // The functions menu drops down on a plain F, sent with its text "f".
  shootMenu(
      shooter, form, form.functionsMenu(),
      [&] { press(form, Qt::Key_F, Qt::NoModifier, QStringLiteral("f")); }, QStringLiteral("menu-functions"));
  shootMenu(
      shooter, form, form.constantsMenu(), [&] { press(form, Qt::Key_K, Qt::AltModifier); },
      QStringLiteral("menu-constants"));
  // The same menu again with its "&Physical" submenu open; the title must match the action's text,
  // ampersand included.
  shootMenu(
      shooter, form, form.constantsMenu(), [&] { press(form, Qt::Key_K, Qt::AltModifier); },
      QStringLiteral("menu-constants-physical"), QStringLiteral("&Physical"));
  shootMenu(
      shooter, form, form.historyMenu(), [&] { press(form, Qt::Key_H, Qt::AltModifier); },
      QStringLiteral("menu-history"));
  shootMenu(
      shooter, form, form.informationMenu(), [&] { press(form, Qt::Key_I, Qt::AltModifier); },
      QStringLiteral("menu-information"));
  // The tray menu has never been shown, so adjustSize gives it a size before it is grabbed on its
  // own.
  if (auto* tray = form.findChild<TrayIcon*>(QStringLiteral("TrayIcon"))) {
    tray->menu()->adjustSize();
    shooter.save(tray->menu()->grab(), QStringLiteral("menu-tray"));
  }

  {
    MsgForm box(mkInformation, QStringLiteral("Information"), QStringLiteral("No Error currently"), &form);
    shootDialog(shooter, box, QStringLiteral("box-information"));
  }
  {
    MsgForm box(mkWarning, QStringLiteral("Information"), QStringLiteral("Preferences have been saved!"),
                &form);
    shootDialog(shooter, box, QStringLiteral("box-warning"));
  }
  {
    ConfirmMsgForm box(QStringLiteral("Please Confirm"),
                       QStringLiteral("Do you wish to CLEAR the History List?"), &form);
    shootDialog(shooter, box, QStringLiteral("box-confirmation"));
  }
  {
    AboutForm box(&form);
    shootDialog(shooter, box, QStringLiteral("box-about"));
  }

  // The tool dialogs, each opened on the value 1.75 as the calculator would open it.
  const ToolLinks links{&dm.defFormatter(), &dm.defUICtrl()};
  {
    FractionsForm tool(links, &form);
    tool.improperFraction()->setAsFloat(1.75L);
    tool.updateFraction();
    shootDialog(shooter, tool, QStringLiteral("tool-fractions"));
  }
  {
    DMSForm tool(links, &form);
    tool.dmsEdit()->setAsFloat(1.75L);
    tool.updateDMS();
    shootDialog(shooter, tool, QStringLiteral("tool-dms"));
  }
  {
    HexadecimalForm tool(links, &form);
    tool.hexEdit()->setAsFixedUInt(1);
    tool.updateHexadecimal();
    shootDialog(shooter, tool, QStringLiteral("tool-hexadecimal"));
  }
  {
    RoundForm tool(links, &form);
    tool.setValue(1.75L);
    shootDialog(shooter, tool, QStringLiteral("tool-round"));
  }
  {
    ExpressionForm tool(links, &form);
    tool.expression()->enterText(QStringLiteral("1+3/4"));
    shootDialog(shooter, tool, QStringLiteral("tool-expression"));
  }

  // The statistics tool with its chart, the time between and the paper comments.
  {
    DescStats stats;
    stats.setFormatter(&dm.defFormatter().getFloatFormatter());
    // Sixteen values, enough for the statistics and the chart to have something to show.
    for (int value : {2, 4, 4, 4, 5, 5, 7, 9, 12, 3, 6, 6, 8, 5, 4, 10}) stats.add(Extended(value));
    DescStatsForm tool(stats, {&dm.defFormatter(), &dm.defUICtrl()}, &form);
    shootDialog(shooter, tool, QStringLiteral("tool-statistics"));
  }
  {
    BetweenDatesForm tool({&dm.defFormatter(), &dm.defUICtrl()}, &form);
    tool.setCompareType(bcDateTime);
    shootDialog(shooter, tool, QStringLiteral("tool-time-between"));
  }
  {
    CommentForm tool(&form);
    tool.setChoices(Preferences.paperComments);
    shootDialog(shooter, tool, QStringLiteral("dialog-comments"));
  }

  // The preferences page by page, and the version check on its own. The pictures never ask the
  // desktop's keyring for the proxy password.
  SecretStore noKeyring;
  // Reads answer with a fixed result and writes report success, so neither one reaches the
  // desktop's keyring.
  noKeyring.read = [] { return SecretLookup{true, QString()}; };
  noKeyring.write = [](const QString&) { return true; };
  ProxyPassword::store() = noKeyring;
  {
    PrefHost host;
    host.styleNames = displayStyleNames();
    PrefForm prefs(dm, host, &form);
    prefs.show();
    // One picture per tab, numbered from 1 and named by the slug of the tab's text.
    for (int page = 0; page < prefs.pages()->count(); ++page) {
      prefs.pages()->setCurrentIndex(page);
      settle();
      shooter.save(prefs.grab(),
                   QStringLiteral("options-%1-%2").arg(page + 1).arg(slug(prefs.pages()->tabText(page))));
    }
    prefs.close();
    settle();
  }
  {
    UpdateForm window(&form);
    shootDialog(shooter, window, QStringLiteral("dialog-check-for-updates"));
  }

  form.close();
  // Exit code 1 when any picture could not be written; a menu that did not open only prints a
  // message and does not change it.
  return shooter.failed() ? 1 : 0;
}
