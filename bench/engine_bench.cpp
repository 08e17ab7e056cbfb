// Throughput of the calculator engine: keys per second over a long mixed session with the
// program's display formatter attached (thousands, trimmed zeros, scientific range), and
// expressions per second through evaluateStr. A host-like reader fetches the display and each
// new paper line, as the main window does; the command line's way, reading only the display
// at the end, is measured beside it.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/engine_keys.h"
#include "format/formatters.h"

namespace {

using Key = std::function<void(CalcEngine&)>;

// A session script in the notation of the engine's key table: digit runs, operators,
// functions, memory keys; "ac" ends a calculation so the paper list does not grow forever.
const char* const SessionScript =
    "1234.56 + 789 * 3 = m+ "
    "( 2 + 3 ) * 4 - 5 / 2 = "
    "sqrt 144 + sin 0.5 = "
    "250 * 15 % = "
    "2 ^ 10 - 1 = +/- "
    "3.14159 * 2 = 1/x "
    "log 1000 + ln 2.5 = "
    "987654321 + 123456789 = "
    "45 bs 6 * 7 = "
    "mr * 2 = "
    "0.000012345 * 3 = "
    "inv tan 1 + hyp cos 0.3 = "
    "12 round:1 abs "
    "( ( 1.5 + 2.5 ) * ( 3 - 1 ) ) ^ 2 = "
    "ac";

std::vector<Key> parseSession(const QString& script) {
  std::vector<Key> keys;
  for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
    if (token.startsWith(QStringLiteral("round:"))) {
      const int places = token.mid(6).toInt();
      keys.emplace_back([places](CalcEngine& e) { e.doRound(places); });
      continue;
    }
    if (const EngineKey* key = engineKeyByName(token)) {
      keys.emplace_back([key](CalcEngine& e) { key->press(e); });
      continue;
    }
    for (const QChar c : token) {
      if (c == u'.')
        keys.emplace_back([](CalcEngine& e) { e.inputDecimalSeparator(); });
      else
        keys.emplace_back([d = static_cast<ZeroToNine>(c.digitValue())](CalcEngine& e) { e.inputDigit(d); });
    }
  }
  return keys;
}

// A benchmark of error reports would measure the wrong thing: the script must run clean.
bool sessionRunsClean(CalcEngine& e, const std::vector<Key>& keys) {
  bool clean = true;
  e.onError = [&](CalcEngine*) { clean = false; };
  for (const Key& key : keys) key(e);
  e.onError = nullptr;
  return clean;
}

struct BenchHost {
  QString display;
  QString lastLine;
  void attach(CalcEngine& e) {
    e.onDisplayChange = [this](CalcEngine* sender) { display = sender->getDisplayStr(); };
    e.onHistoryChange = [this](CalcEngine* sender) { lastLine = sender->getLastHistoryEntry(); };
  }
};

void programFormatter(FloatFormatter& formatter) {
  formatter.setShowThousands(true);
  formatter.setTrimTrailingZeroes(true);
  formatter.setSciRange(true);
}

