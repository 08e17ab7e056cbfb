// Throughput of the calculator engine: keys per second over a long mixed session with the
// program's display formatter attached (thousands, trimmed zeros, scientific range), and
// expressions per second through EvaluateStr. A host-like reader fetches the display and each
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

using TKey = std::function<void(TQorCalcEngine&)>;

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

std::vector<TKey> ParseSession(const QString& Script) {
  std::vector<TKey> Keys;
  for (const QString& Token : Script.split(u' ', Qt::SkipEmptyParts)) {
    if (Token.startsWith(QStringLiteral("round:"))) {
      const int Places = Token.mid(6).toInt();
      Keys.emplace_back([Places](TQorCalcEngine& E) { E.DoRound(Places); });
      continue;
    }
    if (const TQorEngineKey* Key = EngineKeyByName(Token)) {
      Keys.emplace_back([Key](TQorCalcEngine& E) { Key->Press(E); });
      continue;
    }
    for (const QChar C : Token) {
      if (C == u'.')
        Keys.emplace_back([](TQorCalcEngine& E) { E.InputDecimalSeparator(); });
      else
        Keys.emplace_back(
            [D = static_cast<TQorZeroToNine>(C.digitValue())](TQorCalcEngine& E) { E.InputDigit(D); });
    }
  }
  return Keys;
}

// A benchmark of error reports would measure the wrong thing: the script must run clean.
bool SessionRunsClean(TQorCalcEngine& E, const std::vector<TKey>& Keys) {
  bool Clean = true;
  E.OnError = [&](TQorCalcEngine*) { Clean = false; };
  for (const TKey& Key : Keys) Key(E);
  E.OnError = nullptr;
  return Clean;
}

struct TBenchHost {
  QString Display;
  QString LastLine;
  void Attach(TQorCalcEngine& E) {
    E.OnDisplayChange = [this](TQorCalcEngine* Sender) { Display = Sender->GetDisplayStr(); };
    E.OnHistoryChange = [this](TQorCalcEngine* Sender) { LastLine = Sender->GetLastHistoryEntry(); };
  }
};

void ProgramFormatter(TQorFloatFormatter& Formatter) {
  Formatter.SetShowThousands(true);
  Formatter.SetTrimTrailingZeroes(true);
  Formatter.SetSciRange(true);
}

void BM_KeysMixedSession(benchmark::State& State) {
  const std::vector<TKey> Keys = ParseSession(QString::fromLatin1(SessionScript));
  TQorFloatFormatter Formatter;
  ProgramFormatter(Formatter);
  TQorCalcEngine E;
  E.SetFormatter(&Formatter);
  TBenchHost Host;
  Host.Attach(E);
  if (!SessionRunsClean(E, Keys)) State.SkipWithError("the session script raises an error");
  for (auto _ : State) {
    for (const TKey& Key : Keys) Key(E);
    benchmark::DoNotOptimize(Host.Display);
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Keys.size()));
  State.counters["keys/session"] = static_cast<double>(Keys.size());
  E.SetFormatter(nullptr);
}
BENCHMARK(BM_KeysMixedSession);

// The same session without a formatter: the engine's own share of the cost.
void BM_KeysMixedSessionPlain(benchmark::State& State) {
  const std::vector<TKey> Keys = ParseSession(QString::fromLatin1(SessionScript));
  TQorCalcEngine E;
  TBenchHost Host;
  Host.Attach(E);
  for (auto _ : State) {
    for (const TKey& Key : Keys) Key(E);
    benchmark::DoNotOptimize(Host.Display);
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Keys.size()));
}
BENCHMARK(BM_KeysMixedSessionPlain);

// Expressions of 10 to 60 characters, as typed into the expression dialog.
const QStringList& Expressions() {
  static const QStringList List = {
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
  return List;
}

// Watched, a host reads the display and every paper line as they change (the expression
// dialog); unwatched, only the display is read once the expression is done (the command line),
// so the engine writes no text before it is read.
void EvaluateExpressions(benchmark::State& State, bool Watched) {
  const QStringList& List = Expressions();
  TQorFloatFormatter Formatter;
  ProgramFormatter(Formatter);
  TQorCalcEngine E;
  E.SetFormatter(&Formatter);
  E.SetVariable(1, 2.5L);
  E.SetVariable(2, 4);
  E.SetVariable(3, 10);
  TBenchHost Host;
  if (Watched) Host.Attach(E);
  qsizetype Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(E.EvaluateStr(List[Next]));
    if (!Watched) Host.Display = E.GetDisplayStr();
    benchmark::DoNotOptimize(Host.Display);
    if (++Next == List.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
  E.SetFormatter(nullptr);
}

void BM_EvaluateStr(benchmark::State& State) { EvaluateExpressions(State, true); }
BENCHMARK(BM_EvaluateStr);

void BM_EvaluateStrUnwatched(benchmark::State& State) { EvaluateExpressions(State, false); }
BENCHMARK(BM_EvaluateStrUnwatched);

// Function evaluations per second through the engine's keys, one family at a time, in postfix
// mode so that each key computes at once: the cost of the correctly rounded values.
struct TFamily {
  const char* Name;
  TQorAngleMode Angle;
  std::vector<void (TQorCalcEngine::*)()> Keys;  // toggles first, then the function key
};

void BM_FunctionFamily(benchmark::State& State, const TFamily& Family) {
  TQorCalcEngine E;
  E.SetPrefixFunctions(false);
  E.SetAngleMode(Family.Angle);
  // Arguments inside every family's domain, different each time.
  std::vector<Extended> Arguments;
  for (int i = 1; i <= 64; ++i) Arguments.push_back(0.013L * i + 0.5L);
  size_t Next = 0;
  for (auto _ : State) {
    E.InputValue(Arguments[Next]);
    for (const auto Key : Family.Keys) (E.*Key)();
    benchmark::DoNotOptimize(E.GetAsFloat());
    E.AllClear();
    if (++Next == Arguments.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
}

using E_ = TQorCalcEngine;
const TFamily Families[] = {
    {"sin radians", amRadians, {&E_::DoSin}},
    {"sin degrees", amDegrees, {&E_::DoSin}},
    {"tan grads", amGradiants, {&E_::DoTan}},
    {"arcsin degrees", amDegrees, {&E_::DoInv, &E_::DoSin}},
    {"arctan radians", amRadians, {&E_::DoInv, &E_::DoTan}},
    {"sinh", amRadians, {&E_::DoHyp, &E_::DoSin}},
    {"arcosh", amRadians, {&E_::DoInv, &E_::DoHyp, &E_::DoCos}},
    {"ln", amRadians, {&E_::DoLN}},
    {"log", amRadians, {&E_::DoLog}},
    {"e^x", amRadians, {&E_::DoInv, &E_::DoLN}},
    {"10^x", amRadians, {&E_::DoInv, &E_::DoLog}},
    {"sqrt", amRadians, {&E_::DoSqRoot}},
    {"gamma", amRadians, {&E_::DoGamma}},
    {"ln gamma", amRadians, {&E_::DoLnGamma}},
};

[[maybe_unused]] const bool FamiliesRegistered = [] {
  for (const TFamily& Family : Families)
    benchmark::RegisterBenchmark((std::string("BM_Function/") + Family.Name).c_str(),
                                 [&Family](benchmark::State& State) { BM_FunctionFamily(State, Family); });
  return true;
}();

}  // namespace
