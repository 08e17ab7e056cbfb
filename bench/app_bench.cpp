// The desktop calculator's window: a key press with a very long paper roll, and the start-up
// from the data module to the first painted window. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise; settings go to a scratch folder.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "app/main_form.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"

namespace {

// Sends one key as the keyboard does: to the focused control of the window.
void press(MainForm& form, int key, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != &form) target = &form;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

// Notes the window's first paint.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// A digit and an operator, each a key press that goes through the engine, both displays and
// the paper roll (the operator writes paper lines), then whatever painting that asks for.
// The roll's length is the argument: a short roll beside a million lines shows that a key
// costs the same however long the roll has grown.
void bm_KeyPressWithLongRoll(benchmark::State& state) {
  Preferences = PreferenceVariables{};
  GeneralDM dm;
  MainForm form(dm);
  form.show();
  QCoreApplication::processEvents();
  PaperModel& roll = form.paper().model();
  const QString Line = QStringLiteral("1,234,567.8912");
  while (roll.count() < state.range(0)) roll.addLine(Line);
  QCoreApplication::processEvents();

  for (auto _ : state) {
    press(form, Qt::Key_7, QStringLiteral("7"));
    press(form, Qt::Key_Plus, QStringLiteral("+"));
    QCoreApplication::processEvents();
  }
  // Items are keys: their rate gives the time of one key press.
  state.SetItemsProcessed(2 * state.iterations());
  state.counters["roll_lines"] = static_cast<double>(roll.count());
}
BENCHMARK(bm_KeyPressWithLongRoll)->Arg(12)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// From the creation of the data module to the window's first paint, the first activation
// (reading the preferences, styling, laying out, filling the roll) included.
void bm_StartUpToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    Preferences = PreferenceVariables{};
    auto dm = std::make_unique<GeneralDM>();
    auto form = std::make_unique<MainForm>(*dm);
    PaintWatch watch;
    form->installEventFilter(&watch);
    form->show();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    state.PauseTiming();
    form->removeEventFilter(&watch);
    form.reset();
    dm.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(bm_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
