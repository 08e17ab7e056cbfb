#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "hot_key_helper.h"

namespace {

// Keeps the run away from the real configuration folder and gives it back afterwards.
class TConfigHomeGuard {
 public:
  TConfigHomeGuard() : FHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    FOld = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", FDir.path().toLocal8Bit());
  }
  ~TConfigHomeGuard() {
    if (FHadOld)
      qputenv("XDG_CONFIG_HOME", FOld);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }

 private:
  QTemporaryDir FDir;
  bool FHadOld;
  QByteArray FOld;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], HotKeyHelperArgument) == 0) {
    int Count = 1;
    return HotKeyHelperMain(Count, argv, std::stoi(argv[2]));
  }

  TConfigHomeGuard ConfigHome;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
