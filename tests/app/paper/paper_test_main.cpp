#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Points the per-user folders at a scratch folder for the whole run and puts the old value
// back afterwards, so no test reads or writes the real ~/.config.
class ScratchConfigHome {
 public:
  ScratchConfigHome()
      : FOld(qgetenv("XDG_CONFIG_HOME")), FHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", FDir.path().toLocal8Bit());
  }
  ~ScratchConfigHome() {
    if (FHadOld)
      qputenv("XDG_CONFIG_HOME", FOld);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }

 private:
  QTemporaryDir FDir;
  QByteArray FOld;
  bool FHadOld;
};

}  // namespace

int main(int argc, char** argv) {
  ScratchConfigHome ConfigHome;
  // CTest lists the tests by running this program without the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
