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
QString rollLine(int i) {
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  const auto Number = [i] {
    return english.toString(static_cast<qlonglong>((static_cast<qint64>(i) * 7919) % 100000000)) +
           QStringLiteral(".%1").arg(i % 100, 2, 10, QLatin1Char('0'));
  };
  switch (i % 4) {
    case 1: return QStringLiteral("+");
    case 3: return QStringLiteral("= ") + Number();
    default: return Number();
  }
}

void fill(PaperModel& model, int lines) {
  model.clear(0);
  for (int i = 0; i < lines; ++i) model.addLine(rollLine(i));
}

// Bytes the allocator has handed out and not had back, mapped blocks included.
size_t allocatedBytes() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

void bm_AppendToMillionLineRoll(benchmark::State& state) {
  PaperModel model;
  fill(model, MillionLines);
  const QString Line = rollLine(3);
  for (auto _ : state) model.addLine(Line);
  state.counters["lines"] = static_cast<double>(model.count());
}
BENCHMARK(bm_AppendToMillionLineRoll);

// What the user waits for: the line goes in, is selected and scrolled to, and the shown
// panel has laid itself out and painted before the next key.
void bm_AppendShownToMillionLineRoll(benchmark::State& state) {
  Preferences = PreferenceVariables{};
  PaperPanel panel;
  panel.resize(320, panel.wantedHeight());
  panel.show();
  fill(panel.model(), MillionLines);
  QApplication::processEvents();
  const QString Line = rollLine(3);
  for (auto _ : state) {
    panel.trail().addLB(Line);
    panel.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(bm_AppendShownToMillionLineRoll)->Unit(benchmark::kMillisecond);

void bm_MemoryPerLine(benchmark::State& state) {
  for (auto _ : state) {
    const size_t before = allocatedBytes();
    auto model = std::make_unique<PaperModel>();
    fill(*model, MillionLines);
    const size_t after = allocatedBytes();
    qint64 characters = 0;
    for (int i = 0; i < MillionLines; ++i) characters += model->lineView(i).size();
    state.counters["heap_bytes_per_line"] = static_cast<double>(model->memoryUsage()) / MillionLines;
    state.counters["allocated_bytes_per_line"] = static_cast<double>(after - before) / MillionLines;
    state.counters["text_bytes_per_line"] = 2.0 * static_cast<double>(characters) / MillionLines;
  }
}
BENCHMARK(bm_MemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

void bm_SaveMillionLines(benchmark::State& state) {
  PaperModel model;
  fill(model, MillionLines);
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("abacon-papertrail.txt"));
  QString error;
  for (auto _ : state)
    if (!savePaperFile(model, fileName, error)) state.SkipWithError(error.toStdString().c_str());
  state.SetBytesProcessed(state.iterations() * QFile(fileName).size());
  state.counters["file_bytes"] = static_cast<double>(QFile(fileName).size());
}
BENCHMARK(bm_SaveMillionLines)->Unit(benchmark::kMillisecond);

// 2024-05-01 12:00:00 UTC, and four lines a second from there.
constexpr quint32 Noon = 1714564800;
quint32 rollTime(int i) { return Noon + static_cast<quint32>(i / 4); }

// One key press of "=" writes two lines: the operator and the result. Each press is timed on
// its own, on a roll that already holds a million lines, through the trail with its view.
void keyPresses(benchmark::State& state, bool kept) {
  Preferences = PreferenceVariables{};
  QTemporaryDir dir;
  PaperPanel panel;
  panel.trail().journalFolderOverride = dir.path();
  fill(panel.model(), MillionLines);
  panel.trail().setKeepPaperTrail(kept);
  const QString operatorValue = QStringLiteral("=");
  const QString result = rollLine(3);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    panel.trail().addLB(operatorValue);
    panel.trail().addLB(result);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["journal"] = panel.trail().journaling() ? 1 : 0;
}
BENCHMARK_CAPTURE(keyPresses, JournalOff, false)->Iterations(100000);
BENCHMARK_CAPTURE(keyPresses, JournalOn, true)->Iterations(100000);

// What the start-up adds with a million kept lines: the journal read back and put on the roll
// under a divider, the view brought up to date.
void bm_StartWithMillionLineJournal(benchmark::State& state) {
  Preferences = PreferenceVariables{};
  QTemporaryDir dir;
  {
    PaperJournal journal(dir.path());
    QByteArray bytes;
    for (int i = 0; i < MillionLines; ++i) bytes += PaperJournal::encodeLine(rollTime(i), rollLine(i));
    if (!journal.open() || !journal.append(rollTime(0), u"first")) state.SkipWithError("no journal");
    SafeFileAppender file(journal.fileName());
    journal.close();
    if (!file.open() || !file.append(bytes)) state.SkipWithError("journal not written");
  }
  const qint64 bytes = QFile(dir.filePath(QStringLiteral("paperjournal.txt"))).size();
  for (auto _ : state) {
    state.PauseTiming();
    auto panel = std::make_unique<PaperPanel>();
    panel->trail().journalFolderOverride = dir.path();
    panel->trail().clearPaperBtnClick();
    state.ResumeTiming();
    panel->trail().restoreJournal();
    QApplication::processEvents();
    state.PauseTiming();
    state.counters["lines"] = static_cast<double>(panel->model().count());
    // The divider each start writes is cut off again, so every run reads the same journal.
    panel.reset();
    SafeFileAppender cut(dir.filePath(QStringLiteral("paperjournal.txt")));
    if (!cut.open() || !cut.truncate(bytes)) state.SkipWithError("journal not cut back");
    state.ResumeTiming();
  }
  state.counters["journal_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(bm_StartWithMillionLineJournal)->Unit(benchmark::kMillisecond)->Iterations(3);

void bm_ExportMillionLinesCsv(benchmark::State& state) {
  PaperModel model;
  model.clear(0);
  for (int i = 0; i < MillionLines; ++i) model.addLine(rollLine(i), rollTime(i));
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("abacon-papertrail.csv"));
  const FormatSettings english = FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  QString error;
  for (auto _ : state)
    if (!exportPaperFile(model, fileName, PaperExportFormat::Csv, english, error))
      state.SkipWithError(error.toStdString().c_str());
  state.counters["file_bytes"] = static_cast<double>(QFile(fileName).size());
  // For bench/paper-export, which compares Python's file with this one.
  if (const QByteArray keep = qgetenv("ABACON_BENCH_EXPORT_COPY"); !keep.isEmpty()) {
    QFile::remove(QString::fromLocal8Bit(keep));
    QFile::copy(fileName, QString::fromLocal8Bit(keep));
  }
}
BENCHMARK(bm_ExportMillionLinesCsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
