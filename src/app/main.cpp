#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "abacon_version.h"

#include "app/data/general_dm.h"
#include "app/dialogs/msg_dlg.h"
#include "controls/field_errors.h"
#include "hint_ctrl.h"
#include "main_form.h"

namespace {

int SignalPipe[2] = {-1, -1};

void ForwardSignal(int) {
  const char Byte = 1;
  [[maybe_unused]] const ssize_t Written = ::write(SignalPipe[1], &Byte, 1);
}

// A logout or a kill asks the program to end: close the window as a user would, so that the
// preferences, the memory and the history are saved as at any other exit.
void CloseOnTerminationSignals(QWidget& Window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &Window);
  QObject::connect(Notifier, &QSocketNotifier::activated, &Window, [&Window] {
    char Byte;
    [[maybe_unused]] const ssize_t Read = ::read(SignalPipe[0], &Byte, 1);
    Window.close();
    QApplication::quit();
  });
  struct sigaction Action = {};
  Action.sa_handler = ForwardSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (int Signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(Signal, &Action, nullptr);
}

// --version and --help are answered before any window system is asked for, so that they work
// in a script or over ssh; every other argument is Qt's (-platform, -style and the like).
bool AnswerInformationOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* Arg = argv[i];
    if (std::strcmp(Arg, "--version") == 0 || std::strcmp(Arg, "-V") == 0) {
      std::fputs("abacon " ABACON_VERSION "\n", stdout);
      return true;
    }
    if (std::strcmp(Arg, "--help") == 0 || std::strcmp(Arg, "-h") == 0) {
      std::fputs(
          "usage: abacon [QT-OPTIONS]   start the desktop calculator\n"
          "       abacon --version      show the program's version\n"
          "       abacon --help         show this text\n"
          "The calculator on the command line is abacon-cli; see abacon(1) and abacon-cli(1).\n",
          stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswerInformationOption(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  QApplication::setDesktopFileName(QStringLiteral("abacon"));

  // What a value field or a tool dialog refuses is shown in the program's warning box.
  SetFieldErrorHandler(
      [](const QString& Message) { WarningMsgWithHeader(QStringLiteral("Error"), Message.toHtmlEscaped()); });
  TGeneralDM DM;
  TMainForm Form(DM);
  // The hint pause reaches Qt's tool-tip timer through the application style.
  QApplication::setStyle(Form.Hints().CreateStyle());
  CloseOnTerminationSignals(Form);
  Form.show();
  return App.exec();
}
