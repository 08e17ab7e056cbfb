#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/data/preferences.h"

// Puts the preference variables back as they were, however the test ends.
class PreferencesGuard {
 public:
  PreferencesGuard() : FSaved(Preferences) {}
  ~PreferencesGuard() { Preferences = FSaved; }
  PreferencesGuard(const PreferencesGuard&) = delete;
  PreferencesGuard& operator=(const PreferencesGuard&) = delete;

 private:
  TPreferenceVariables FSaved;
};

// Runs Act on the next modal dialog as soon as its modal loop shows it, so that a test can
// read and close the boxes that the code under test opens and waits on.
inline void OnNextModal(std::function<void(QDialog&)> Act) {
  auto* Poll = new QTimer(qApp);
  Poll->setInterval(5);
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Act] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!Dialog || !Dialog->isVisible()) return;
    Poll->stop();
    Poll->deleteLater();
    Act(*Dialog);
  });
  Poll->start();
}
