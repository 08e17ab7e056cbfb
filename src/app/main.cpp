#include <QApplication>
#include <QProxyStyle>

#include "general_dm.h"
#include "hint_ctrl.h"
#include "main_form.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));
  QApplication::setDesktopFileName(QStringLiteral("abacon"));

  TGeneralDM DM;
  TMainForm Form(DM);
  // The hint pause reaches Qt's tool-tip timer through the application style.
  QApplication::setStyle(Form.Hints().CreateStyle());
  Form.show();
  return App.exec();
}
