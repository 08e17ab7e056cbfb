#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <csignal>

#include "app/data/general_dm.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  QApplication::setDesktopFileName(QStringLiteral("abacon"));

  TGeneralDM DM;
  TMainForm Form(DM);
  // The hint pause reaches Qt's tool-tip timer through the application style.
  QApplication::setStyle(Form.Hints().CreateStyle());
  CloseOnTerminationSignals(Form);
  Form.show();
  return App.exec();
}
