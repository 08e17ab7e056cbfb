#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// One application for every test, with the program's title and a configuration folder of its
// own, so nothing reaches the real ~/.config.
int main(int argc, char** argv) {
  const QByteArray SavedConfigHome = qgetenv("XDG_CONFIG_HOME");
  const bool HadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  QTemporaryDir ConfigHome;
  qputenv("XDG_CONFIG_HOME", ConfigHome.path().toUtf8());

  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  ::testing::InitGoogleTest(&argc, argv);
  const int Result = RUN_ALL_TESTS();

  if (HadConfigHome)
    qputenv("XDG_CONFIG_HOME", SavedConfigHome);
  else
    qunsetenv("XDG_CONFIG_HOME");
  return Result;
}
