// The paper roll at a million lines: appending a line (the roll alone, and through the panel
// with the view laying out, selecting and painting), the memory a line takes, and saving the
// whole roll. bench/paper-save-python times Python's writelines on the same lines.
//
// The kept paper trail: a key press with the journal off and on (median and 99th percentile of
// single presses), the start-up with a journal of a million lines, and the export of a million
// lines as CSV (bench/paper-export runs it beside Python's csv.writer on the same rows).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/data/preferences.h"
#include "app/paper/paper_file.h"
#include "app/paper/paper_journal.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "foundation/safe_file.h"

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

// 2024-05-01 12:00:00 UTC, and four lines a second from there.
constexpr quint32 Noon = 1714564800;
quint32 RollTime(int I) { return Noon + static_cast<quint32>(I / 4); }

// One key press of "=" writes two lines: the operator and the result. Each press is timed on
// its own, on a roll that already holds a million lines, through the trail with its view.
void KeyPresses(benchmark::State& State, bool Kept) {
  Preferences = TPreferenceVariables{};
  QTemporaryDir Dir;
  PaperPanel Panel;
  Panel.trail().JournalFolder = Dir.path();
  Fill(Panel.model(), MillionLines);
  Panel.trail().SetKeepPaperTrail(Kept);
  const QString Operator = QStringLiteral("=");
  const QString Result = RollLine(3);
  std::vector<double> Micros;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Panel.trail().AddLB(Operator);
    Panel.trail().AddLB(Result);
    Micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
  }
  std::sort(Micros.begin(), Micros.end());
  State.counters["median_us"] = Micros[Micros.size() / 2];
  State.counters["p99_us"] = Micros[Micros.size() * 99 / 100];
  State.counters["journal"] = Panel.trail().Journaling() ? 1 : 0;
}
BENCHMARK_CAPTURE(KeyPresses, JournalOff, false)->Iterations(100000);
BENCHMARK_CAPTURE(KeyPresses, JournalOn, true)->Iterations(100000);

// What the start-up adds with a million kept lines: the journal read back and put on the roll
// under a divider, the view brought up to date.
void BM_StartWithMillionLineJournal(benchmark::State& State) {
  Preferences = TPreferenceVariables{};
  QTemporaryDir Dir;
  {
    PaperJournal Journal(Dir.path());
    QByteArray Bytes;
    for (int I = 0; I < MillionLines; ++I) Bytes += PaperJournal::encodeLine(RollTime(I), RollLine(I));
    if (!Journal.open() || !Journal.append(RollTime(0), u"first")) State.SkipWithError("no journal");
    SafeFileAppender File(Journal.fileName());
    Journal.close();
    if (!File.open() || !File.append(Bytes)) State.SkipWithError("journal not written");
  }
  const qint64 Bytes = QFile(Dir.filePath(QStringLiteral("paperjournal.txt"))).size();
  for (auto _ : State) {
    State.PauseTiming();
    auto Panel = std::make_unique<PaperPanel>();
    Panel->trail().JournalFolder = Dir.path();
    Panel->trail().ClearPaperBtnClick();
    State.ResumeTiming();
    Panel->trail().RestoreJournal();
    QApplication::processEvents();
    State.PauseTiming();
    State.counters["lines"] = static_cast<double>(Panel->model().count());
    // The divider each start writes is cut off again, so every run reads the same journal.
    Panel.reset();
    SafeFileAppender Cut(Dir.filePath(QStringLiteral("paperjournal.txt")));
    if (!Cut.open() || !Cut.truncate(Bytes)) State.SkipWithError("journal not cut back");
    State.ResumeTiming();
  }
  State.counters["journal_bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_StartWithMillionLineJournal)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportMillionLinesCsv(benchmark::State& State) {
  PaperModel Model;
  Model.clear(0);
  for (int I = 0; I < MillionLines; ++I) Model.addLine(RollLine(I), RollTime(I));
  QTemporaryDir Dir;
  const QString FileName = Dir.filePath(QStringLiteral("abacon-papertrail.csv"));
  const TFormatSettings English =
      TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  QString Error;
  for (auto _ : State)
    if (!ExportPaperFile(Model, FileName, PaperExportFormat::Csv, English, Error))
      State.SkipWithError(Error.toStdString().c_str());
  State.counters["file_bytes"] = static_cast<double>(QFile(FileName).size());
  // For bench/paper-export, which compares Python's file with this one.
  if (const QByteArray Keep = qgetenv("ABACON_BENCH_EXPORT_COPY"); !Keep.isEmpty()) {
    QFile::remove(QString::fromLocal8Bit(Keep));
    QFile::copy(FileName, QString::fromLocal8Bit(Keep));
  }
}
BENCHMARK(BM_ExportMillionLinesCsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
