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
void Press(TMainForm& Form, int Key, const QString& Text) {
  QWidget* Target = QApplication::focusWidget();
  if (!Target || Target->window() != &Form) Target = &Form;
  QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Target, &Down);
  QKeyEvent Up(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Target, &Up);
}

// Notes the window's first paint.
class TPaintWatch : public QObject {
 public:
  bool Painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Painted = true;
    return false;
  }
};

// A digit and an operator, each a key press that goes through the engine, both displays and
// the paper roll (the operator writes paper lines), then whatever painting that asks for.
// The roll's length is the argument: a short roll beside a million lines shows that a key
// costs the same however long the roll has grown.
void BM_KeyPressWithLongRoll(benchmark::State& State) {
  Preferences = TPreferenceVariables{};
  TGeneralDM DM;
  TMainForm Form(DM);
  Form.show();
  QCoreApplication::processEvents();
  PaperModel& Roll = Form.Paper().model();
  const QString Line = QStringLiteral("1,234,567.8912");
  while (Roll.count() < State.range(0)) Roll.addLine(Line);
  QCoreApplication::processEvents();

  for (auto _ : State) {
    Press(Form, Qt::Key_7, QStringLiteral("7"));
    Press(Form, Qt::Key_Plus, QStringLiteral("+"));
    QCoreApplication::processEvents();
  }
  // Items are keys: their rate gives the time of one key press.
  State.SetItemsProcessed(2 * State.iterations());
  State.counters["roll_lines"] = static_cast<double>(Roll.count());
}
BENCHMARK(BM_KeyPressWithLongRoll)->Arg(12)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// From the creation of the data module to the window's first paint, the first activation
// (reading the preferences, styling, laying out, filling the roll) included.
void BM_StartUpToFirstPaint(benchmark::State& State) {
  for (auto _ : State) {
    Preferences = TPreferenceVariables{};
    auto DM = std::make_unique<TGeneralDM>();
    auto Form = std::make_unique<TMainForm>(*DM);
    TPaintWatch Watch;
    Form->installEventFilter(&Watch);
    Form->show();
    while (!Watch.Painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    State.PauseTiming();
    Form->removeEventFilter(&Watch);
    Form.reset();
    DM.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir ConfigHome;
  qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abacon Pro"));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
