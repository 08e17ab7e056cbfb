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

void forwardSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
}

// A logout or a kill asks the program to end: close the window as a user would, so that the
// preferences, the memory and the history are saved as at any other exit.
void closeOnTerminationSignals(QWidget& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte;
    [[maybe_unused]] const ssize_t read = ::read(SignalPipe[0], &byte, 1);
    window.close();
    QApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = forwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// --version and --help are answered before any window system is asked for, so that they work
// in a script or over ssh; every other argument is Qt's (-platform, -style and the like).
bool answerInformationOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
      std::fputs("abacon " ABACON_VERSION "\n", stdout);
      return true;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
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
  if (answerInformationOption(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  QApplication::setDesktopFileName(QStringLiteral("abacon"));

  // What a value field or a tool dialog refuses is shown in the program's warning box.
  setFieldErrorHandler(
      [](const QString& message) { warningMsgWithHeader(QStringLiteral("Error"), message.toHtmlEscaped()); });
  GeneralDM dm;
  MainForm form(dm);
  // The hint pause reaches Qt's tool-tip timer through the application style.
  QApplication::setStyle(form.hints().createStyle());
  closeOnTerminationSignals(form);
  form.show();
  return app.exec();
}
