#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// The second face of a GUI test program: called first with the program's arguments; a status of
// 0 or more ends the program with it, -1 runs the tests. A program that needs one defines it.
int testHelperMain(int argc, char** argv);

namespace testsupport {

// Runs Act on the next modal dialog as soon as its modal loop shows it, so that a test can
// read and close the boxes that the code under test opens and waits on.
inline void onNextModal(std::function<void(QDialog&)> Act) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, Act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    Act(*dialog);
  });
  poll->start();
}

}  // namespace testsupport