void bm_KeysMixedSession(benchmark::State& state) {
  const std::vector<Key> keys = parseSession(QString::fromLatin1(SessionScript));
  FloatFormatter formatter;
  programFormatter(formatter);
  CalcEngine e;
  e.setFormatter(&formatter);
  BenchHost host;
  host.attach(e);
  if (!sessionRunsClean(e, keys)) state.SkipWithError("the session script raises an error");
  for (auto _ : state) {
    for (const Key& key : keys) key(e);
    benchmark::DoNotOptimize(host.display);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
  state.counters["keys/session"] = static_cast<double>(keys.size());
  e.setFormatter(nullptr);
}
BENCHMARK(bm_KeysMixedSession);

// The same session without a formatter: the engine's own share of the cost.
void bm_KeysMixedSessionPlain(benchmark::State& state) {
  const std::vector<Key> keys = parseSession(QString::fromLatin1(SessionScript));
  CalcEngine e;
  BenchHost host;
  host.attach(e);
  for (auto _ : state) {
    for (const Key& key : keys) key(e);
    benchmark::DoNotOptimize(host.display);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(bm_KeysMixedSessionPlain);

// Expressions of 10 to 60 characters, as typed into the expression dialog.
const QStringList& expressions() {
  static const QStringList list = {
      QStringLiteral("2*(3+4)-5"),
      QStringLiteral("sqrt(16)+2^10"),
      QStringLiteral("1234.5*7.25/3"),
      QStringLiteral("sin(0.5)+cos(0.25)*tan(0.1)"),
      QStringLiteral("ln(exp 2)+log(1000)-lg2(8)"),
      QStringLiteral("(1+2)*(3+4)*(5+6)/(7+8)"),
      QStringLiteral("1e-3*1000+2e5/4"),
      QStringLiteral("2xpi*3.5^2"),
      QStringLiteral("var1*var2+var3/2"),
      QStringLiteral("abs(-12.5)+floor(3.7)+ceil(2.1)+sign(-4)"),
      QStringLiteral("gamma 5 + lngamma 10 - arcsin 0.5 + arctan 1"),
      QStringLiteral("((((1.5+2.5)*3)-4)/5)^2+sqrt(2)*sqrt(3)-1/7"),
      QStringLiteral("1,234,567.89+9,876,543.21-1,111,111.11*2"),
      QStringLiteral("hypsin 0.5 + hypcos 0.5 - hyptan 0.5 + arsinh 1"),
  };
  return list;
}

// Watched, a host reads the display and every paper line as they change (the expression
// dialog); unwatched, only the display is read once the expression is done (the command line),
// so the engine writes no text before it is read.
void evaluateExpressions(benchmark::State& state, bool watched) {
  const QStringList& list = expressions();
  FloatFormatter formatter;
  programFormatter(formatter);
  CalcEngine e;
  e.setFormatter(&formatter);
  e.setVariable(1, 2.5L);
  e.setVariable(2, 4);
  e.setVariable(3, 10);
  BenchHost host;
  if (watched) host.attach(e);
  qsizetype next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.evaluateStr(list[next]));
    if (!watched) host.display = e.getDisplayStr();
    benchmark::DoNotOptimize(host.display);
    if (++next == list.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  e.setFormatter(nullptr);
}

void bm_EvaluateStr(benchmark::State& state) { evaluateExpressions(state, true); }
BENCHMARK(bm_EvaluateStr);

void bm_EvaluateStrUnwatched(benchmark::State& state) { evaluateExpressions(state, false); }
BENCHMARK(bm_EvaluateStrUnwatched);

// Function evaluations per second through the engine's keys, one family at a time, in postfix
// mode so that each key computes at once: the cost of the correctly rounded values.
struct Family {
  const char* name;
  AngleMode Angle;
  std::vector<void (CalcEngine::*)()> keys;  // toggles first, then the function key
};

void bm_FunctionFamily(benchmark::State& state, const Family& family) {
  CalcEngine e;
  e.setPrefixFunctions(false);
  e.setAngleMode(family.Angle);
  // Arguments inside every family's domain, different each time.
  std::vector<Extended> arguments;
  for (int i = 1; i <= 64; ++i) arguments.push_back(0.013L * i + 0.5L);
  size_t next = 0;
  for (auto _ : state) {
    e.inputValue(arguments[next]);
    for (const auto key : family.keys) (e.*key)();
    benchmark::DoNotOptimize(e.getAsFloat());
    e.allClear();
    if (++next == arguments.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

using E_ = CalcEngine;
const Family Families[] = {
    {"sin radians", amRadians, {&E_::doSin}},
    {"sin degrees", amDegrees, {&E_::doSin}},
    {"tan grads", amGradiants, {&E_::doTan}},
    {"arcsin degrees", amDegrees, {&E_::doInv, &E_::doSin}},
    {"arctan radians", amRadians, {&E_::doInv, &E_::doTan}},
    {"sinh", amRadians, {&E_::doHyp, &E_::doSin}},
    {"arcosh", amRadians, {&E_::doInv, &E_::doHyp, &E_::doCos}},
    {"ln", amRadians, {&E_::doLN}},
    {"log", amRadians, {&E_::doLog}},
    {"e^x", amRadians, {&E_::doInv, &E_::doLN}},
    {"10^x", amRadians, {&E_::doInv, &E_::doLog}},
    {"sqrt", amRadians, {&E_::doSqRoot}},
    {"gamma", amRadians, {&E_::doGamma}},
    {"ln gamma", amRadians, {&E_::doLnGamma}},
};

[[maybe_unused]] const bool FamiliesRegistered = [] {
  for (const Family& family : Families)
    benchmark::RegisterBenchmark((std::string("BM_Function/") + family.name).c_str(),
                                 [&family](benchmark::State& state) { bm_FunctionFamily(state, family); });
  return true;
}();

}  // namespace
