#include <QApplication>

#include "gui_test_support.h"
#include "test_support.h"

namespace {

// The offscreen platform says so each time a window asks to be raised or to grab the keyboard;
// that is expected here and only clutters the output.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  qt_message_output(type, context, message);
}

}  // namespace

// A test program may have a second face, started by its own tests as a child process.
__attribute__((weak)) int testHelperMain(int, char**) { return -1; }

int main(int argc, char** argv) {
  if (const int status = testHelperMain(argc, argv); status >= 0) return status;
  qInstallMessageHandler(quietPlatformNotes);
  // CTest lists the tests by running the program, not always with the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  return testsupport::runAllTests(argc, argv);
}
