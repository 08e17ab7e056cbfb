// The desktop calculator's memory over a long session: presses a number of keys (1,000,000 by
// default) on the window as the keyboard does, "123+456=" over and over, and prints the
// paper roll's length and the process's peak resident memory. Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise; settings go to a scratch folder.
//
//   bench_session_memory [KEYS]

#include <sys/resource.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "app/main_form.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"

namespace {

void press(MainForm& form, int key, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != &form) target = &form;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

}  // namespace

int main(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  const long keys = argc > 1 ? std::atol(argv[1]) : 1'000'000;

  Preferences = PreferenceVariables{};
  GeneralDM dm;
  MainForm form(dm);
  form.show();
  QCoreApplication::processEvents();

  struct KeyText {
    int key;
    const char* text;
  };
  const KeyText cycle[] = {{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_Plus, "+"},
                           {Qt::Key_4, "4"}, {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_Equal, "="}};
  for (long i = 0; i < keys; ++i) {
    const KeyText& k = cycle[i % 8];
    press(form, k.key, QString::fromLatin1(k.text));
    if (i % 4096 == 0) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("keys: %ld\npaper lines: %d\npeak resident memory: %ld KiB\n", keys,
              static_cast<int>(form.paper().model().count()), usage.ru_maxrss);
  return 0;
}
