#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

// The offscreen platform says so each time a window asks to be raised or to grab the keyboard;
// that is expected here and only clutters the output.
void QuietPlatformNotes(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Message.startsWith(QLatin1String("This plugin does not support"))) return;
  qt_message_output(Type, Context, Message);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietPlatformNotes);
  // Whatever a test forgets to point elsewhere lands in a scratch folder, never in ~/.config.
  QTemporaryDir Scratch;
  const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", Scratch.path().toLocal8Bit());

  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  testing::InitGoogleTest(&argc, argv);
  const int Result = RUN_ALL_TESTS();

  if (OldConfig.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", OldConfig);
  return Result;
}
