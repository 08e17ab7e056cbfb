// The paper roll at a million lines: appending a line (the roll alone, and through the panel
// with the view laying out, selecting and painting), the memory a line takes, and saving the
// whole roll. bench/paper-save-python times Python's writelines on the same lines.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "app/paper/paper_file.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "app/data/preferences.h"

namespace {

constexpr int MillionLines = 1000000;

// Line I of a calculation's roll: a value, an operator, a value, then "=" and the result, the
// values up to eight digits with thousand separators and two decimals (paper-save-python
// writes the same lines).
QString RollLine(int I) {
  static const QLocale English(QLocale::English, QLocale::UnitedStates);
  const auto Number = [I] {
    return English.toString(static_cast<qlonglong>((static_cast<qint64>(I) * 7919) % 100000000)) +
           QStringLiteral(".%1").arg(I % 100, 2, 10, QLatin1Char('0'));
  };
  switch (I % 4) {
    case 1: return QStringLiteral("+");
    case 3: return QStringLiteral("= ") + Number();
    default: return Number();
  }
}

void Fill(PaperModel& Model, int Lines) {
  Model.clear(0);
  for (int I = 0; I < Lines; ++I) Model.addLine(RollLine(I));
}

// Bytes the allocator has handed out and not had back, mapped blocks included.
size_t AllocatedBytes() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

void BM_AppendToMillionLineRoll(benchmark::State& State) {
  PaperModel Model;
  Fill(Model, MillionLines);
  const QString Line = RollLine(3);
  for (auto _ : State) Model.addLine(Line);
  State.counters["lines"] = static_cast<double>(Model.count());
}
BENCHMARK(BM_AppendToMillionLineRoll);

// What the user waits for: the line goes in, is selected and scrolled to, and the shown
// panel has laid itself out and painted before the next key.
void BM_AppendShownToMillionLineRoll(benchmark::State& State) {
  Preferences = TPreferenceVariables{};
  PaperPanel Panel;
  Panel.resize(320, Panel.wantedHeight());
  Panel.show();
  Fill(Panel.model(), MillionLines);
  QApplication::processEvents();
  const QString Line = RollLine(3);
  for (auto _ : State) {
    Panel.trail().AddLB(Line);
    Panel.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_AppendShownToMillionLineRoll)->Unit(benchmark::kMillisecond);

void BM_MemoryPerLine(benchmark::State& State) {
  for (auto _ : State) {
    const size_t Before = AllocatedBytes();
    auto Model = std::make_unique<PaperModel>();
    Fill(*Model, MillionLines);
    const size_t After = AllocatedBytes();
    qint64 Characters = 0;
    for (int I = 0; I < MillionLines; ++I) Characters += Model->lineView(I).size();
    State.counters["heap_bytes_per_line"] = static_cast<double>(Model->memoryUsage()) / MillionLines;
    State.counters["allocated_bytes_per_line"] = static_cast<double>(After - Before) / MillionLines;
    State.counters["text_bytes_per_line"] = 2.0 * static_cast<double>(Characters) / MillionLines;
  }
}
BENCHMARK(BM_MemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveMillionLines(benchmark::State& State) {
  PaperModel Model;
  Fill(Model, MillionLines);
  QTemporaryDir Dir;
  const QString FileName = Dir.filePath(QStringLiteral("abacon-papertrail.txt"));
  QString Error;
  for (auto _ : State)
    if (!SavePaperFile(Model, FileName, Error)) State.SkipWithError(Error.toStdString().c_str());
  State.SetBytesProcessed(State.iterations() * QFile(FileName).size());
  State.counters["file_bytes"] = static_cast<double>(QFile(FileName).size());
}
BENCHMARK(BM_SaveMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
