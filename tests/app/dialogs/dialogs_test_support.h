#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/data/preferences.h"

// Puts the preference variables back as they were, however the test ends.
class PreferencesGuard {
 public:
  PreferencesGuard() : m_saved(Preferences) {}
  ~PreferencesGuard() { Preferences = m_saved; }
  PreferencesGuard(const PreferencesGuard&) = delete;
  PreferencesGuard& operator=(const PreferencesGuard&) = delete;

 private:
  PreferenceVariables m_saved;
};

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
